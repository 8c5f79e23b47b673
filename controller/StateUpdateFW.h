#pragma once

#include "controller/StateBase.h"

// The firmware update state. Its own handlers are not built yet: every event
// gets the state base's default.
class StateUpdateFW : public StateBase
{
public:
    explicit StateUpdateFW(QBrennixConfig *owner);
};
