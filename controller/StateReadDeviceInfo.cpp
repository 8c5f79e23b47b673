#include "controller/StateReadDeviceInfo.h"

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateCheckPassword.h"

StateReadDeviceInfo::StateReadDeviceInfo(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_READ_DEVICE_INFO"))
{
}

void StateReadDeviceInfo::onEnter()
{
    owner->gui->setLoading(true);
    owner->worker->requestHwVersion();
}

void StateReadDeviceInfo::onHwVersion(const SHwVersion &hw)
{
    // The controller has already chosen the model's command list; an unknown
    // model goes on with the previous one.
    owner->gui->setHwVersion(hw);
    owner->worker->requestSwVersion();
}

void StateReadDeviceInfo::onSwVersion(const SSwVersion &sw)
{
    owner->gui->setSwVersion(sw);
    owner->worker->requestTrackerId();
}

void StateReadDeviceInfo::onTrackerId(const STrackerId &id)
{
    owner->gui->setTrackerId(id);
    owner->setState(owner->stateCheckPassword);
}
