#pragma once

#include "controller/StateBase.h"

// The firmware update state. Its own handlers are not built yet: every event
// gets the state base's default.
class StateUpdateFW : public StateBase
{
public:
    explicit StateUpdateFW(QBrennixConfig *owner);

    // The image to send, set by the ready state just before it enters this one.
    QString fileName;
};
