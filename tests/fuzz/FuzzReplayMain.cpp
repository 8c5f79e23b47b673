// Runs a fuzz target over files, for builds without libFuzzer: every file
// named, and every file below every folder named, once each, in name order.
// A target that finds a rule broken ends the process itself. A folder with
// no file in it fails the run: a corpus that was never written would
// otherwise replay as a pass next to the other inputs.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

#include "FuzzSupport.h"

int main(int argc, char **argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            QStringList inFolder;
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                inFolder << it.next();
            if (inFolder.isEmpty()) {
                std::fprintf(stderr, "no input in %s\n", qPrintable(path));
                return 2;
            }
            inFolder.sort();
            files << inFolder;
        } else {
            files << path;
        }
    }
    LLVMFuzzerInitialize(&argc, &argv);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no input to replay\n");
        return 2;
    }
    for (const QString &name : qAsConst(files)) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 2;
        }
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    std::printf("replayed %d inputs\n", int(files.size()));
    return 0;
}
