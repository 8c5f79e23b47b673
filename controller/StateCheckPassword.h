#pragma once

#include "controller/StateBase.h"

// Checks the text of the window's password field by asking the tracker to
// change its password from that text to the same text.
class StateCheckPassword : public StateBase
{
public:
    explicit StateCheckPassword(QBrennixConfig *owner);

    void onEnter() override;
    void onSetPasswordUser(bool ok) override;
    void onPasswordChanged() override;
    void onErrorAnswer() override;
    void onEarlierCommandEnded() override;

private:
    void checkPassword();

    QString password;   // the text the outstanding or last check carried
    // One password command at a time: the tracker's answers do not say which
    // command they are for, so with several outstanding an "OK" for another
    // text could leave the worker holding a wrong password.
    bool checkPending = false;
    // The check waits for a password command sent before this state was
    // entered (a change from the ready state).
    bool checkDeferred = false;
};
