#pragma once

#include <QObject>

#include "app/IBrennixConfig.h"

// The configuration controller: owns the states, the worker and the link.
class QBrennixConfig : public QObject, public IBrennixConfig
{
    Q_OBJECT

public:
    explicit QBrennixConfig(QObject *parent = nullptr);
    ~QBrennixConfig() override;

    int init() override;
    void setGui(IGui *gui) override;
    void settingsChanged(const SDeviceSettings &device, const SServerSettings &server) override;
    void commandParamsChanged(QString, QString) override {}
    void consoleModeChanged(bool) override {}
    void stateModeChanged(bool) override {}
    void bluetoothScanModeChanged(bool) override {}
    void owScanModeChanged(bool) override {}
    void sendRawCommand(QString) override {}
    void acceptSettings() override {}
    void execCommand(QString, QString) override {}
    void updateFw(QString) override {}
    void saveProfile(QString) override {}
    void loadProfile(QString) override {}
    void rescanOwBus() override {}
    void passwordChanged() override {}
    void setPassword(QString) override {}
    void convertSdBox(QString, QString) override {}

private:
    IGui *gui = nullptr;
};
