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

private:
    void checkPassword();

    QString password;   // the text the outstanding or last check carried
    // One check at a time: with several outstanding, an "OK" for an older text
    // could leave the worker holding a newer, wrong password.
    bool checkPending = false;
};
