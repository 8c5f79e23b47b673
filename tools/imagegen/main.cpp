/*
 * Writes each picture of the set as a PNG under the given folder, ending with a non-zero code at
 * the first failure.
 */
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

#include "CImageSet.h"

int main(int argc, char *argv[])
{
    // Must come before the application object, which loads its platform plugin on construction;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: imagegen <images folder> <font file>...\n");
        return 2;
    }
    const QDir out(args.at(1));
    CImageSet set(args.mid(2));
    if (!set.unreadableFonts().isEmpty()) {
        std::fprintf(stderr, "cannot read the font %s\n", qPrintable(set.unreadableFonts().join(", ")));
        return 1;
    }
    for (const CImageSet::SPicture &picture : CImageSet::pictures()) {
        const QString file = out.filePath(picture.path);
        // save() does not create missing folders.
        QDir().mkpath(QFileInfo(file).path());
        // An empty image fails to save too.
        if (!set.draw(picture.path).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
