/*
 * Checks which files a firmware image loader accepts, and how it cuts an accepted file into
 * blocks. imageBytes makes the content and write puts it into a temporary folder that the tests
 * share, so two tests using one file name would overwrite each other's file. An image is used in a
 * fixed order: load, then setBlockSize, then nextBlock until it returns nothing. pos is followed
 * along the way as the offset of the next block.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

#include "controller/CFirmwareImage.h"

namespace {

// An image of size bytes whose bytes count up from 0, with the magic first
// when the size leaves room for it.
QByteArray imageBytes(int size, const QByteArray &magic = QByteArrayLiteral("KDFW"))
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i & 0xFF);
    // Both the replaced length and the magic are cut to size, so the result keeps exactly size
    // bytes. A size of 0 stays empty, and 19 gives the 4 magic bytes followed by the values 4 to
    // 18.
    bytes.replace(0, qMin(size, magic.size()), magic.left(size));
    return bytes;
}

} // namespace

class tst_CFirmwareImage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    // Returns the full path, or an empty string if the file can't be opened or fully accepted by
    // write. An existing file of that name is truncated first, which reloadStartsAgainAtTheTop
    // relies on. The file is closed on return, so the image reads complete content.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return file.fileName();
    }

private slots:
    void loadChecksTheFile_data()
    {
        // The kind chooses how the test builds its file and is also the file's name. The results
        // travel as int, so the column needs no metatype for the enum.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");

        QTest::addRow("19 bytes") << "19" << int(CFirmwareImage::LOAD_TOO_SHORT);
        QTest::addRow("empty") << "0" << int(CFirmwareImage::LOAD_TOO_SHORT);
        QTest::addRow("20 bytes with the magic") << "20" << int(CFirmwareImage::LOAD_OK);
        QTest::addRow("wrong magic") << "wrong" << int(CFirmwareImage::LOAD_NO_MAGIC);
        QTest::addRow("magic in lower case") << "lower" << int(CFirmwareImage::LOAD_NO_MAGIC);
        QTest::addRow("missing file") << "missing" << int(CFirmwareImage::LOAD_CANNOT_OPEN);
        QTest::addRow("a folder") << "folder" << int(CFirmwareImage::LOAD_REFUSED);
        QTest::addRow("a pipe") << "fifo" << int(CFirmwareImage::LOAD_REFUSED);
        QTest::addRow("above the bound") << "huge" << int(CFirmwareImage::LOAD_REFUSED);
        QTest::addRow("at the bound") << "bound" << int(CFirmwareImage::LOAD_OK);
    }

    void loadChecksTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, result);

        // The kind "missing" matches no branch below, so its path names a file that was never
        // made.
        QString path = dir.filePath(kind);
        if (kind == QLatin1String("19") || kind == QLatin1String("0") || kind == QLatin1String("20"))
            path = write(kind, imageBytes(kind.toInt()));
        else if (kind == QLatin1String("wrong"))
            path = write(kind, imageBytes(100, "KDFX"));
        else if (kind == QLatin1String("lower"))
            path = write(kind, imageBytes(100, "kdfw"));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(kind));
        else if (kind == QLatin1String("fifo"))
            // Opening a pipe would wait for a writer that never comes.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("huge") || kind == QLatin1String("bound")) {
            // Four magic bytes are written and resize stretches the file, so no buffer of that
            // size is needed. The bound itself is accepted, one byte more is refused. The file
            // closes with this block, before load opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("KDFW"));
            QVERIFY(file.resize(CFirmwareImage::kMaxFileSize + (kind == QLatin1String("huge") ? 1 : 0)));
        }
        QVERIFY(!path.isEmpty());

        CFirmwareImage image(path);
        QCOMPARE(image.load(), result);
        if (result == CFirmwareImage::LOAD_OK)
            QCOMPARE(image.pos(), 0u);
        else if (result == CFirmwareImage::LOAD_REFUSED)
            QCOMPARE(image.size(), 0u);
    }

    void blocksCoverTheWholeFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<QList<int>>("lengths");

        // 3 * 256 = 768, which leaves 232 bytes for the last block.
        QTest::addRow("1000 by 256") << 1000 << 256 << QList<int>{256, 256, 256, 232};
        QTest::addRow("1024 by 256") << 1024 << 256 << QList<int>{256, 256, 256, 256};
        QTest::addRow("20 by 256") << 20 << 256 << QList<int>{20};
        QTest::addRow("21 by 20") << 21 << 20 << QList<int>{20, 1};
    }

    void blocksCoverTheWholeFile()
    {
        QFETCH(int, size);
        QFETCH(int, blockSize);
        QFETCH(QList<int>, lengths);

        const QByteArray bytes = imageBytes(size);
        CFirmwareImage image(write(QStringLiteral("image.kdbin"), bytes));
        QCOMPARE(image.load(), int(CFirmwareImage::LOAD_OK));
        image.setBlockSize(quint16(blockSize));
        QByteArray joined;
        for (int length : lengths) {
            QCOMPARE(image.pos(), quint32(joined.size()));
            const QByteArray block = image.nextBlock();
            QCOMPARE(block.size(), length);
            joined += block;
        }
        QCOMPARE(joined, bytes);
        QCOMPARE(image.pos(), quint32(size));
        // Reading past the end gives an empty block and leaves the position at the file size, so
        // repeated calls do no harm.
        QVERIFY(image.nextBlock().isEmpty());
        QCOMPARE(image.pos(), quint32(size));
    }

    void reloadStartsAgainAtTheTop()
    {
        const QString path = write(QStringLiteral("again.kdbin"), imageBytes(300));
        CFirmwareImage image(path);
        QCOMPARE(image.load(), 0);
        image.setBlockSize(100);
        image.nextBlock();
        image.nextBlock();
        QCOMPARE(image.pos(), 200u);
        // Replaces the file behind the same image with one of 50 bytes. The old position of 200
        // would lie past its end, so load has to reset the position and take the new size.
        write(QStringLiteral("again.kdbin"), imageBytes(50));
        QCOMPARE(image.load(), 0);
        QCOMPARE(image.pos(), 0u);
        QCOMPARE(image.size(), 50u);
        QCOMPARE(image.nextBlock(), imageBytes(50));
    }
};

QTEST_MAIN(tst_CFirmwareImage)
#include "tst_CFirmwareImage.moc"
