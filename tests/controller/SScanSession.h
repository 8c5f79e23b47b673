#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/SDeviceSettings.h"
#include "app/SServerSettings.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateBase.h"
#include "tests/support/CRecordingGui.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/QTrackerEmulator.h"
#include "tests/support/TestWait.h"

// One tool talking to one emulated tracker through a fake exchanger, brought
// to the ready state, for the tests of the scan states.
struct SScanSession
{
    // A line the tracker got, when it got it, and how often a 50 ms timer of
    // the test had fired by then: a pause that blocks the event loop shows
    // as a gap in time without ticks.
    struct SArrival
    {
        QByteArray line;
        qint64 ms = 0;
        int ticks = 0;
    };

    std::unique_ptr<CRecordingGui> gui;
    std::unique_ptr<QBrennixConfig> config;
    std::unique_ptr<QTrackerEmulator> tracker;

    ~SScanSession()
    {
        config.reset();
        gui.reset();
        tracker.reset();
    }

    QElapsedTimer clock;
    QTimer ticker;
    int ticks = 0;
    QList<SArrival> arrivals;
    // Lines to the tracker ("in ...") and its answers ("out ..."), in the
    // order they crossed the link.
    QStringList wire;

    bool start(int hwType = 4)
    {
        tracker.reset(new QTrackerEmulator(hwType));
        gui.reset(new CRecordingGui);
        config.reset(new QBrennixConfig);
        gui->controller = config.get();
        gui->passwordField = tracker->password;
        config->setGui(gui.get());
        config->init();
        config->connectRetryMs = 100;
        QTrackerEmulator *peer = tracker.get();
        QStringList *log = &wire;
        QObject::connect(peer, &QTrackerEmulator::signalOutput, peer, [log](const QByteArray &bytes) {
            *log << QStringLiteral("out ") + QString::fromUtf8(bytes.trimmed());
        });
        config->setExchangerFactory([peer, log](const SDeviceSettings &, const SServerSettings &) {
            auto *fake = new QFakeExchanger;
            peer->attach(fake);
            fake->setPeer([peer, log](const QByteArray &bytes) {
                *log << QStringLiteral("in ") + QString::fromUtf8(bytes.trimmed());
                peer->feed(bytes);
            });
            return fake;
        });
        SDeviceSettings device;
        device.deviceId = tracker->trackerId;
        device.password = tracker->password;
        config->settingsChanged(device, SServerSettings());
        if (!waitUntil([this] { return state() == QLatin1String("STATE_READY_WORK"); }, 8000))
            return false;
        gui->calls.clear();
        tracker->received.clear();
        wire.clear();
        clock.start();
        ticker.setInterval(50);
        QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
        ticker.start();
        return true;
    }

    // The tracker answers command key with answer (n counts its arrivals from
    // 1), and every arrival is noted in arrivals.
    void script(const QString &key, std::function<QByteArray(const QByteArray &line, int n)> answer)
    {
        auto count = std::make_shared<int>(0);
        tracker->setCustomAnswer(key, [this, answer, count](const QByteArray &line) {
            arrivals.append({line, clock.elapsed(), ticks});
            return answer(line, ++*count);
        });
    }

    // Waits until the Bluetooth scan has been polled n times.
    bool waitUntilPolls(int n, int timeoutMs = 4000) const
    {
        return waitUntil([this, n] { return tracker->received.count("AT+BLSCN=?") >= n; }, timeoutMs);
    }

    // The noted arrival of line (the first one from index from on), or -1.
    int arrivalOf(const QByteArray &line, int from = 0) const
    {
        for (int i = from; i < arrivals.size(); ++i) {
            if (arrivals.at(i).line == line)
                return i;
        }
        return -1;
    }

    QString state() const { return config->current->displayName(); }

    // Waits until the tracker has received line, or timeoutMs has passed.
    bool waitForLine(const QByteArray &line, int timeoutMs = 4000) const
    {
        return waitUntil([this, line] { return tracker->received.contains(line); }, timeoutMs);
    }
};
