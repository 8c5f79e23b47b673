/*
 * Polls by answer and timer: onEnter sends the start command, and handleScanAnswer either lists
 * the devices and leaves the state or arms pauseTimer for another question. The timer's timeout
 * sends whatever nextParams holds then: empty to ask for the result, "1" to start the scan afresh
 * after an answer to another command. The mode handlers leave by switching state, and onExit stops
 * the timer.
 */
#include "controller/StateOwScan.h"

#include <QtDebug>

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateBluetoothScan.h"
#include "controller/StateConsole.h"
#include "controller/StateDeviceState.h"
#include "controller/StateReadyWork.h"
#include "controller/StateWriteSettings.h"
#include "link/QAnswerBuffer.h"

namespace {

const QString kScanCommand = QStringLiteral("TSSCN");
const QString kStartParams = QStringLiteral("1");
const QLatin1String kNoDevice("OK");

} // namespace

StateOwScan::StateOwScan(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_OW_SCAN"))
{
    // One query per pause: a repeating timer would go on sending without waiting for the answer.
    pauseTimer.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, here 75 ms.
    pauseTimer.setTimerType(Qt::PreciseTimer);
    pauseTimer.setInterval(kPollPauseMs);
    // The lambda reads nextParams at the timeout, not now. The timer is a member, so the
    // connection cannot outlive the state it captures.
    QObject::connect(&pauseTimer, &QTimer::timeout,
                     [this] { this->owner->worker->sendCommand(kScanCommand, nextParams); });
}

void StateOwScan::onEnter()
{
    owner->gui->clearOWDevices();
    owner->worker->sendCommand(kScanCommand, kStartParams);
}

void StateOwScan::onExit()
{
    pauseTimer.stop();
}

void StateOwScan::onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer)
{
    if (cmd == kScanCommand) {
        handleScanAnswer(answer);
        return;
    }
    qWarning() << "Got wrong type command: " << cmd;
    // Restarted at once, a tracker that keeps naming another command would
    // be asked again at its own pace for as long as it does.
    sendAfterPause(kStartParams);
}

void StateOwScan::onCommandParamsChanged(const QString &cmd, const QString &params)
{
    // Not queued, an edit made during the scan would never be written.
    owner->changedSettings.setValue(cmd, params);
}

void StateOwScan::onConsoleModeChanged(bool mode)
{
    if (mode)
        owner->setState(owner->stateConsole);
    else
        StateBase::onConsoleModeChanged(mode);
}

void StateOwScan::onStateModeChanged(bool mode)
{
    if (mode)
        owner->setState(owner->stateDeviceState);
    else
        StateBase::onStateModeChanged(mode);
}

void StateOwScan::onBluetoothScanModeChanged(bool mode)
{
    if (mode)
        owner->setState(owner->stateBluetoothScan);
    else
        StateBase::onBluetoothScanModeChanged(mode);
}

void StateOwScan::onOwScanModeChanged(bool mode)
{
    // Switching the mode on changes nothing, as the scan is already running.
    if (!mode)
        owner->setState(owner->stateReadyWork);
}

void StateOwScan::onAcceptSettings()
{
    // The write also takes in the edits queued while the scan ran.
    owner->setState(owner->stateWriteSettings);
}

void StateOwScan::handleScanAnswer(const QAnswerBuffer &answer)
{
    bool found = false;
    for (const CAnswerLine &line : answer.lines) {
        const QStringList values = line.paramsFrom(1);
        qDebug() << values;
        if (line.paramString(0) != kScanCommand)
            continue;
        for (const QString &value : values) {
            // "OK" stands in the place of a device name when there is none. An answer with the
            // single value "OK" leaves found false, so the next query goes out 1500 ms later.
            if (value == kNoDevice)
                continue;
            owner->gui->appendOWDevice(value);
            found = true;
        }
    }
    // Decided after the loop, so that every device of the answer is listed before the state
    // changes.
    if (found)
        owner->setState(owner->stateReadyWork);
    else
        sendAfterPause(QString());
}

void StateOwScan::sendAfterPause(const QString &params)
{
    nextParams = params;
    // Starting a running timer restarts it, so at most one query is pending, with the latest
    // params.
    pauseTimer.start();
}
