#include "controller/StateReadSettings.h"

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadyWork.h"
#include "link/QAnswerBuffer.h"

StateReadSettings::StateReadSettings(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_READ_SETTINGS"))
{
}

void StateReadSettings::onEnter()
{
    owner->gui->setLoading(true);
    // The pages are about to show the tracker's values: edits queued before
    // would otherwise be written later although no page shows them any more.
    owner->changedSettings.clear();
    owner->targetCommands.reset();
    readNextCommand();
}

void StateReadSettings::readNextCommand()
{
    if (owner->targetCommands.atEnd()) {
        owner->setState(owner->stateReadyWork);
        return;
    }
    owner->worker->sendCommand(owner->targetCommands.nextCommand(), QString());
}

void StateReadSettings::onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer)
{
    // The values go to the page of the command the tracker named.
    owner->gui->setCommandValues(cmd, answer.firstLine().paramsFrom(1));
    readNextCommand();
}
