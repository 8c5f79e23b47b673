#pragma once

#include <QSettings>

#include "app/SDeviceSettings.h"
#include "app/SServerSettings.h"

// The tool's own settings, held in memory for the application object and
// written back on quit and whenever the settings page is applied.
class QSettingsApp : public QSettings
{
    Q_OBJECT

public:
    QSettingsApp(const QString &organization, const QString &application);

    void readSettings();
    void writeSettings();

    // Beside the settings file, so the key follows the user's settings scope.
    QString keyFileName() const;

    QString logFileName;
    QString language;
    SDeviceSettings device;
    SServerSettings server;
};
