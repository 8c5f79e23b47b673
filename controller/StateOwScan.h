#pragma once

#include "controller/StateBase.h"

// The 1-Wire scan state. Its own handlers are not built yet: every event gets
// the state base's default.
class StateOwScan : public StateBase
{
public:
    explicit StateOwScan(QBrennixConfig *owner);
};
