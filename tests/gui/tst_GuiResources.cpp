#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>

#include "CImageSet.h"

namespace {

const QString kFontFolder = QStringLiteral(":/fonts/Gui/Qml/Fonts/");
const QString kRegular = kFontFolder + QStringLiteral("PTSans-Regular.ttf");
const QString kBold = kFontFolder + QStringLiteral("PTSans-Bold.ttf");
const QStringList kFaces = {kRegular, kBold};

QString sourcePath(const QString &relative)
{
    return QDir(QStringLiteral(QUORVILEN_SOURCE_DIR)).filePath(relative);
}

QString readSource(const QString &relative)
{
    QFile file(sourcePath(relative));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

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
        static const CImageSet set(kFaces);
        const QImage drawn = set.draw(path);
        const QImage committed =
            QImage(QStringLiteral(":/images/Gui/Qml/Images/") + path).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), committed.size());
        QVERIFY2(largestChannelDifference(drawn, committed) <= 2,
                 qPrintable(path + QStringLiteral(": run tools/imagegen again")));
    }

    void unknownPictureIsNotDrawn()
    {
        const CImageSet set(kFaces);
        QVERIFY(set.draw(QStringLiteral("Menu/missing.png")).isNull());
    }

    // A font file the generator cannot read would leave the logo lettered in
    // whatever font the machine has.
    void unreadableFontIsNamed()
    {
        const QString missing = QStringLiteral(":/fonts/Gui/Qml/Fonts/missing.ttf");
        const CImageSet set({kRegular, missing});
        QCOMPARE(set.unreadableFonts(), QStringList{missing});
        QVERIFY(CImageSet(kFaces).unreadableFonts().isEmpty());
    }

    void fontFacesAreTheFamilysRegularAndBold_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("weight");
        QTest::newRow("regular") << kRegular << int(QFont::Normal);
        QTest::newRow("bold") << kBold << int(QFont::Bold);
    }

    void fontFacesAreTheFamilysRegularAndBold()
    {
        QFETCH(QString, path);
        QFETCH(int, weight);
        const int id = QFontDatabase::addApplicationFont(path);
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"PT Sans"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRawFont font(file.readAll(), 12);
        QVERIFY(font.isValid());
        QCOMPARE(font.weight(), weight);
        QCOMPARE(font.style(), QFont::StyleNormal);
    }

    // Every character that the window's texts and their translation use is
    // drawn in the window's own font rather than one the machine lends.
    void fontFacesCarryEveryCharacterOfTheWindow_data() { fontFacesAreTheFamilysRegularAndBold_data(); }

    void fontFacesCarryEveryCharacterOfTheWindow()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRawFont font(file.readAll(), 12);
        QVERIFY(font.isValid());
        QStringList sources{QStringLiteral("i18n/BrennixConfigEnglish.ts")};
        QDirIterator it(sourcePath(QStringLiteral("Gui/Qml")), {QStringLiteral("*.qml"), QStringLiteral("*.js")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            sources << QDir(QStringLiteral(QUORVILEN_SOURCE_DIR)).relativeFilePath(it.next());
        QVERIFY(sources.size() > 1);
        QSet<QChar> missing;
        for (const QString &source : sources) {
            const QString text = readSource(source);
            QVERIFY2(!text.isEmpty(), qPrintable(source));
            for (const QChar c : text) {
                // The font has no degree Celsius sign (the live state's
                // temperatures): Qt draws that one from a system font.
                if (c.unicode() >= 0x20 && c != QChar(0x2103) && !font.supportsCharacter(c))
                    missing.insert(c);
            }
        }
        QString list;
        for (const QChar c : missing)
            list += QStringLiteral(" U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the font:") + list));
    }

    // The window and the page runner load every face the resources carry, and
    // only those: a face left out would be replaced by the machine's own, a
    // stale name by no font at all.
    void windowLoadsEveryBundledFace_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::newRow("window") << QStringLiteral("Gui/Qml/main.qml");
        QTest::newRow("page runner") << QStringLiteral("tests/gui/pages/PageRunner.qml");
    }

    void windowLoadsEveryBundledFace()
    {
        QFETCH(QString, qml);
        const QString text = readSource(qml);
        QVERIFY(!text.isEmpty());
        QStringList loaded;
        const QRegularExpression url(QStringLiteral("\"qrc(:/fonts/[^\"]+)\""));
        for (auto match = url.globalMatch(text); match.hasNext();)
            loaded << match.next().captured(1);
        QStringList bundled;
        for (const QString &name : QDir(kFontFolder).entryList({QStringLiteral("*.ttf")}, QDir::Files))
            bundled << kFontFolder + name;
        QVERIFY(!bundled.isEmpty());
        loaded.sort();
        bundled.sort();
        QCOMPARE(loaded, bundled);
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

    // The font's licence lets it be bundled only together with its text and
    // the copyright notice.
    void fontLicenceTravelsWithIt()
    {
        QFile licence(kFontFolder + QStringLiteral("PTSans-LICENSE.txt"));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        const QByteArray text = licence.readAll();
        QVERIFY(text.contains("Copyright: 2009, ParaType Ltd."));
        QVERIFY(text.contains("ParaType Ltd grants you the right to use, copy, modify the fonts"));
        QVERIFY(text.contains("You may bundle the font with commercial software"));
    }
};

QTEST_MAIN(tst_GuiResources)
#include "tst_GuiResources.moc"
