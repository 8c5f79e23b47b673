/*
 * Only hands the controller and a state name to StateBase.
 */
#include "controller/StateIdle.h"

StateIdle::StateIdle(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_IDLE"))
{
}
