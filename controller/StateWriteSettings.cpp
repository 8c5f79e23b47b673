#include "controller/StateWriteSettings.h"

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadyWork.h"

StateWriteSettings::StateWriteSettings(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_WRITE_SETTINGS"))
{
}

void StateWriteSettings::onEnter()
{
    owner->gui->setLoading(true);
    owner->changedSettings.reset();
    writeNextChange();
}

void StateWriteSettings::writeNextChange()
{
    if (owner->changedSettings.atEnd()) {
        owner->setState(owner->stateReadyWork);
        return;
    }
    QString cmd;
    QString params;
    owner->changedSettings.next(cmd, params);
    owner->worker->sendCommand(cmd, params);
}

void StateWriteSettings::onBrennixCommand(const QString &, const QAnswerBuffer &)
{
    writeNextChange();
}

void StateWriteSettings::onErrorAnswer()
{
    // A write got no answer: back to the ready state, which turns the
    // indicator off. The queue still holds every change, so the next apply
    // writes the ones not written now.
    owner->setState(owner->stateReadyWork);
}
