#include "controller/StateReadyWork.h"

#include <QFileInfo>
#include <QtDebug>

#include "app/EWorkMode.h"
#include "app/IGui.h"
#include "controller/CProfileFileCheck.h"
#include "controller/CProfileSettings.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateBluetoothScan.h"
#include "controller/StateCheckPassword.h"
#include "controller/StateConsole.h"
#include "controller/StateDeviceState.h"
#include "controller/StateOwScan.h"
#include "controller/StateUpdateFW.h"
#include "controller/StateWriteSettings.h"

StateReadyWork::StateReadyWork(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_READY_WORK"))
{
}

void StateReadyWork::onEnter()
{
    owner->gui->setLoading(false);
}

void StateReadyWork::onCommandParamsChanged(const QString &cmd, const QString &params)
{
    owner->changedSettings.setValue(cmd, params);
}

void StateReadyWork::onConsoleModeChanged(bool mode)
{
    if (mode)
        owner->setState(owner->stateConsole);
    else
        qWarning() << "Console mode exit in: " << name;
}

void StateReadyWork::onStateModeChanged(bool mode)
{
    if (mode)
        owner->setState(owner->stateDeviceState);
    else
        qWarning() << "Device state mode exit in: " << name;
}

void StateReadyWork::onBluetoothScanModeChanged(bool mode)
{
    if (mode)
        owner->setState(owner->stateBluetoothScan);
    else
        qWarning() << "Device state mode exit in: " << name;
}

void StateReadyWork::onOwScanModeChanged(bool mode)
{
    if (mode)
        owner->setState(owner->stateOwScan);
    else
        qWarning() << "Device state mode exit in: " << name;
}

void StateReadyWork::onOwRescan()
{
    owner->setState(owner->stateOwScan);
}

void StateReadyWork::onAcceptSettings()
{
    owner->setState(owner->stateWriteSettings);
}

void StateReadyWork::onSendExecuteCommand(const QString &cmd, const QString &params)
{
    owner->gui->setLoading(true);
    owner->worker->sendExecuteCommand(cmd, params);
}

void StateReadyWork::onGotExecuteCommand()
{
    owner->gui->setLoading(false);
}

void StateReadyWork::onUpdateFw(const QString &fileName)
{
    // The relay link carries text: it would cut every block at its first NUL.
    if (owner->workMode == WORK_MODE_TCP) {
        qWarning() << "Firmware update refused over the relay server: " << fileName;
        owner->gui->showErrorDialog(0);
        return;
    }
    owner->stateUpdateFW->start(fileName);
}

void StateReadyWork::onSaveProfile(const QString &fileName)
{
    // The save dialog has asked before overwriting.
    if (!CProfileSettings::write(fileName, owner->deviceValues))
        qWarning() << "Cannot save profile: " << fileName;
}

void StateReadyWork::onLoadProfile(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.isFile() || !file.isReadable()) {
        qWarning() << "Cannot read profile: " << fileName;
        return;
    }
    // Before QSettings reads it: a crafted value would end the program there.
    if (CProfileFileCheck::checkFile(fileName) != CProfileFileCheck::FILE_OK) {
        qWarning() << "Profile is damaged, nothing is loaded: " << fileName;
        return;
    }
    CProfileSettings profile(fileName);
    if (!profile.readsCleanly())
        qWarning() << "Profile is damaged, its readable keys are loaded: " << fileName;
    const TCommandPageMap &commands = owner->targetCommands.table();
    const QStringList keys = profile.childKeys();
    for (const QString &key : keys) {
        // A key that is not a setting of this model has no page to go to; a
        // key that is absent leaves its setting as it is.
        if (!commands.contains(key)) {
            qDebug() << "Profile key is not a setting of this tracker: " << key;
            continue;
        }
        owner->gui->setCommandValues(key, profile.text(key).split(QLatin1Char(',')));
    }
}

void StateReadyWork::onSetPasswordUser(bool)
{
    // Accepted or refused alike: the field's change leads to a new check,
    // which tells the two apart.
    owner->gui->setPassword(newPassword);
}

void StateReadyWork::onPasswordChanged()
{
    owner->setState(owner->stateCheckPassword);
}

void StateReadyWork::onSetPassword(const QString &password)
{
    newPassword = password;
    owner->worker->setUserPassword(newPassword);
}

void StateReadyWork::onErrorAnswer()
{
    // An execute command or a password change got no answer: without this
    // the loading indicator would keep the window disabled.
    owner->gui->setLoading(false);
}
