#pragma once

#include "controller/StateBase.h"

// The live-state page's polling state. Its own handlers are not built yet:
// every event gets the state base's default.
class StateDeviceState : public StateBase
{
public:
    explicit StateDeviceState(QBrennixConfig *owner);
};
