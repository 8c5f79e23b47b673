#include "controller/StateConsole.h"

StateConsole::StateConsole(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_CONSOLE"))
{
}
