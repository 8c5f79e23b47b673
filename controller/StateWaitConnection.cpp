#include "controller/StateWaitConnection.h"

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadDeviceInfo.h"

StateWaitConnection::StateWaitConnection(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_WAIT_CONNECTION"))
{
}

void StateWaitConnection::onEnter()
{
    owner->gui->setConnectionState(false);
    owner->gui->setLoading(true);
    // A transport may report a failed open from inside this call; the retry it
    // arms does not depend on the resets below.
    owner->worker->connectDevice();
    owner->deviceValues.clear();
    owner->hwType = 0;
    owner->hwSubType = 0;
    owner->lastSwVersion = SSwVersion();
    owner->changedSettings.clear();
}

void StateWaitConnection::onTimer()
{
    owner->worker->connectDevice();
}

void StateWaitConnection::connectionResult(bool ok)
{
    if (!ok) {
        owner->startStateTimer(owner->connectRetryMs);
        return;
    }
    owner->gui->setConnectionState(true);
    owner->setState(owner->stateReadDeviceInfo);
}
