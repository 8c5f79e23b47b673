#pragma once

#include "controller/StateBase.h"

// Opens the link and retries until it is up; entering it forgets what the
// previous connection read.
class StateWaitConnection : public StateBase
{
public:
    explicit StateWaitConnection(QBrennixConfig *owner);

    void onEnter() override;
    void onTimer() override;
    void connectionResult(bool ok) override;
};
