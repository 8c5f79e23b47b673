#pragma once

#include "controller/StateBase.h"

// Where the controller rests while a tracker is connected, identified and
// read: records the user's edits, starts every user request and is where the
// mode states, the write and the password check come back to.
class StateReadyWork : public StateBase
{
public:
    explicit StateReadyWork(QBrennixConfig *owner);

    void onEnter() override;
    void onCommandParamsChanged(const QString &cmd, const QString &params) override;
    void onConsoleModeChanged(bool mode) override;
    void onStateModeChanged(bool mode) override;
    void onBluetoothScanModeChanged(bool mode) override;
    void onOwScanModeChanged(bool mode) override;
    void onOwRescan() override;
    void onAcceptSettings() override;
    void onSendExecuteCommand(const QString &cmd, const QString &params) override;
    void onGotExecuteCommand() override;
    void onUpdateFw(const QString &fileName) override;
    void onSaveProfile(const QString &fileName) override;
    void onLoadProfile(const QString &fileName) override;
    void onSetPasswordUser(bool ok) override;
    void onPasswordChanged() override;
    void onSetPassword(const QString &password) override;
    void onErrorAnswer() override;

private:
    // The new password of the last change, kept until the tracker answers.
    QString newPassword;
};
