#include "controller/CProfileSettings.h"

#include "controller/CProfileFileCheck.h"

#include <QStringList>
#include <QVariant>

CProfileSettings::CProfileSettings(const QString &fileName)
    : QSettings(fileName, QSettings::IniFormat)
{
}

QString CProfileSettings::text(const QString &key) const
{
    const QVariant stored = value(key);
    if (stored.type() == QVariant::StringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

bool CProfileSettings::readsCleanly() const
{
    // A crafted value can end the program inside childKeys.
    if (CProfileFileCheck::checkFile(fileName()) != CProfileFileCheck::FILE_OK)
        return false;
    childKeys();   // reads the file if nothing has yet
    return status() == QSettings::NoError;
}
