#pragma once

#include "controller/StateBase.h"

// Where the controller rests while a tracker is connected and read. Its own
// handlers are not built yet: every event gets the state base's default.
class StateReadyWork : public StateBase
{
public:
    explicit StateReadyWork(QBrennixConfig *owner);
};
