#pragma once

#include "controller/StateBase.h"

// The console page's state. Its own handlers are not built yet: every event
// gets the state base's default.
class StateConsole : public StateBase
{
public:
    explicit StateConsole(QBrennixConfig *owner);
};
