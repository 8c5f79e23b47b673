#pragma once

#include <QByteArray>
#include <QString>

// Looks at a profile file before QSettings reads it. QSettings turns an INI
// value that starts with a type marker ("@Variant(", "@ByteArray(",
// "@Rect(", ...) into a value of that type, and decoding a crafted one ends
// the program: a string list of impossible length throws std::bad_alloc from
// deep inside QSettings. Profiles come from anywhere (mail, forums), and the
// tool never writes such a value: QSettings writes a text that starts with
// "@" as "@@". So a file that holds one, or that is far larger than any
// profile, is refused before QSettings sees it.
class CProfileFileCheck
{
public:
    enum EResult {
        FILE_OK = 0,          // QSettings may read it (also: no such file)
        FILE_UNREADABLE = 1,  // it exists but cannot be opened
        FILE_TOO_LARGE = 2,
        FILE_TYPE_MARKER = 3,
    };

    // A profile is about a kilobyte; this leaves room for any hand-made one.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    static EResult checkFile(const QString &fileName);
    static EResult checkBytes(const QByteArray &data);
};
