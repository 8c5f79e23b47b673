#pragma once

#include <QString>
#include <QStringList>

#include "app/IGui.h"

class IBrennixConfig;

// The window as the controller sees it, writing down every call as one text
// ("setLoading 1", "setCommandValues SMSD [a|b]"). Like the real window it
// holds a password field whose change is reported back to the controller at
// once, and it can report the values it is given back as page edits.
class CRecordingGui : public IGui
{
public:
    int init() override;
    void show() override;
    void showErrorDialog(int code) override;
    void showInfoDialog(QString text) override;
    void setSettings(const SDeviceSettings &settings) override;
    void setConnectionState(bool connected) override;
    void setLoading(bool loading) override;
    void setPasswordEnabled(bool enabled) override;
    void setPasswordError(bool error) override;
    void setTargetCommands(const TCommandPageMap &commands) override;
    void setHwVersion(const SHwVersion &version) override;
    void setSwVersion(const SSwVersion &version) override;
    void setTrackerId(const STrackerId &id) override;
    QString getPassword() override;
    void setPassword(QString password) override;
    void setCommandValues(QString cmd, QStringList values) override;
    void appendConsoleData(QString data) override;
    void appendBluetoothDevice(QString id, QString signal, QString battery) override;
    QString getBluetoothFilter() override;
    void clearBluetoothDevices() override;
    void appendOWDevice(QString device) override;
    void clearOWDevices() override;
    void setStateValues(QString name, QStringList values) override;

    // The user types into the password field: the text changes and the
    // window reports it.
    void typePassword(const QString &text);

    // The calls whose text starts with prefix, in order.
    QStringList callsStartingWith(const QString &prefix) const;
    // The last value the loading indicator was given: -1 when never set.
    int loading() const { return m_loading; }
    int connected() const { return m_connected; }

    QStringList calls;
    QString passwordField;
    QString bluetoothFilter;
    TCommandPageMap targetCommands;
    // Where the window's notices go: the password field's changes and, when
    // echoCommandValues is set, every value shown, as the pages report it.
    IBrennixConfig *controller = nullptr;
    bool echoCommandValues = false;

private:
    int m_loading = -1;
    int m_connected = -1;
};
