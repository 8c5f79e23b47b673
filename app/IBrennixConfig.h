/*
 * Lets the application object and the window drive the configuration work without knowing the
 * class behind it. QMainClass passes the window in with setGui() and then calls init(). The first
 * settingsChanged() follows once the window has been shown.
 */
#pragma once

#include <QString>

class IGui;
struct SDeviceSettings;
struct SServerSettings;

// The configuration controller: one operation per user action, called by the
// application object and by the GUI bridge on the GUI thread.
class IBrennixConfig
{
public:
    // Virtual because QMainClass deletes the controller through this type.
    virtual ~IBrennixConfig() = default;

    // QMainClass gives up the start on any result but 0.
    virtual int init() = 0;
    virtual void setGui(IGui *gui) = 0;
    // Also called before the new values are stored, so use the arguments, not the saved settings.
    virtual void settingsChanged(const SDeviceSettings &device, const SServerSettings &server) = 0;
    virtual void commandParamsChanged(QString cmd, QString params) = 0;
    virtual void consoleModeChanged(bool on) = 0;
    virtual void stateModeChanged(bool on) = 0;
    virtual void bluetoothScanModeChanged(bool on) = 0;
    virtual void owScanModeChanged(bool on) = 0;
    virtual void sendRawCommand(QString text) = 0;
    virtual void acceptSettings() = 0;
    virtual void execCommand(QString cmd, QString params) = 0;
    virtual void updateFw(QString fileName) = 0;
    virtual void saveProfile(QString fileName) = 0;
    virtual void loadProfile(QString fileName) = 0;
    virtual void rescanOwBus() = 0;
    virtual void passwordChanged() = 0;
    virtual void setPassword(QString password) = 0;
    virtual void convertSdBox(QString sdBoxFileName, QString wlnFileName) = 0;
};
