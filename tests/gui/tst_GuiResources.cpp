#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QRawFont>
#include <QtTest>

#include <algorithm>

#include "CImageSet.h"

namespace {

const QString kFont = QStringLiteral(":/fonts/Gui/Qml/Fonts/DejaVuSans.ttf");

// Qt's raster engine picks its blending code by the processor's vector units,
// and the paths round antialiased edges differently by one level: the same
// drawing differs that much from machine to machine, never more.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                            qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

// The pictures and the font as the window finds them in the resources.
class tst_GuiResources : public QObject
{
    Q_OBJECT

private slots:
    void picturesHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (const CImageSet::SPicture &picture : CImageSet::pictures())
            QTest::newRow(qPrintable(picture.path)) << picture.path << picture.size;
    }

    void picturesHaveTheirSizes()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QImage image(QStringLiteral(":/images/Gui/Qml/Images/") + path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        // A picture that is all transparent would show nothing.
        bool drawn = false;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height() && !drawn; ++y) {
            for (int x = 0; x < argb.width() && !drawn; ++x)
                drawn = qAlpha(argb.pixel(x, y)) > 0;
        }
        QVERIFY(drawn);
    }

    // The committed pictures are the generator's output, not edits by hand.
    void picturesAreTheGeneratorsOutput_data() { picturesHaveTheirSizes_data(); }

    void picturesAreTheGeneratorsOutput()
    {
        QFETCH(QString, path);
        static const CImageSet set(kFont);
        const QImage drawn = set.draw(path);
        const QImage committed =
            QImage(QStringLiteral(":/images/Gui/Qml/Images/") + path).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), committed.size());
        QVERIFY2(largestChannelDifference(drawn, committed) <= 2,
                 qPrintable(path + QStringLiteral(": run tools/imagegen again")));
    }

    void unknownPictureIsNotDrawn()
    {
        const CImageSet set(kFont);
        QVERIFY(set.draw(QStringLiteral("Menu/missing.png")).isNull());
    }

    void fontCarriesCyrillic()
    {
        const int id = QFontDatabase::addApplicationFont(kFont);
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"DejaVu Sans"});
        QFile file(kFont);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRawFont font(file.readAll(), 12);
        QVERIFY(font.isValid());
        for (const QChar c : QStringLiteral("ПодключениеЖЁёъ№Tolvask0123"))
            QVERIFY2(font.supportsCharacter(c), qPrintable(QString(c)));
    }

    // A window file left out of the resources shows only at run time, as an
    // empty page place or a component that is not found.
    void everyWindowFileIsInTheResources()
    {
        const QDir sources(QStringLiteral(QUORVILEN_SOURCE_DIR));
        QStringList missing;
        int seen = 0;
        QDirIterator it(sources.filePath(QStringLiteral("Gui/Qml")),
                        {QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("qmldir")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = sources.relativeFilePath(it.next());
            ++seen;
            if (!QFile::exists(QStringLiteral(":/QML/") + relative))
                missing << relative;
        }
        QVERIFY(seen > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in qml.qrc: ") + missing.join(", ")));
    }

    // The folder's qmldir names its types: a component missing there cannot
    // be used by any page, though its file is in the resources.
    void everyComponentIsInTheModule()
    {
        QFile qmldir(QStringLiteral(":/QML/Gui/Qml/Components/qmldir"));
        QVERIFY(qmldir.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList listed;
        for (const QByteArray &line : qmldir.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() == 3 && !line.startsWith('#'))
                listed << QString::fromUtf8(words.at(2));
        }
        const QStringList files = QDir(QStringLiteral(":/QML/Gui/Qml/Components"))
                                      .entryList({QStringLiteral("*.qml")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QVERIFY2(listed.contains(file), qPrintable(file + QStringLiteral(" is not in Components/qmldir")));
    }

    void fontLicenceTravelsWithIt()
    {
        QFile licence(QStringLiteral(":/fonts/Gui/Qml/Fonts/DejaVuSans-LICENSE.txt"));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        const QByteArray text = licence.readAll();
        QVERIFY(text.contains("Bitstream Vera"));
        QVERIFY(text.contains("Permission is hereby granted"));
    }
};

QTEST_MAIN(tst_GuiResources)
#include "tst_GuiResources.moc"
