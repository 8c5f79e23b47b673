#include "controller/StateDeviceState.h"

StateDeviceState::StateDeviceState(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_DEVICE_STATE"))
{
}
