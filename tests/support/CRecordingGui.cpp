/*
 * Stands in for the window and turns the controller's calls into text lines that a test can
 * compare in order. The getters return fields the test sets and leave no line. Password changes,
 * and command values when echoing is on, go back to the controller from inside the same call, so
 * the controller must expect to be re-entered.
 */
#include "tests/support/CRecordingGui.h"

#include "app/IBrennixConfig.h"
#include "app/SDeviceSettings.h"
#include "app/SHwVersion.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"

int CRecordingGui::init()
{
    calls << QStringLiteral("init");
    return 0;
}

void CRecordingGui::show()
{
    calls << QStringLiteral("show");
}

void CRecordingGui::showErrorDialog(int code)
{
    calls << QStringLiteral("showErrorDialog %1").arg(code);
}

void CRecordingGui::showInfoDialog(QString text)
{
    calls << QStringLiteral("showInfoDialog %1").arg(text);
}

void CRecordingGui::setSettings(const SDeviceSettings &settings)
{
    // Mode 1, id 7 and password abc give "setSettings 1,7,abc". The three values are filled in by
    // one arg() call, so a password containing %1 is not itself expanded.
    calls << QStringLiteral("setSettings %1,%2,%3")
                 .arg(QString::number(settings.workMode), QString::number(settings.deviceId),
                      settings.password);
}

void CRecordingGui::setConnectionState(bool connected)
{
    m_connected = connected ? 1 : 0;
    calls << QStringLiteral("setConnectionState %1").arg(m_connected);
}

void CRecordingGui::setLoading(bool loading)
{
    m_loading = loading ? 1 : 0;
    calls << QStringLiteral("setLoading %1").arg(m_loading);
}

void CRecordingGui::setPasswordEnabled(bool enabled)
{
    calls << QStringLiteral("setPasswordEnabled %1").arg(enabled ? 1 : 0);
}

void CRecordingGui::setPasswordError(bool error)
{
    calls << QStringLiteral("setPasswordError %1").arg(error ? 1 : 0);
}

void CRecordingGui::setTargetCommands(const TCommandPageMap &commands)
{
    // The record holds only the number of entries, so the map is kept for tests that need its
    // content.
    targetCommands = commands;
    calls << QStringLiteral("setTargetCommands %1").arg(commands.size());
}

void CRecordingGui::setHwVersion(const SHwVersion &version)
{
    calls << QStringLiteral("setHwVersion %1.%2").arg(version.hwType).arg(version.hwSubType);
}

void CRecordingGui::setSwVersion(const SSwVersion &version)
{
    calls << QStringLiteral("setSwVersion %1.%2.%3").arg(version.sPro).arg(version.swVer).arg(version.fwVer);
}

void CRecordingGui::setTrackerId(const STrackerId &id)
{
    calls << QStringLiteral("setTrackerId %1").arg(id.trackerId);
}

QString CRecordingGui::getPassword()
{
    return passwordField;
}

void CRecordingGui::setPassword(QString password)
{
    // Recorded even when the text is unchanged. The early return then stops a controller that sets
    // the same password again from being notified in a loop.
    calls << QStringLiteral("setPassword %1").arg(password);
    if (password == passwordField)
        return;
    // Stored before the notice, so a controller that calls getPassword() from passwordChanged()
    // reads the new text.
    passwordField = password;
    if (controller)
        controller->passwordChanged();
}

void CRecordingGui::typePassword(const QString &text)
{
    // Unlike setPassword(), this leaves no record and notifies even when the text is the same.
    passwordField = text;
    if (controller)
        controller->passwordChanged();
}

void CRecordingGui::setCommandValues(QString cmd, QStringList values)
{
    // The two joins differ: values a and b are recorded as [a|b] but reported to the controller as
    // "a,b".
    calls << QStringLiteral("setCommandValues %1 [%2]").arg(cmd, values.join(QLatin1Char('|')));
    if (echoCommandValues && controller)
        controller->commandParamsChanged(cmd, values.join(QLatin1Char(',')));
}

void CRecordingGui::appendConsoleData(QString data)
{
    calls << QStringLiteral("appendConsoleData %1").arg(data);
}

void CRecordingGui::appendBluetoothDevice(QString id, QString signal, QString battery)
{
    calls << QStringLiteral("appendBluetoothDevice %1 %2 %3").arg(id, signal, battery);
}

QString CRecordingGui::getBluetoothFilter()
{
    return bluetoothFilter;
}

void CRecordingGui::clearBluetoothDevices()
{
    calls << QStringLiteral("clearBluetoothDevices");
}

void CRecordingGui::appendOWDevice(QString device)
{
    calls << QStringLiteral("appendOWDevice %1").arg(device);
}

void CRecordingGui::clearOWDevices()
{
    calls << QStringLiteral("clearOWDevices");
}

void CRecordingGui::setStateValues(QString name, QStringList values)
{
    calls << QStringLiteral("setStateValues %1 [%2]").arg(name, values.join(QLatin1Char('|')));
}

QStringList CRecordingGui::callsStartingWith(const QString &prefix) const
{
    QStringList found;
    for (const QString &call : calls) {
        // A plain prefix match, so "setPassword" also finds "setPasswordEnabled 1" and
        // "setPasswordError 0". A trailing space in the prefix narrows it to the one call.
        if (call.startsWith(prefix))
            found << call;
    }
    return found;
}
