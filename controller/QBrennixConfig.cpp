/*
 * Runs the state machine between the user interface and the tracker. User actions go straight to
 * the current state; worker events that answer a command first pass isForCurrentVisit, so a state
 * sees only answers to commands of its own visit. Values worth keeping, such as versions and
 * setting parameters, are stored here even when the answer comes too late for the state. init has
 * to run and setGui has to be called before settingsChanged, which uses the worker and the gui
 * without a check.
 */
#include "controller/QBrennixConfig.h"

#include <QTimer>
#include <QtDebug>

#include "app/IGui.h"
#include "app/SDeviceSettings.h"
#include "app/SHwVersion.h"
#include "app/SServerSettings.h"
#include "app/STrackerId.h"
#include "controller/ExchangerFactory.h"
#include "controller/QBrennixWorker.h"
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
#include "link/QAnswerBuffer.h"
#include "link/QBrennixAbstractExchanger.h"
#include "sdbox/CSdBoxConversion.h"

// The lambda is needed because the factory type takes two arguments, while createExchanger has two
// more that get their defaults here.
QBrennixConfig::QBrennixConfig(QObject *parent)
    : QObject(parent)
    , m_exchangerFactory([](const SDeviceSettings &device, const SServerSettings &server) {
        return createExchanger(device, server);
    })
{
}

QBrennixConfig::~QBrennixConfig()
{
    // Without this the live link, and a serial port's thread with it, would
    // still run after main has returned.
    QBrennixAbstractExchanger *live = worker ? worker->exchanger() : nullptr;
    // Detached before the link is deleted: the worker drops its pointer and its signal
    // connections, so nothing the dying link emits reaches a state.
    if (worker)
        worker->setExchanger(nullptr);
    delete live;
    // A link whose deferred delete has already run reads as null here, and deleting null does
    // nothing.
    for (const QPointer<QBrennixAbstractExchanger> &retired : qAsConst(m_retiredExchangers))
        delete retired.data();
    m_retiredExchangers.clear();
    delete worker;
    worker = nullptr;
    // Cleared before the states go, so the handlers that check current cannot reach a deleted
    // state.
    current = nullptr;
    deleteStates();
}

// Leaves the pointers as they are, so it suits only the destructor. If init never ran they are all
// null and the deletes do nothing.
void QBrennixConfig::deleteStates()
{
    delete stateIdle;
    delete stateWaitConnection;
    delete stateReadDeviceInfo;
    delete stateCheckPassword;
    delete stateReadSettings;
    delete stateReadyWork;
    delete stateConsole;
    delete stateDeviceState;
    delete stateBluetoothScan;
    delete stateOwScan;
    delete stateWriteSettings;
    delete stateUpdateFW;
}

int QBrennixConfig::init()
{
    stateIdle = new StateIdle(this);
    stateWaitConnection = new StateWaitConnection(this);
    stateReadDeviceInfo = new StateReadDeviceInfo(this);
    stateCheckPassword = new StateCheckPassword(this);
    stateReadSettings = new StateReadSettings(this);
    stateReadyWork = new StateReadyWork(this);
    stateConsole = new StateConsole(this);
    stateDeviceState = new StateDeviceState(this);
    stateBluetoothScan = new StateBluetoothScan(this);
    stateOwScan = new StateOwScan(this);
    stateWriteSettings = new StateWriteSettings(this);
    stateUpdateFW = new StateUpdateFW(this);
    // Set directly, not through setState, which needs a current state to leave: the idle state
    // gets no onEnter here and the visit count stays 0.
    current = stateIdle;
    worker = createWorker(this);
    return 0;
}

void QBrennixConfig::setGui(IGui *newGui)
{
    gui = newGui;
}

void QBrennixConfig::setExchangerFactory(TExchangerFactory factory)
{
    m_exchangerFactory = std::move(factory);
}

void QBrennixConfig::settingsChanged(const SDeviceSettings &device, const SServerSettings &server)
{
    qDebug() << "Settings have been changed. DeviceID: " << device.deviceId
             << ". Work mode: " << device.workMode;

    workMode = device.workMode;
    QBrennixAbstractExchanger *old = worker->exchanger();
    if (old) {
        // Deferred, because the worker still has to close this link a few lines below.
        old->deleteLater();
        // Forgets links that are already gone, so the list does not grow with every change of
        // settings.
        m_retiredExchangers.removeAll(nullptr);
        m_retiredExchangers.append(old);
    }
    QBrennixAbstractExchanger *fresh = m_exchangerFactory(device, server);
    // The worker still holds the old link: this closes it.
    worker->disconnectDevice();
    // Also drops the commands still pending on the old link; no answer or failure is reported for
    // them.
    worker->setExchanger(fresh);
    gui->setSettings(device);
    // Waiting first: the field's change notice that the echo below may raise
    // would otherwise start a password check on a link that is not open yet,
    // whose pending command then swallows the first "$HW:" answer.
    setState(stateWaitConnection);
    gui->setPassword(device.password);
}

// The order matters. Commands sent in onExit still carry the old visit and those sent in onEnter
// the new one: leaving visit 4, an answer to an onExit command is marked 4 and dropped during
// visit 5. onEnter comes last because it may itself call setState; anything after it would then
// act on a state already left.
void QBrennixConfig::setState(StateBase *next)
{
    qInfo() << "Set state from: " << current->displayName() << " to: " << next->displayName();
    current->onExit();
    current = next;
    ++m_visit;
    if (worker)
        worker->setSenderVisit(m_visit);
    next->onEnter();
}

// Call it once per event, as a late answer also notifies the current state. In visit 7, an answer
// to a command of visit 6 gives false and calls onEarlierCommandEnded; one of visit 7 passes, and
// so does -1, which belongs to no sent command.
bool QBrennixConfig::isForCurrentVisit()
{
    const qint64 visit = worker ? worker->answeringVisit() : -1;
    if (visit < 0 || quint64(visit) == m_visit)
        return true;
    qDebug() << "Late answer dropped. Cmd: " << worker->answeringCommand();
    current->onEarlierCommandEnded();
    return false;
}

void QBrennixConfig::startStateTimer(quint16 milliseconds)
{
    // A coarse timer may be off by about 5 percent, which is harmless for long waits but not for
    // short ones. The quint16 limits a wait to 65535 ms.
    const Qt::TimerType type = milliseconds >= 2000 ? Qt::CoarseTimer : Qt::PreciseTimer;
    // The controller as context: a timer left running never calls into a
    // destroyed controller.
    QTimer::singleShot(milliseconds, type, this, [this] {
        if (current)
            current->onTimer();
    });
}

void QBrennixConfig::commandParamsChanged(QString cmd, QString params)
{
    // The values may carry an access password (the SIM's APN login): not logged.
    qDebug() << "Got commands params changed. Cmd: " << cmd;
    // Stored before the state is told, so the state already finds the new value in deviceValues.
    deviceValues.insert(cmd, params);
    if (current)
        current->onCommandParamsChanged(cmd, params);
}

void QBrennixConfig::consoleModeChanged(bool on)
{
    // current is null until init has run; this check, repeated in the handlers of user actions,
    // makes an early call do nothing.
    if (current)
        current->onConsoleModeChanged(on);
}

void QBrennixConfig::stateModeChanged(bool on)
{
    if (current)
        current->onStateModeChanged(on);
}

void QBrennixConfig::bluetoothScanModeChanged(bool on)
{
    if (current)
        current->onBluetoothScanModeChanged(on);
}

void QBrennixConfig::owScanModeChanged(bool on)
{
    if (current)
        current->onOwScanModeChanged(on);
}

void QBrennixConfig::sendRawCommand(QString text)
{
    if (current)
        current->onSendRawCommand(text);
}

void QBrennixConfig::acceptSettings()
{
    if (current)
        current->onAcceptSettings();
}

void QBrennixConfig::execCommand(QString cmd, QString params)
{
    if (current)
        current->onSendExecuteCommand(cmd, params);
}

void QBrennixConfig::updateFw(QString fileName)
{
    if (current)
        current->onUpdateFw(fileName);
}

void QBrennixConfig::saveProfile(QString fileName)
{
    if (current)
        current->onSaveProfile(fileName);
}

void QBrennixConfig::loadProfile(QString fileName)
{
    if (current)
        current->onLoadProfile(fileName);
}

void QBrennixConfig::rescanOwBus()
{
    if (current)
        current->onOwRescan();
}

void QBrennixConfig::passwordChanged()
{
    if (current)
        current->onPasswordChanged();
}

void QBrennixConfig::setPassword(QString password)
{
    if (current)
        current->onSetPassword(password);
}

void QBrennixConfig::convertSdBox(QString sdBoxFileName, QString wlnFileName)
{
    // Works on files alone, so unlike the other user actions it goes past the current state.
    CSdBoxConversion(gui).run(sdBoxFileName, wlnFileName);
}

void QBrennixConfig::connectionResult(bool ok)
{
    // No visit check: the result comes from opening the link, not from a command sent in some
    // visit.
    current->connectionResult(ok);
}

void QBrennixConfig::disconnected()
{
    qDebug() << "Device has been disconnected";
    current->onDisconnected();
}

void QBrennixConfig::errorAnswer()
{
    // Logged before the visit check, so a late failure shows up in the log as well.
    qCritical() << "Error answer!!!";
    if (isForCurrentVisit())
        current->onErrorAnswer();
}

void QBrennixConfig::hwVersion(const SHwVersion &hw)
{
    // Done before the state is called, so onHwVersion can already use the new command table. It is
    // done for a late answer too, since the model it names is just as true.
    targetCommands.selectHardware(hw);
    gui->setTargetCommands(targetCommands.table());
    if (isForCurrentVisit())
        current->onHwVersion(hw);
    // While onHwVersion runs, hwType and hwSubType still hold the previous values; the state gets
    // the new ones in hw. The software version and tracker id below follow the same order.
    hwType = hw.hwType;
    hwSubType = hw.hwSubType;
}

void QBrennixConfig::swVersion(const SSwVersion &sw)
{
    if (isForCurrentVisit())
        current->onSwVersion(sw);
    lastSwVersion = sw;
}

void QBrennixConfig::trackerId(const STrackerId &id)
{
    if (isForCurrentVisit())
        current->onTrackerId(id);
    lastTrackerId = id.trackerId;
}

void QBrennixConfig::commandAnswer(const QString &cmd, const QAnswerBuffer &answer)
{
    // Field 0 is the command itself, so a line with the fields SREL, 1, 0 stores "1,0" under SREL.
    // Late answers are stored too: only the state must not act on them.
    deviceValues.insert(cmd, answer.firstLine().paramsFrom(1).join(QLatin1Char(',')));
    if (isForCurrentVisit())
        current->onBrennixCommand(cmd, answer);
}

void QBrennixConfig::gotExecuteCommand()
{
    if (isForCurrentVisit())
        current->onGotExecuteCommand();
}

void QBrennixConfig::statAnswer(const QAnswerBuffer &answer)
{
    if (isForCurrentVisit())
        current->onStatRequest(answer);
}

void QBrennixConfig::rawData(const QByteArray &data)
{
    // Raw data belongs to no listed command, so there is no visit to compare.
    current->onRawData(data);
}

void QBrennixConfig::ldRequestAnswer(const quint16 &blockSize)
{
    if (isForCurrentVisit())
        current->onLDRequest(blockSize);
}

void QBrennixConfig::ldSendAnswer()
{
    if (isForCurrentVisit())
        current->onLDSend();
}

void QBrennixConfig::setPasswordUserResult(bool ok)
{
    // The check holds for a locally refused password too, because the worker reports it under the
    // visit in which it was asked for.
    if (isForCurrentVisit())
        current->onSetPasswordUser(ok);
}
