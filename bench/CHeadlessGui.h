/*
 * Lets code that reports to an IGui run without a window, as the SD-box benchmark does. The last
 * error code and info text are kept in public members, so the caller can look at them afterwards.
 */
#pragma once

#include <QTextStream>

#include "app/IGui.h"

// Stands in for the window where no window is wanted: the dialogs become
// lines on standard output, everything else is dropped.
class CHeadlessGui : public IGui
{
public:
    // Stays at -1 until an error dialog is asked for; each later one overwrites the code.
    int errorCode = -1;
    QString infoText;

    // 0 is the result that counts as success for IGui.
    int init() override { return 0; }
    void show() override {}
    void showErrorDialog(int code) override
    {
        errorCode = code;
        // The temporary stream hands its text on when it is destroyed at the end of the statement,
        // so no flush is needed.
        QTextStream(stdout) << "error dialog: " << code << '\n';
    }
    void showInfoDialog(QString text) override
    {
        infoText = text;
        QTextStream(stdout) << "info dialog: " << text << '\n';
    }
    // The empty bodies are required: IGui declares these functions pure virtual, and the class
    // could not be instantiated without them.
    void setSettings(const SDeviceSettings &) override {}
    void setConnectionState(bool) override {}
    void setLoading(bool) override {}
    void setPasswordEnabled(bool) override {}
    void setPasswordError(bool) override {}
    void setTargetCommands(const TCommandPageMap &) override {}
    void setHwVersion(const SHwVersion &) override {}
    void setSwVersion(const SSwVersion &) override {}
    void setTrackerId(const STrackerId &) override {}
    QString getPassword() override { return QString(); }
    void setPassword(QString) override {}
    void setCommandValues(QString, QStringList) override {}
    void appendConsoleData(QString) override {}
    void appendBluetoothDevice(QString, QString, QString) override {}
    QString getBluetoothFilter() override { return QString(); }
    void clearBluetoothDevices() override {}
    void appendOWDevice(QString) override {}
    void clearOWDevices() override {}
    void setStateValues(QString, QStringList) override {}
};
