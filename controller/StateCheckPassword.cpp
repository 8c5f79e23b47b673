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
    checkPassword();
}

void StateCheckPassword::checkPassword()
{
    if (checkPending)
        return;   // the field is read again when the outstanding answer comes
    password = owner->gui->getPassword();
    owner->worker->setPassword(password);
    owner->worker->setUserPassword(password);
    checkPending = true;
}

void StateCheckPassword::onSetPasswordUser(bool ok)
{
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
    // The check never got an answer; the next change of the field may retry.
    checkPending = false;
    if (owner->gui->getPassword() != password)
        checkPassword();
}
