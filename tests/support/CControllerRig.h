#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "app/SDeviceSettings.h"
#include "app/SServerSettings.h"
#include "controller/QBrennixConfig.h"
// Every state, so that a test can name any of them to WAIT_FOR_STATE.
#include "controller/StateBase.h"
#include "controller/StateBluetoothScan.h"
#include "controller/StateCheckPassword.h"
#include "controller/StateConsole.h"
#include "controller/StateDeviceState.h"
#include "controller/StateIdle.h"
#include "controller/StateOwScan.h"
#include "controller/StateReadDeviceInfo.h"
#include "controller/StateReadSettings.h"
#include "controller/StateReadyWork.h"
#include "controller/StateUpdateFW.h"
#include "controller/StateWaitConnection.h"
#include "controller/StateWriteSettings.h"
#include "tests/support/CFakeBluetoothPlatform.h"
#include "tests/support/CRecordingGui.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/QLoopbackPeer.h"
#include "tests/support/QRelayServerEmulator.h"
#include "tests/support/QSocatPty.h"
#include "tests/support/QTrackerEmulator.h"

// One tool and one tracker for a controller or state test: the controller,
// initialised, with the recording window as its GUI, and an emulated tracker
// behind a link of the test's choice: a fake link (the default), the relay
// server on 127.0.0.1, a serial port on a pseudo-terminal or Bluetooth over a
// fake system whose stream reaches the tracker on 127.0.0.1. The window's
// password field starts with the tracker's password.
//
//     CControllerRig rig(4);
//     QVERIFY(rig.useRelay());            // optional
//     QVERIFY(rig.connectAndRead());
//     rig.config->acceptSettings();
//     WAIT_FOR_STATE(rig, stateReadyWork, 5000);
class CControllerRig
{
public:
    explicit CControllerRig(int hwType = 4);
    ~CControllerRig();
    CControllerRig(const CControllerRig &) = delete;
    CControllerRig &operator=(const CControllerRig &) = delete;

    // Relay server in front of the tracker; device commands over it wait
    // extraMs longer than on a direct link (0 keeps failures quick).
    bool useRelay(int extraMs = 0);
    // A pseudo-terminal pair with the tracker on its far end.
    bool useSerial();
    // Bluetooth (work mode 2) through the exchanger factory: the system knows
    // the tracker by its name and links to peer, where the tracker answers.
    bool useBluetooth();
    // With useSerial: whenever the tracker drops its link (a reboot), it
    // comes back on a new pair, and the link finds it there.
    void replugAfterLinkLoss();
    // A fake link with the tracker attached, recorded in links; the default
    // factory builds one per applied setting. A test's own factory may call
    // it and change the link before handing it over.
    QFakeExchanger *makeFakeLink();

    // Device settings for this tracker on the chosen link.
    SDeviceSettings device(const QString &password) const;
    SServerSettings server() const;
    // What the settings page's apply does.
    void apply(const SDeviceSettings &device);
    void apply(const QString &password) { apply(device(password)); }

    // Applies the tracker's own password and waits for the ready state; then
    // forgets what the window, the tracker and the relay recorded so far.
    bool connectAndRead(int timeoutMs = 8000);
    // The same with a password of the test's own in the tracker and the
    // window, so a log line that holds it can only have taken it from what
    // was sent; the tracker's record of the wire is forgotten too.
    bool connectAndReadWith(const QString &password, int timeoutMs = 8000);

    bool isIn(const StateBase *state) const;
    // Runs the event loop until state is current; false after timeoutMs.
    bool waitForState(const StateBase *state, int timeoutMs);
    QString stateName() const;

    // The latest fake link; null when none was built or it is gone.
    QFakeExchanger *link() const;

    // Destroyed in the reverse order: the controller before the window it
    // calls, and both before the peers its links talk to.
    std::unique_ptr<QSocatPty> pty;
    std::unique_ptr<QTrackerEmulator> tracker;
    std::unique_ptr<QRelayServerEmulator> relay;
    std::unique_ptr<QLoopbackPeer> peer;
    std::shared_ptr<CFakeBluetoothPlatform> bluetooth;
    std::unique_ptr<CRecordingGui> gui;
    std::unique_ptr<QBrennixConfig> config;
    // Every fake link built, in order; null once deleted.
    QList<QPointer<QFakeExchanger>> links;

private:
    bool plugSerial();

    // Where the serial link looks for the tracker's port.
    std::shared_ptr<QString> m_portPath = std::make_shared<QString>();
};

// Fails the test unless the controller reaches the named state (a field of
// QBrennixConfig, e.g. stateReadyWork) within timeoutMs.
#define WAIT_FOR_STATE(rig, state, timeoutMs)                                       \
    QVERIFY2((rig).waitForState((rig).config->state, (timeoutMs)),                  \
             qPrintable(QStringLiteral("still in ") + (rig).stateName()))
