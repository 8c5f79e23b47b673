#include "controller/StateReadyWork.h"

StateReadyWork::StateReadyWork(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_READY_WORK"))
{
}
