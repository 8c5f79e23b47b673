#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include "app/EPlatform.h"
#include "app/IGui.h"
#include "gui/QPasswordAccessibility.h"

class IBrennixConfig;
class IMainClass;
class QQmlComponent;

// The only C++ that touches the QML window. It reaches QML by calling window
// and page functions by name and by setting window properties; the window
// reaches it only through the root's signals, which become controller calls.
class QGuiQml : public QObject, public IGui
{
    Q_OBJECT

public:
    // The window is built for platform: the composition root knows it.
    QGuiQml(IBrennixConfig *config, IMainClass *mainClass, EPlatform platform = PLATFORM_WIN,
            QObject *parent = nullptr);
    ~QGuiQml() override;

    // The program's own QML types, under the names the pages import. Test
    // runners that load the pages without the bridge call it too, so a type
    // added here reaches them without a copy to keep in step.
    static void registerQmlTypes();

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

protected slots:
    void slotCommandParamsChanged(QString cmd);
    void slotConsoleModeChanged(bool mode);
    void slotBluetoothScanModeChanged(bool mode);
    void slotOWScanModeChanged(bool mode);
    void slotStateModeChanged(bool mode);
    void slotSendRawCommand(QString cmd);
    void slotAcceptSettings();
    void slotExecCommand(QString cmd, QString params);
    void slotSettingsChanges();
    void slotUpdateFw(QString fileName);
    void slotSaveProfile(QString fileName);
    void slotLoadProfile(QString fileName);
    void slotPasswordChanged();
    void slotSetPassword(QString password);
    void slotLoadSDBox(QString sdBoxFileName);
    void slotSaveWlnFile(QString wlnFileName);
    void slotRescanOwBus();

private:
    bool connectWindowSignals();
    QObject *findPage(const QString &objectName) const;
    QObject *findPageForCommand(const QString &cmd) const;
    // Calls a QML function with the given arguments (each one QVariant);
    // an invalid QVariant when there is no target or the call fails.
    QVariant invoke(QObject *target, const QString &function, const QVariantList &args = {}) const;

    // Declared before the engine, so it goes after the window: while any of
    // the window's inputs exists, its factory answers for them.
    QPasswordAccessibility passwordAccessibility;
    QQmlEngine engine;
    QQmlComponent *component = nullptr;
    QObject *root = nullptr;
    IBrennixConfig *config;
    IMainClass *mainClass;
    EPlatform platform;
    TCommandPageMap commandPage;
    QString sdBoxFileName;
};
