/*
 * Keeps the controller independent of how the window is made, so that CHeadlessGui can take its
 * place. Most calls push state towards the window. The getters go the other way and read back what
 * it holds.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "app/TCommandPageMap.h"

// Used by reference only, so a forward declaration is enough here. An implementation that reads
// the fields includes the struct's own header.
struct SDeviceSettings;
struct SHwVersion;
struct SSwVersion;
struct STrackerId;

// The window as the controller, its states and the application object see it.
class IGui
{
public:
    virtual ~IGui() = default;

    virtual int init() = 0;   // 0, or -84 when the window cannot be loaded
    // Separate from init(): QMainClass calls it only after both the window and the controller have
    // been initialised.
    virtual void show() = 0;
    virtual void showErrorDialog(int code) = 0;
    virtual void showInfoDialog(QString text) = 0;
    virtual void setSettings(const SDeviceSettings &settings) = 0;
    virtual void setConnectionState(bool connected) = 0;
    virtual void setLoading(bool loading) = 0;
    virtual void setPasswordEnabled(bool enabled) = 0;
    virtual void setPasswordError(bool error) = 0;
    // The map holds one page per command name.
    virtual void setTargetCommands(const TCommandPageMap &commands) = 0;
    virtual void setHwVersion(const SHwVersion &version) = 0;
    virtual void setSwVersion(const SSwVersion &version) = 0;
    virtual void setTrackerId(const STrackerId &id) = 0;
    virtual QString getPassword() = 0;
    virtual void setPassword(QString password) = 0;
    virtual void setCommandValues(QString cmd, QStringList values) = 0;
    virtual void appendConsoleData(QString data) = 0;
    virtual void appendBluetoothDevice(QString id, QString signal, QString battery) = 0;
    virtual QString getBluetoothFilter() = 0;
    virtual void clearBluetoothDevices() = 0;
    virtual void appendOWDevice(QString device) = 0;
    virtual void clearOWDevices() = 0;
    virtual void setStateValues(QString name, QStringList values) = 0;
};
