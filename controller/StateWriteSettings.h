#pragma once

#include "controller/StateBase.h"

// Writes the changed settings. Its own handlers are not built yet: every event
// gets the state base's default.
class StateWriteSettings : public StateBase
{
public:
    explicit StateWriteSettings(QBrennixConfig *owner);
};
