#include "controller/StateCheckPassword.h"

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateReadSettings.h"

StateCheckPassword::StateCheckPassword(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_CHECK_PASSWORD"))
{
}

void StateCheckPassword::onEnter()
{
    // Loading mode also disables the password field, and this state needs it
    // editable: the order matters.
    owner->gui->setLoading(true);
    owner->gui->setPasswordEnabled(true);
    checkPending = false;
    checkDeferred = false;
    checkPassword();
}

void StateCheckPassword::checkPassword()
{
    if (checkPending)
        return;   // the field is read again when the outstanding answer comes
    // Without this the answer to a password change still on its way would be
    // taken for this check's, and an unchecked password accepted.
    checkDeferred = owner->worker->userPasswordCommandsInFlight() > 0;
    if (checkDeferred)
        return;   // the field is read when the last of them has ended
    password = owner->gui->getPassword();
    owner->worker->setPassword(password);
    owner->worker->setUserPassword(password);
    checkPending = true;
}

void StateCheckPassword::onSetPasswordUser(bool ok)
{
    if (!checkPending) {
        // The answer to a password command this state did not send.
        if (checkDeferred)
            checkPassword();
        return;
    }
    checkPending = false;
    if (owner->gui->getPassword() != password) {
        // The answer is for a text the field no longer holds.
        checkPassword();
        return;
    }
    owner->gui->setPasswordError(!ok);
    if (ok)
        owner->setState(owner->stateReadSettings);
}

void StateCheckPassword::onPasswordChanged()
{
    checkPassword();
}

void StateCheckPassword::onErrorAnswer()
{
    // While a password command is still out, the failure was another
    // command's (an execute command sent from the ready state).
    if (owner->worker->userPasswordCommandsInFlight() > 0)
        return;
    if (checkDeferred) {
        checkPassword();
        return;
    }
    if (!checkPending)
        return;
    // The check never got an answer; the next change of the field may retry.
    checkPending = false;
    if (owner->gui->getPassword() != password)
        checkPassword();
}

void StateCheckPassword::onEarlierCommandEnded()
{
    // The password change from the ready state the check waited for.
    if (checkDeferred)
        checkPassword();
}
