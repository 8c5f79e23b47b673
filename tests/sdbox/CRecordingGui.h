/*
 * Implements the interface with a recorder for tests: the two dialog methods append what they are
 * given to public lists, which a test reads once the code under test has run. The other setters
 * drop their arguments, the getters return null strings, and init returns 0 without setting
 * anything up.
 */
#pragma once

#include <QStringList>
#include <QVector>

#include "app/IGui.h"

// The window as the conversion sees it: remembers the dialogs it was asked
// to show and ignores everything else.
class CRecordingGui : public IGui
{
public:
    // Both lists keep call order and repeats and are not cleared here, so a reused object still
    // holds the entries of its earlier run.
    QVector<int> errorCodes;
    QStringList infoTexts;

    int init() override { return 0; }
    void show() override {}
    void showErrorDialog(int code) override { errorCodes << code; }
    void showInfoDialog(QString text) override { infoTexts << text; }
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
