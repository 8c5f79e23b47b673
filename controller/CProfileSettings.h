#pragma once

#include <QMap>
#include <QSettings>
#include <QString>

// A profile file: INI, every setting command a key of the "General" section,
// its parameters joined by "," as the value. Written when it is destroyed or
// synced.
class CProfileSettings : public QSettings
{
public:
    explicit CProfileSettings(const QString &fileName);

    // The value of key as one text. An unquoted comma in a hand-written file
    // makes QSettings read a list, whose own text would be empty: the parts
    // are joined back with ",".
    QString text(const QString &key) const;

    // Whether QSettings understood the file. It reads the file only when
    // first asked for a key, and only then reports a malformed one. A file
    // that CProfileFileCheck refuses is not read at all.
    bool readsCleanly() const;

    // Makes fileName a profile of exactly values: keys of an older profile
    // there are dropped, and a file that is not a profile is removed first.
    // False when the file could not be written.
    static bool write(const QString &fileName, const QMap<QString, QString> &values);
};
