#include "controller/CProfileSettings.h"

#include "controller/CProfileFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

namespace {

// False when fileName holds something that is not a profile and cannot be
// removed. QSettings keeps the first error it meets, so the format error of
// reading such a file would hide a failed write of the new profile.
bool removeIfNotAProfile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    if (CProfileSettings(fileName).readsCleanly())
        return true;
    return QFile::remove(fileName);
}

} // namespace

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

bool CProfileSettings::write(const QString &fileName, const QMap<QString, QString> &values)
{
    if (!removeIfNotAProfile(fileName))
        return false;
    CProfileSettings profile(fileName);
    // Keys of the old file that these values lack would otherwise come back
    // with the next load.
    profile.clear();
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        profile.setValue(value.key(), value.value());
    profile.sync();
    return profile.status() == QSettings::NoError;
}
