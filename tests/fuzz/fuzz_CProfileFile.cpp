// Profile files, as a user may pick any file. Input: the file's bytes.
//
// What must hold: the check gives the same verdict on the bytes and on the
// file; a file it lets through is read by QSettings without harm, and every
// value comes back as text, never as a value of another type.

#include <QDir>
#include <QFile>
#include <QVariant>

#include "FuzzSupport.h"
#include "controller/CProfileFileCheck.h"
#include "controller/CProfileSettings.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzSetUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(CProfileFileCheck::kMaxBytes) + 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // A name of its own for every input: QSettings keeps what it read of a
    // file and trusts it while size and time stamp stay the same.
    static quint64 n = 0;
    const QString name = fuzzScratchPath(QStringLiteral("p%1.brennix").arg(++n));
    {
        QFile file(name);
        fuzzCheck(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "the input is written");
    }

    const CProfileFileCheck::EResult verdict = CProfileFileCheck::checkBytes(bytes);
    fuzzCheck(CProfileFileCheck::checkFile(name) == verdict, "the same verdict on the file as on its bytes");
    if (verdict == CProfileFileCheck::FILE_OK) {
        CProfileSettings profile(name);
        profile.readsCleanly();
        for (const QString &key : profile.allKeys()) {
            // Some keys QSettings lists cannot be looked up again: an empty
            // one (a line "=x") or one with "//" in it, which a look-up
            // folds to "/". They hold no value to judge.
            if (key.isEmpty() || !profile.contains(key))
                continue;
            const QVariant value = profile.value(key);
            fuzzCheck(value.type() == QVariant::String || value.type() == QVariant::StringList,
                      "a value let through reads as text");
            profile.text(key);
        }
    } else {
        fuzzCheck(!CProfileSettings(name).readsCleanly(), "a refused file does not read cleanly");
    }
    QFile::remove(name);
    return 0;
}
