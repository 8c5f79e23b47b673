/*
 * Puts a real controller between a recording window and an emulated tracker, and lets a test
 * choose the link that joins them. Each use method starts its helper, attaches the tracker and
 * replaces the exchanger factory, so it belongs before the first apply. device() and server() then
 * derive the settings from whichever helper exists, and apply() hands them to the controller.
 * connectAndRead() runs that path to the ready state and empties the records, so a test sees only
 * what its own steps cause.
 */
#include "tests/support/CControllerRig.h"

#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <QtDebug>

#include "controller/ExchangerFactory.h"
#include "link/CSerialPortAccess.h"
#include "link/QComPortExchanger.h"
#include "link/QTcpExchanger.h"
#include "tests/support/TestWait.h"

namespace {

// Used both in the fake port list and in the descriptions given to the serial exchanger, so the
// two cannot drift apart.
const QString kToolPortDescription = QStringLiteral("USB Serial Device");

// The system's port list never shows a pseudo-terminal under a tracker's
// description: this one does, at whatever path the tracker is on now.
CSerialPortAccess ptyAccess(const std::shared_ptr<QString> &path)
{
    CSerialPortAccess access;
    // The path is read through the shared pointer at each listing, so a link built earlier sees
    // the new path after plugSerial() changes it.
    access.listPorts = [path] { return QList<CSerialPortAccess::SPort>{{*path, kToolPortDescription}}; };
    access.isPresent = [](const QString &name) { return QFileInfo::exists(name); };
    return access;
}

} // namespace

CControllerRig::CControllerRig(int hwType)
    : tracker(new QTrackerEmulator(hwType))
    , gui(new CRecordingGui)
    , config(new QBrennixConfig)
{
    // The field is written directly, not through setPassword(), so no call is recorded and the
    // controller gets no change notice during set-up.
    gui->controller = config.get();
    gui->passwordField = tracker->password;
    config->setGui(gui.get());
    config->init();
    config->connectRetryMs = 100;
    config->setExchangerFactory(
        [this](const SDeviceSettings &, const SServerSettings &) { return makeFakeLink(); });
}

CControllerRig::~CControllerRig()
{
    // Implicit destruction would take links before config, because links is declared later.
    // Resetting config first keeps the list there while the controller goes, and the tracker goes
    // before the pseudo-terminal it is attached to.
    config.reset();
    gui.reset();
    peer.reset();
    relay.reset();
    tracker.reset();
    pty.reset();
}

QFakeExchanger *CControllerRig::makeFakeLink()
{
    // The fake gets no parent and links holds only a QPointer, so neither the rig nor the list
    // owns it. Its entry turns null when it is deleted.
    auto *fake = new QFakeExchanger;
    tracker->attach(fake);
    links << fake;
    return fake;
}

bool CControllerRig::useRelay(int extraMs)
{
    relay.reset(new QRelayServerEmulator);
    if (!relay->listen())
        return false;
    relay->attachTracker(tracker.get(), tracker->trackerId);
    config->setExchangerFactory([extraMs](const SDeviceSettings &d, const SServerSettings &s) {
        // Work modes that give another kind of link make the cast null, and the extra wait is then
        // skipped. extraMs must not be negative, since the conversion to unsigned would turn -1
        // into a huge wait.
        QBrennixAbstractExchanger *link = createExchanger(d, s);
        if (auto *relayLink = qobject_cast<QTcpExchanger *>(link))
            relayLink->setRelayExtraMs(unsigned(extraMs));
        return link;
    });
    return true;
}

bool CControllerRig::useSerial()
{
    if (!plugSerial())
        return false;
    // The factory holds the shared path rather than the rig, and each exchanger it builds shares
    // that same string.
    const std::shared_ptr<QString> path = m_portPath;
    config->setExchangerFactory([path](const SDeviceSettings &, const SServerSettings &) {
        const QStringList descriptions{QStringLiteral("STMicroelectronics Virtual COM Port"),
                                       kToolPortDescription};
        return new QComPortExchanger(descriptions, nullptr, ptyAccess(path));
    });
    return true;
}

bool CControllerRig::useBluetooth()
{
    peer.reset(new QLoopbackPeer);
    if (!peer->listen())
        return false;
    peer->attachTracker(tracker.get());
    bluetooth = std::make_shared<CFakeBluetoothPlatform>();
    // A tracker with id 7 is listed as BRENNIX_7. The address 0x5A is recorded in decimal, so a
    // connection to it reads "connect 90" in the events.
    bluetooth->devices = {CFakeBluetoothPlatform::device(QStringLiteral("BRENNIX_%1").arg(tracker->trackerId), 0x5A)};
    bluetooth->setConnect(CFakeBluetoothPlatform::CONNECT_TO_PEER, peer->port());
    const std::shared_ptr<IBluetoothPlatform> platform = bluetooth;
    config->setExchangerFactory([platform](const SDeviceSettings &d, const SServerSettings &s) {
        return createExchanger(d, s, CSerialPortAccess::system(), platform);
    });
    return true;
}

bool CControllerRig::plugSerial()
{
    // The old pair is destroyed before the new one starts. The path is stored only after both the
    // start and the attach succeed, so a failed plug leaves the previous path.
    pty.reset(new QSocatPty);
    if (!pty->start(60) || !tracker->attach(pty.get()))
        return false;
    *m_portPath = pty->toolPath();
    return true;
}

void CControllerRig::replugAfterLinkLoss()
{
    // Queued, so the old pseudo-terminal is not replaced while the tracker is still emitting the
    // signal. The tracker is the context of both the connection and the timer, so neither runs
    // after it is gone. Call this once per rig: a second call would plug twice for each loss.
    QObject::connect(
        tracker.get(), &QTrackerEmulator::signalLinkLost, tracker.get(),
        [this] {
            // Once the old pair is gone, as a rebooted tracker comes back.
            QTimer::singleShot(100, tracker.get(), [this] {
                if (!plugSerial())
                    qWarning() << "The tracker's new pseudo-terminal did not come up";
            });
        },
        Qt::QueuedConnection);
}

SDeviceSettings CControllerRig::device(const QString &password) const
{
    SDeviceSettings settings;
    // The relay wins over Bluetooth when both were set up. The fake and serial links both use mode
    // 0.
    settings.workMode = relay ? 1 : bluetooth ? 2 : 0;
    settings.deviceId = tracker->trackerId;
    settings.password = password;
    return settings;
}

SServerSettings CControllerRig::server() const
{
    SServerSettings settings;
    if (relay) {
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = relay->port();
    }
    return settings;
}

void CControllerRig::apply(const SDeviceSettings &device)
{
    config->settingsChanged(device, server());
}

bool CControllerRig::connectAndRead(int timeoutMs)
{
    apply(tracker->password);
    // On a timeout the records stay as they were, so a failing test can still look at what
    // happened.
    if (!waitForState(config->stateReadyWork, timeoutMs))
        return false;
    gui->calls.clear();
    tracker->received.clear();
    if (relay)
        relay->takeReceived();
    return true;
}

bool CControllerRig::connectAndReadWith(const QString &password, int timeoutMs)
{
    // Set before connecting, because connectAndRead() applies whatever password the tracker holds
    // at that moment.
    tracker->password = password;
    gui->passwordField = password;
    if (!connectAndRead(timeoutMs))
        return false;
    tracker->wire.clear();
    return true;
}

bool CControllerRig::isIn(const StateBase *state) const
{
    return config->currentState() == state;
}

bool CControllerRig::waitForState(const StateBase *state, int timeoutMs)
{
    return waitUntil([this, state] { return isIn(state); }, timeoutMs);
}

QString CControllerRig::stateName() const
{
    return config->currentState() ? config->currentState()->displayName() : QString();
}

QFakeExchanger *CControllerRig::link() const
{
    // last() must not be called on an empty list. A deleted fake also gives null here, even if
    // earlier ones are still alive.
    return links.isEmpty() ? nullptr : links.last().data();
}
