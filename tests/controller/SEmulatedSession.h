#pragma once

#include <QPointer>
#include <QStringList>

#include <memory>

#include "app/SDeviceSettings.h"
#include "app/SServerSettings.h"
#include "controller/ExchangerFactory.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateBase.h"
#include "controller/StateReadyWork.h"
#include "link/QTcpExchanger.h"
#include "tests/support/CRecordingGui.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/QRelayServerEmulator.h"
#include "tests/support/QTrackerEmulator.h"
#include "tests/support/TestWait.h"

// The controller connected to an emulated tracker, over the fake link or
// through the relay server on 127.0.0.1. Over the fake link every line the
// tracker gets and every answer it sends is written down in order, so a test
// can tell whether a command went out before or after the answer to the one
// before it.
struct SEmulatedSession
{
    std::unique_ptr<CRecordingGui> gui;
    std::unique_ptr<QBrennixConfig> config;
    std::unique_ptr<QTrackerEmulator> tracker;
    std::unique_ptr<QRelayServerEmulator> relay;
    QStringList wire;
    QString password = QStringLiteral("7391");

    ~SEmulatedSession()
    {
        config.reset();
        gui.reset();
        relay.reset();
        tracker.reset();
    }

    // Connected, identified, checked and read; false when it did not get there.
    bool start(int hwType, bool overRelay = false)
    {
        tracker.reset(new QTrackerEmulator(hwType));
        tracker->password = password;
        gui.reset(new CRecordingGui);
        config.reset(new QBrennixConfig);
        gui->controller = config.get();
        gui->passwordField = password;
        config->setGui(gui.get());
        config->init();
        config->connectRetryMs = 50;

        SDeviceSettings device;
        device.deviceId = tracker->trackerId;
        device.password = password;
        SServerSettings server;
        QTrackerEmulator *peer = tracker.get();
        QStringList *log = &wire;
        QObject::connect(peer, &QTrackerEmulator::signalOutput, peer, [log](const QByteArray &bytes) {
            *log << QStringLiteral("out ") + QString::fromUtf8(bytes.trimmed());
        });
        if (overRelay) {
            relay.reset(new QRelayServerEmulator);
            if (!relay->listen())
                return false;
            relay->attachTracker(peer, tracker->trackerId);
            device.workMode = 1;
            server.host = QStringLiteral("127.0.0.1");
            server.port = relay->port();
            config->setExchangerFactory([](const SDeviceSettings &d, const SServerSettings &s) {
                QBrennixAbstractExchanger *link = createExchanger(d, s);
                if (auto *relayLink = qobject_cast<QTcpExchanger *>(link))
                    relayLink->setRelayExtraMs(0);
                return link;
            });
        } else {
            config->setExchangerFactory([peer, log](const SDeviceSettings &, const SServerSettings &) {
                auto *fake = new QFakeExchanger;
                peer->attach(fake);
                fake->setPeer([peer, log](const QByteArray &bytes) {
                    *log << QStringLiteral("in ") + QString::fromUtf8(bytes.trimmed());
                    peer->feed(bytes);
                });
                return fake;
            });
        }
        config->settingsChanged(device, server);
        if (!waitUntil([this] { return isIn(config->stateReadyWork); }, 8000))
            return false;
        gui->calls.clear();
        tracker->received.clear();
        wire.clear();
        return true;
    }

    bool isIn(StateBase *state) const { return config->current == state; }
    QString state() const { return config->current->displayName(); }
};
