#include "controller/StateWriteSettings.h"

StateWriteSettings::StateWriteSettings(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_WRITE_SETTINGS"))
{
}
