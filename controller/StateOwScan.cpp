#include "controller/StateOwScan.h"

StateOwScan::StateOwScan(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_OW_SCAN"))
{
}
