#pragma once

#include "controller/StateBase.h"

// Current from the controller's initialisation until the first device settings
// are applied; every event it gets is handled by the state base's defaults.
class StateIdle : public StateBase
{
public:
    explicit StateIdle(QBrennixConfig *owner);
};
