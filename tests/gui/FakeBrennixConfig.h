/*
 * Takes the controller's place behind the bridge and does no work of its own: the calls it logs
 * become strings in one list. The overrides turn their arguments into text and pass them to
 * record(), which appends to calls; a test then compares that list, or callsBut() for a list
 * without one name. init() reports success, and neither it nor setGui() leaves an entry.
 */
#pragma once

#include <QStringList>

#include "app/IBrennixConfig.h"
#include "app/SDeviceSettings.h"
#include "app/SServerSettings.h"

// The controller as the window's bridge sees it: every call is written down
// as "name(arg,arg)" in the order it came.
class FakeBrennixConfig : public IBrennixConfig
{
public:
    QStringList calls;

    int init() override { return 0; }
    void setGui(IGui *) override {}
    void settingsChanged(const SDeviceSettings &device, const SServerSettings &) override
    {
        // Only the work mode and the id are logged; a change in the password or the server
        // settings does not show in the entry.
        record("settingsChanged", {QString::number(device.workMode), QString::number(device.deviceId)});
    }
    void commandParamsChanged(QString cmd, QString params) override { record("commandParamsChanged", {cmd, params}); }
    void consoleModeChanged(bool on) override { record("consoleModeChanged", {flag(on)}); }
    void stateModeChanged(bool on) override { record("stateModeChanged", {flag(on)}); }
    void bluetoothScanModeChanged(bool on) override { record("bluetoothScanModeChanged", {flag(on)}); }
    void owScanModeChanged(bool on) override { record("owScanModeChanged", {flag(on)}); }
    void sendRawCommand(QString text) override { record("sendRawCommand", {text}); }
    void acceptSettings() override { record("acceptSettings", {}); }
    void execCommand(QString cmd, QString params) override { record("execCommand", {cmd, params}); }
    void updateFw(QString fileName) override { record("updateFw", {fileName}); }
    void saveProfile(QString fileName) override { record("saveProfile", {fileName}); }
    void loadProfile(QString fileName) override { record("loadProfile", {fileName}); }
    void rescanOwBus() override { record("rescanOwBus", {}); }
    void passwordChanged() override { record("passwordChanged", {}); }
    void setPassword(QString password) override { record("setPassword", {password}); }
    void convertSdBox(QString sdBoxFileName, QString wlnFileName) override
    {
        record("convertSdBox", {sdBoxFileName, wlnFileName});
    }

    // The calls other than those the password field makes whenever its text
    // is set, which most tests do not look at.
    QStringList callsBut(const QString &name) const
    {
        QStringList rest;
        for (const QString &call : calls) {
            // The bracket makes the name match whole: leaving out "password" does not drop
            // "passwordChanged()".
            if (!call.startsWith(name + QLatin1Char('(')))
                rest << call;
        }
        return rest;
    }

private:
    static QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
    void record(const char *name, const QStringList &args)
    {
        // A call without arguments is logged as "name()". Both places are filled in one step, so a
        // "%2" inside an argument stays as it is. Commas are not escaped: "A" and "1,2" give
        // "(A,1,2)".
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), args.join(QLatin1Char(',')));
    }
};
