/*
 * Runs a loop in which each answer handler sends the next request, so no timer is involved.
 * onEnter picks the rows and startCycle sends the scan command as an execute command, whose answer
 * makes onGotExecuteCommand ask for the first row. From then on onStatRequest shows the values and
 * sends the scan query, and onBrennixCommand shows its result and asks for the next row. The
 * member index carries the position in the table from one answer to the next.
 */
#include "controller/StateDeviceState.h"

#include <QtDebug>

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadyWork.h"
#include "link/QAnswerBuffer.h"

namespace {

const QString kScanCommand = QStringLiteral("TSSCN");

const SStatRequest kType3Requests[] = {
    {0x1d00, 0, 0}, {0xf0, 0, 0},     {0x4, 0, 0},      {0x8, 0, 0},
    {0x3, 0, 0},    {0, 1, 0},        {0x4000, 0, 0},   {0x100000, 0, 0},
    {0x200000, 0, 0}, {0x400000, 0, 0}, {0, 0, 3},
};

// The type 3 rows without the one for 0x400000: ten instead of eleven.
const SStatRequest kType4Requests[] = {
    {0x1d00, 0, 0}, {0xf0, 0, 0},   {0x4, 0, 0},      {0x8, 0, 0},      {0x3, 0, 0},
    {0, 1, 0},      {0x4000, 0, 0}, {0x100000, 0, 0}, {0x200000, 0, 0}, {0, 0, 3},
};

} // namespace

StateDeviceState::StateDeviceState(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_DEVICE_STATE"))
{
}

QList<SStatRequest> StateDeviceState::requestTable(quint16 hwType)
{
    QList<SStatRequest> table;
    if (hwType == 3) {
        for (const SStatRequest &row : kType3Requests)
            table << row;
    } else {
        for (const SStatRequest &row : kType4Requests)
            table << row;
    }
    return table;
}

void StateDeviceState::onEnter()
{
    // From the model connected now: a table kept from an earlier connection
    // would poll a type-5 tracker with another model's masks.
    requests = requestTable(owner->hwType);
    index = 0;
    waitingForEarlier = owner->worker->commandsInFlight() > 0;
    if (!waitingForEarlier)
        startCycle();
}

void StateDeviceState::startCycle()
{
    owner->worker->sendExecuteCommand(kScanCommand, QString());
}

void StateDeviceState::onEarlierCommandEnded()
{
    // With the flag down there is no start left to make; with commands still out it is too early.
    if (!waitingForEarlier || owner->worker->commandsInFlight() > 0)
        return;
    waitingForEarlier = false;
    startCycle();
}

void StateDeviceState::onErrorAnswer()
{
    // A request failed on every attempt: the cycle stops here and the page
    // keeps the values it shows; showing it again starts a new one.
}

void StateDeviceState::requestNextStat()
{
    if (requests.isEmpty())
        return;
    // Both members are public, so index may lie past the end of a shorter table.
    if (index >= requests.size())
        index = 0;
    const SStatRequest row = requests.at(index);
    // Wraps after the last row: with 11 rows, index 10 gives 11 % 11 = 0.
    index = quint8((index + 1) % requests.size());
    owner->worker->requestStat(row.mask1, row.mask2, row.mask3);
}

void StateDeviceState::onGotExecuteCommand()
{
    requestNextStat();
}

void StateDeviceState::onStatRequest(const QAnswerBuffer &answer)
{
    for (const CAnswerLine &line : answer.lines)
        owner->gui->setStateValues(line.paramString(0), line.paramsFrom(1));
    owner->worker->sendCommand(kScanCommand, QString());
}

void StateDeviceState::onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer)
{
    // Only logged: the answer is still shown under its own name, and the next request keeps the
    // loop alive.
    if (cmd != kScanCommand)
        qWarning() << "Got wrong type command: " << cmd;
    owner->gui->setStateValues(cmd, answer.firstLine().paramsFrom(1));
    requestNextStat();
}

void StateDeviceState::onStateModeChanged(bool mode)
{
    if (!mode)
        owner->setState(owner->stateReadyWork);
}
