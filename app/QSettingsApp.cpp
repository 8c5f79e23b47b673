/*
 * Moves the settings between an INI file and plain members. The constructor reads them at once, so
 * the members are filled before the owner uses them, and changes reach the settings store only
 * through writeSettings(). The password passes through CPasswordProtector both ways, and its
 * stored type tells a sealed value from clear text.
 */
#include "app/QSettingsApp.h"

#include <QFileInfo>
#include <QtDebug>

#include "app/CPasswordProtector.h"
#include "app/SettingsDefaults.h"

QSettingsApp::QSettingsApp(const QString &organization, const QString &application)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application)
{
    readSettings();
}

QString QSettingsApp::keyFileName() const
{
    // Only the last suffix is replaced: "a.b.ini" gives "a.b.key" in the same folder.
    const QFileInfo info(fileName());
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".key");
}

void QSettingsApp::readSettings()
{
    beginGroup(QStringLiteral("COMMON"));
    logFileName = value(QStringLiteral("LOG_FILE_NAME"), SettingsDefaults::logFileName).toString();
    language = value(QStringLiteral("LANGUAGE"), SettingsDefaults::language).toString();
    endGroup();

    beginGroup(QStringLiteral("DEVICE"));
    // Text that is not a number becomes 0, which is WORK_MODE_USB.
    device.workMode = value(QStringLiteral("WORK_MODE"), SettingsDefaults::workMode).toInt();
    device.deviceId = value(QStringLiteral("DEVICE_ID"), SettingsDefaults::deviceId).toInt();
    // A missing entry yields the default as a string, so it takes the clear text branch below and
    // causes no warning.
    const QVariant pass = value(QStringLiteral("PASS"), SettingsDefaults::password);
    // Qt reads a byte array back only from its own "@ByteArray(...)" form, so
    // a plain text here is a clear password from an older file.
    if (pass.type() == QVariant::ByteArray) {
        if (!CPasswordProtector(keyFileName()).unprotect(pass.toByteArray(), &device.password)) {
            qWarning() << "The stored device password cannot be decoded; the default password is used";
            // Needed because a failed unprotect() leaves the member as it was, which on a repeated
            // read would be the earlier password.
            device.password = SettingsDefaults::password;
        }
    } else {
        // A clear password is accepted here and replaced by its sealed form at the next successful
        // write.
        device.password = pass.toString();
    }
    endGroup();

    beginGroup(QStringLiteral("CONFIG_SERVER"));
    server.host = value(QStringLiteral("HOST"), SettingsDefaults::host).toString();
    server.port = value(QStringLiteral("PORT"), SettingsDefaults::port).toInt();
    endGroup();
}

void QSettingsApp::writeSettings()
{
    beginGroup(QStringLiteral("COMMON"));
    setValue(QStringLiteral("LOG_FILE_NAME"), logFileName);
    setValue(QStringLiteral("LANGUAGE"), language);
    endGroup();

    beginGroup(QStringLiteral("DEVICE"));
    setValue(QStringLiteral("WORK_MODE"), device.workMode);
    setValue(QStringLiteral("DEVICE_ID"), device.deviceId);
    // Creates the key file if there is no usable one yet.
    const QByteArray sealed = CPasswordProtector(keyFileName()).protect(device.password);
    if (sealed.isEmpty()) {
        // Never fall back to clear text: without a key the password is not kept.
        qWarning() << "The device password cannot be protected; it is not stored";
        // Also drops a value stored earlier, so the next read takes the default password.
        remove(QStringLiteral("PASS"));
    } else {
        // Must stay a QByteArray: stored as a string it would be read back as a clear password.
        setValue(QStringLiteral("PASS"), sealed);
    }
    endGroup();

    beginGroup(QStringLiteral("CONFIG_SERVER"));
    setValue(QStringLiteral("HOST"), server.host);
    setValue(QStringLiteral("PORT"), server.port);
    endGroup();
}
