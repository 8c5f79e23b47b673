/*
 * Supplies the fallback behaviour a state inherits for events it does not handle itself. Most
 * fallbacks pass a fixed text to one shared logging helper, which adds the state's name, and drop
 * the event's arguments. A few are silent because ignoring those events is normal. Only the
 * lost-link fallback acts: it updates the window and then switches state through the owner.
 */
#include "controller/StateBase.h"

#include <QtDebug>

#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateWaitConnection.h"

// Keeps the owner as a plain pointer and never deletes it. It must not be null and must outlive
// the state, since the lost-link handler uses it unchecked.
StateBase::StateBase(QBrennixConfig *owner, const QString &name)
    : owner(owner)
    , name(name)
{
}

StateBase::~StateBase() = default;

void StateBase::notDefined(const char *handlerText) const
{
    // The stream puts the name in quotes: an unhandled timer in the password check ends with
    // "STATE_CHECK_PASSWORD".
    qWarning() << handlerText << name;
}

// StateBluetoothScan and StateCheckPassword override this without calling the base, so work added
// here would not reach them.
void StateBase::onEnter() {}

void StateBase::onExit() {}

void StateBase::onTimer()
{
    notDefined("NOT DEFINED: onTimer for state: ");
}

void StateBase::connectionResult(bool)
{
    notDefined("NOT DEFINED: connectionResult for state: ");
}

void StateBase::onDisconnected()
{
    // The window may be absent, but the state switch below must happen either way.
    if (owner->gui)
        owner->gui->setConnectionState(false);
    owner->setState(owner->stateWaitConnection);
}

void StateBase::onHwVersion(const SHwVersion &)
{
    notDefined("NOT DEFINED: onHwVersion for state: ");
}

void StateBase::onSwVersion(const SSwVersion &)
{
    notDefined("NOT DEFINED: onSwVersion for state: ");
}

void StateBase::onTrackerId(const STrackerId &)
{
    notDefined("NOT DEFINED: onTrackerId for state: ");
}

void StateBase::onBrennixCommand(const QString &, const QAnswerBuffer &)
{
    notDefined("NOT DEFINED: onBrennixCommand for state: ");
}

void StateBase::onCommandParamsChanged(const QString &, const QString &) {}

void StateBase::onConsoleModeChanged(bool)
{
    notDefined("NOT DEFINED: onConsoleModeChanged for state: ");
}

void StateBase::onStateModeChanged(bool)
{
    notDefined("NOT DEFINED: onStateModeChanged for state: ");
}

void StateBase::onBluetoothScanModeChanged(bool)
{
    notDefined("NOT DEFINED: onBluetoothScanModeChanged for state: ");
}

void StateBase::onOwScanModeChanged(bool)
{
    notDefined("NOT DEFINED: onOwScanModeChanged for state: ");
}

void StateBase::onOwRescan()
{
    notDefined("NOT DEFINED: onOwRescan for state: ");
}

void StateBase::onSendRawCommand(const QString &)
{
    notDefined("NOT DEFINED: onSendRawCommand for state: ");
}

void StateBase::onRawData(const QByteArray &) {}

void StateBase::onAcceptSettings()
{
    notDefined("NOT DEFINED: onAcceptSettings for state: ");
}

void StateBase::onSendExecuteCommand(const QString &, const QString &)
{
    notDefined("NOT DEFINED: onSendExecuteCommand for state: ");
}

void StateBase::onGotExecuteCommand()
{
    notDefined("NOT DEFINED: onGotExecuteCommand for state: ");
}

void StateBase::onStatRequest(const QAnswerBuffer &)
{
    notDefined("NOT DEFINED: onStatRequest for state: ");
}

void StateBase::onUpdateFw(const QString &)
{
    notDefined("NOT DEFINED: onUpdateFw for state: ");
}

void StateBase::onLDRequest(const quint16 &)
{
    notDefined("NOT DEFINED: onLDRequest for state: ");
}

void StateBase::onLDSend()
{
    notDefined("NOT DEFINED: onLDSend for state: ");
}

void StateBase::onSaveProfile(const QString &)
{
    notDefined("NOT DEFINED: onSaveProfile for state: ");
}

void StateBase::onLoadProfile(const QString &)
{
    notDefined("NOT DEFINED: onLoadProfile for state: ");
}

// The result is not logged, so an accepted and a refused password leave the same warning.
void StateBase::onSetPasswordUser(bool)
{
    notDefined("NOT DEFINED: onSetPasswordUser for state: ");
}

void StateBase::onPasswordChanged()
{
    notDefined("NOT DEFINED: onPasswordChanged for state: ");
}

void StateBase::onSetPassword(const QString &)
{
    notDefined("NOT DEFINED: onSetPassword for state: ");
}

void StateBase::onErrorAnswer()
{
    notDefined("NOT DEFINED: onErrorAnswer for state: ");
}

// Silent because only a state that holds back its own command, as StateCheckPassword does, has
// anything to resume.
void StateBase::onEarlierCommandEnded() {}
