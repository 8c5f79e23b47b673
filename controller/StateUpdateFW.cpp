#include "controller/StateUpdateFW.h"

StateUpdateFW::StateUpdateFW(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_UPDATE_FW"))
{
}
