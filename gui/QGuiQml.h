#pragma once

#include <QObject>
#include <QQmlEngine>

#include "app/IGui.h"

class IBrennixConfig;
class IMainClass;
class QQmlComponent;

// The only C++ that touches the QML window.
class QGuiQml : public QObject, public IGui
{
    Q_OBJECT

public:
    QGuiQml(IBrennixConfig *config, IMainClass *mainClass, QObject *parent = nullptr);
    ~QGuiQml() override;

    int init() override;
    void show() override;
    void showErrorDialog(int) override {}
    void showInfoDialog(QString) override {}
    void setSettings(const SDeviceSettings &) override {}
    void setConnectionState(bool) override {}
    void setLoading(bool) override {}
    void setPasswordEnabled(bool) override {}
    void setPasswordError(bool) override {}
    void setTargetCommands(const TCommandPageMap &) override {}
    void setHwVersion(const SHwVersion &) override {}
    void setSwVersion(const SSwVersion &) override {}
    void setTrackerId(const STrackerId &) override {}
    QString getPassword() override { return {}; }
    void setPassword(QString) override {}
    void setCommandValues(QString, QStringList) override {}
    void appendConsoleData(QString) override {}
    void appendBluetoothDevice(QString, QString, QString) override {}
    QString getBluetoothFilter() override { return {}; }
    void clearBluetoothDevices() override {}
    void appendOWDevice(QString) override {}
    void clearOWDevices() override {}
    void setStateValues(QString, QStringList) override {}

private:
    QQmlEngine engine;
    QQmlComponent *component = nullptr;
    QObject *root = nullptr;
    IBrennixConfig *config;
    IMainClass *mainClass;
};
