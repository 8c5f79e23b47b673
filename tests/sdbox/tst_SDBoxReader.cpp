/*
 * Checks how a ring of 512-byte record sectors is read, from the checksum and position arithmetic
 * up to search and iteration. Helpers build an image file sector by sector; a reader then opens
 * it, has to find the newest and oldest positions, walk between them and refuse sectors that do
 * not fit. A position is a 32-bit word whose low 22 bits select the sector, so words 5 and
 * 0x400005 share sector 5 and the larger one is newer. A reader must open an image successfully
 * before it hands out iterators. Tests that need an image build their own in a shared temporary
 * directory.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "CSdBoxImage.h"
#include "sdbox/SDBoxCrc16.h"
#include "sdbox/SDBoxReader.h"

using SDBox::Position;
using SDBox::Reader;
using SDBox::SectorRecord;

namespace {

using WordList = QVector<quint32>;
using Placement = QPair<qint64, quint32>;   // sector index, record word
using PlacementList = QVector<Placement>;
using IndexList = QVector<qint64>;

// At 512 bytes a sector a full ring is a 2 GiB file; it stays cheap to build where the file system
// supports holes, since a test writes only a few sectors.
constexpr qint64 kRing = CSdBoxImage::kRingSectors;

// Both ends are included: range(6, 9) gives 6, 7, 8, 9, and a first above last gives an empty
// list. last must stay below 0xFFFFFFFF, because w would wrap to 0 there and the loop would not
// end.
WordList range(quint32 first, quint32 last)
{
    WordList words;
    for (quint32 w = first; w <= last; ++w)
        words << w;
    return words;
}

// The payload is derived from the word, so comparing payloads shows which record was read and not
// just that some record was.
QByteArray payloadOf(quint32 word)
{
    return CPayloadBuilder().time(word).bytes();
}

// An image of fileSectors sectors (holes unless written): each word in its
// own sector, placed records at the given sectors, corrupt sectors (a record
// whose CRC is off by one) at the given indices.
bool buildImage(const QString &path, qint64 fileSectors, const WordList &words,
                const PlacementList &placed = {}, const IndexList &corrupt = {})
{
    CSdBoxImage image(path);
    if (!image.create(fileSectors))
        return false;
    for (quint32 word : words)
        if (!image.putRecord(word, payloadOf(word)))
            return false;
    for (const Placement &p : placed)
        if (!image.put(p.first, CSdBoxImage::sector(p.second, payloadOf(p.second))))
            return false;
    for (qint64 index : corrupt) {
        // The record carries its own sector index as its word, so the position check would accept
        // it and the checksum is the only thing wrong with it.
        QByteArray bytes = CSdBoxImage::sector(quint32(index), payloadOf(quint32(index)));
        // The checksum follows the 10 header bytes and the payload, so this index is its first
        // byte; flipping one bit there leaves the length and the payload intact.
        bytes[10 + payloadOf(quint32(index)).size()] = char(bytes[10 + payloadOf(quint32(index)).size()] ^ 1);
        if (!image.put(index, bytes))
            return false;
    }
    return true;
}

} // namespace

class tst_SDBoxReader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;

    // The counter gives each call a new name, so data rows of the same test do not open an image
    // left by an earlier row.
    QString newPath() { return m_dir.filePath(QStringLiteral("image%1.BB1").arg(++m_files)); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Qt Test runs this before each test function and each data row, so a QDEBUG set by one test
    // or by the caller's environment does not reach the next.
    void init() { qunsetenv("QDEBUG"); }

    void crcMatchesCatalogueAndBitwiseForm()
    {
        // 0xBB3D is the published check value of CRC-16/ARC for these nine digits, which ties the
        // function to the standard and not merely to the test helper.
        const QByteArray check("123456789");
        QCOMPARE(SDBox::crc16Arc(reinterpret_cast<const uchar *>(check.constData()), check.size()),
                 quint16(0xBB3D));
        QByteArray data;
        // The comparison comes before the append, so lengths 0 to 599 are covered, the empty input
        // included. The factor 37 is odd, so any 256 bytes in a row take every byte value once.
        for (int i = 0; i < 600; ++i) {
            QCOMPARE(SDBox::crc16Arc(reinterpret_cast<const uchar *>(data.constData()), data.size()),
                     CSdBoxImage::crc16(data));
            data.append(char((i * 37 + 11) & 0xFF));
        }
    }

    void positionRules()
    {
        Position p;
        QVERIFY(p.isInvalid());
        p.setWord(0x400005);
        QVERIFY(!p.isInvalid());
        // 0x400005 & 0x3FFFFF is 5: the index drops the bits that count passes over the ring.
        QCOMPARE(p.index(), 5);
        QVERIFY(!(p > Position(0x400005)));   // an equal word is not greater
        QVERIFY(p == Position(0x400005));
        QVERIFY(Position(0x80000000u) > Position(0x7FFFFFFFu));   // unsigned, not signed
        // The word after 0xFFFFFFFE is the reserved invalid word 0xFFFFFFFF. Incrementing does not
        // step over it, so a position can become invalid by counting and then valid again at 0.
        Position last(0xFFFFFFFEu);
        ++last;
        QVERIFY(last.isInvalid());
        ++last;
        QCOMPARE(last.word(), 0u);   // modulo 2^32
        p.invalidate();
        QVERIFY(p.isInvalid());
    }

    void sectorParse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("word");
        QTest::addColumn<QByteArray>("payload");

        const QByteArray five("\x02\x04\x06\x08\x0A", 5);
        // With 5 payload bytes the header fills bytes 0 to 9, the payload 10 to 14 and the
        // checksum 15 and 16. The record therefore needs 17 bytes, which is where the cuts below
        // are placed.
        const QByteArray full = CSdBoxImage::sector(0x400007, five);
        QTest::addRow("valid") << full << true << 0x400007u << five;
        QTest::addRow("cut just after the CRC") << full.left(17) << true << 0x400007u << five;
        QTest::addRow("CRC cut in half") << full.left(16) << false << 0u << QByteArray();
        QTest::addRow("nine bytes") << full.left(9) << false << 0u << QByteArray();
        QTest::addRow("nothing read") << QByteArray() << false << 0u << QByteArray();
        QByteArray magic = full;
        magic[0] = char(0xAE);
        QTest::addRow("wrong magic") << magic << false << 0u << QByteArray();
        QByteArray crc = full;
        // Byte 16 is the second checksum byte, so a parser comparing only the first half would
        // wrongly accept this row.
        crc[16] = char(crc[16] ^ 0x80);
        QTest::addRow("wrong CRC") << crc << false << 0u << QByteArray();
        QByteArray covered = full;
        covered[8] = char(covered[8] ^ 1);   // the bytes no field uses are still covered
        QTest::addRow("unused header bytes changed") << covered << false << 0u << QByteArray();
        QTest::addRow("length 0") << CSdBoxImage::sector(1, QByteArray()) << false << 0u << QByteArray();
        const QByteArray max(500, '\x44');
        // 500 is the largest payload that fits: 10 + 500 + 2 is exactly 512. One more byte would
        // push the end of the checksum out of the sector.
        const QByteArray at500 = CSdBoxImage::sector(2, max);
        QTest::addRow("length 500, CRC at 510") << at500 << true << 2u << max;
        QTest::addRow("length 501") << CSdBoxImage::sector(3, QByteArray(501, '\x44')) << false << 0u
                                    << QByteArray();
        // The length field is set apart from the real payload here. Such a length has to be
        // refused before it is used to locate the checksum, which would otherwise be looked up
        // outside the sector.
        QTest::addRow("length 512") << CSdBoxImage::sector(3, QByteArray(), 512) << false << 0u << QByteArray();
        QTest::addRow("length 65535") << CSdBoxImage::sector(3, QByteArray(), 0xFFFF) << false << 0u
                                      << QByteArray();
    }

    void sectorParse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(quint32, word);
        QFETCH(QByteArray, payload);

        SectorRecord record;
        QCOMPARE(record.parse(bytes), valid);
        if (valid) {
            QCOMPARE(record.word().word(), word);
            QCOMPARE(record.payload(), payload);
        } else {
            // The record was new before the parse, so after a failure it still has to hold the
            // invalid word and no payload.
            QVERIFY(record.word().isInvalid());
            QVERIFY(record.payload().isEmpty());
        }
    }

    void parseNeverLooksPastTheBytesRead()
    {
        // The whole sector lies in memory; only the first size bytes count.
        const QByteArray payload("\x0A\x00\x01\x02\x03\x04", 6);
        const QByteArray full = CSdBoxImage::sector(3, payload);
        const auto *bytes = reinterpret_cast<const uchar *>(full.constData());
        // The smallest accepted size is 18, header plus 6 payload bytes plus checksum. At 17 the
        // missing byte is present in memory, so reading beyond size would show up as an unexpected
        // success.
        for (int size = 0; size <= 512; ++size) {
            SDBox::SectorView view;
            QCOMPARE(SectorRecord::parseView(bytes, size, view), size >= 10 + 6 + 2);
        }
    }

    void failedParseKeepsTheRecord()
    {
        SectorRecord record;
        QVERIFY(record.parse(CSdBoxImage::sector(9, QByteArray("\x0A\x00\x01\x02\x03\x04", 6))));
        // A sector of zeros fails to parse, and the fields set by the earlier parse must survive
        // it. Callers therefore have to go by the return value, not by the record's contents.
        QVERIFY(!record.parse(QByteArray(512, '\0')));
        QCOMPARE(record.word().word(), 9u);
        QCOMPARE(record.payload(), QByteArray("\x0A\x00\x01\x02\x03\x04", 6));
    }

    void readSectorChecksTheIndex()
    {
        const QString path = newPath();
        // Sector 5 receives a well-formed record with word 9, whose own place is sector 9. Sector
        // 3 stays a hole.
        QVERIFY(buildImage(path, 16, {0, 1}, {{5, 9u}}));
        Reader reader;
        QVERIFY(reader.open(path));
        SectorRecord record;
        QVERIFY(reader.readSector(1, record));
        QCOMPARE(record.word().word(), 1u);
        // False covers two cases: nothing could be parsed, or a record was parsed whose word maps
        // to another sector. In the second case the record is filled all the same.
        QVERIFY(!reader.readSector(5, record));
        QCOMPARE(record.word().word(), 9u);   // parsed, but not where it belongs
        QCOMPARE(record.payload(), payloadOf(9));
        SectorRecord empty;
        QVERIFY(!reader.readSector(3, empty));
        QVERIFY(empty.word().isInvalid());
        QVERIFY(!reader.readSector(100, empty));   // past the end of the file
    }

    // The start follows from the latest word: 0 while the latest is below 0x400000, otherwise
    // latest - 0x3FFFFF. For 0x400005 that is 6, since sectors 0 to 5 already hold newer records
    // than words 0 to 5.
    void latestAndStart_data()
    {
        QTest::addColumn<qint64>("fileSectors");
        QTest::addColumn<WordList>("words");
        QTest::addColumn<PlacementList>("placed");
        QTest::addColumn<IndexList>("corrupt");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<quint32>("latest");
        QTest::addColumn<quint32>("start");

        QTest::addRow("single record 0") << kRing << WordList{0} << PlacementList() << IndexList() << true
                                         << 0u << 0u;
        QTest::addRow("records 0-9") << kRing << range(0, 9) << PlacementList() << IndexList() << true << 9u
                                     << 0u;
        // The file ends after sector 9, so a probe beyond it must count as finding no record and
        // not as an error that stops the open.
        QTest::addRow("records 0-9, probes past the end of the file")
            << qint64(10) << range(0, 9) << PlacementList() << IndexList() << true << 9u << 0u;
        // Sector 0x40000 holds a valid record of the previous pass. Its word is smaller than
        // 0x400000 in sector 0, so the search must not move on to it.
        QTest::addRow("wrapped ring, newest 0x400005 in sector 5")
            << kRing << (range(0x400000, 0x400005) + range(6, 9) + range(0x3FFFFE, 0x3FFFFF))
            << PlacementList{{0x40000, 0x40000u}} << IndexList() << true << 0x400005u << 6u;
        // Every probe of the search on a full ring, all of the second pass.
        WordList lastSector;
        // These are the coarsest probes, 16 sectors spaced 0x40000 apart. OR-ing in 0x400000 makes
        // each word belong to the second pass without changing its sector.
        for (quint32 k = 0; k < 16; ++k)
            lastSector << (0x400000u | (k * 0x40000u));
        const QPair<quint32, quint32> levels[] = {{0x3C0000u, 0x4000u}, {0x3FC000u, 0x400u},
                                                  {0x3FFC00u, 0x40u}, {0x3FFFC0u, 4u}};
        // Each level starts at the last probe of the level before and divides the step by 16:
        // 0x3C0000 + 15 * 0x4000 is 0x3FC000, the base of the next. k starts at 1 because the base
        // sector is already written.
        for (const auto &level : levels)
            for (quint32 k = 1; k < 16; ++k)
                lastSector << (0x400000u | (level.first + k * level.second));
        // The last probe with step 4 is sector 0x3FFFFC, so these three words fill the single
        // steps up to sector 0x3FFFFF.
        lastSector << range(0x7FFFFD, 0x7FFFFF);
        QTest::addRow("newest in the last sector")
            << kRing << lastSector << PlacementList() << IndexList() << true << 0x7FFFFFu << 0x400000u;
        // Without the final word the latest is 0x7FFFFE and the start 0x3FFFFF. That sector is a
        // hole in this image, so the start is calculated and not checked for a record.
        lastSector.removeAll(0x7FFFFFu);
        QTest::addRow("newest one before the last sector")
            << kRing << lastSector << PlacementList() << IndexList() << true << 0x7FFFFEu << 0x3FFFFFu;
        // Sector 0 has to hold a good record for the open to succeed; the good records after it do
        // not make up for it.
        QTest::addRow("sector 0 invalid, sector 1 valid")
            << kRing << range(1, 9) << PlacementList() << IndexList{0} << false << 0u << 0u;
        QTest::addRow("sector 0 a hole") << kRing << range(1, 9) << PlacementList() << IndexList() << false
                                         << 0u << 0u;
        // Sector 64 is itself a probe, at step 0x40. As it yields no record the search stays below
        // it and ends at 63, although 65 to 100 are good.
        WordList gap = range(0, 100);
        gap.removeAll(64);
        QTest::addRow("a gap at 64 hides later records")
            << kRing << gap << PlacementList() << IndexList{64} << true << 63u << 0u;
        // Word 0x500000 belongs in sector 0x100000, not 0x40000. It is larger than all the others,
        // so accepting it without the index check would make it the latest.
        QTest::addRow("a newer word at the wrong index")
            << kRing << range(0, 9) << PlacementList{{0x40000, 0x500000u}} << IndexList() << true << 9u << 0u;
        // As signed numbers 0x80000000 is negative and 0x7FC40000, in probe sector 0x40000, would
        // win. Unsigned, sectors 0 and 1 hold the newest words.
        QTest::addRow("comparison is unsigned")
            << kRing << WordList{0x80000000u, 0x80000001u, 0x7FC00002u, 0x7FC40000u} << PlacementList()
            << IndexList() << true << 0x80000001u << 0x7FC00002u;
        // Word 0x400000 has just replaced word 0 in sector 0, so the oldest word left is 1.
        QTest::addRow("first pass just complete")
            << kRing << WordList{0x400000, 0x3FFFFF} << PlacementList() << IndexList() << true << 0x400000u
            << 1u;
        QTest::addRow("all holes") << kRing << WordList() << PlacementList() << IndexList() << false << 0u << 0u;
        QTest::addRow("empty file") << qint64(0) << WordList() << PlacementList() << IndexList() << false << 0u
                                    << 0u;
    }

    void latestAndStart()
    {
        QFETCH(qint64, fileSectors);
        QFETCH(WordList, words);
        QFETCH(PlacementList, placed);
        QFETCH(IndexList, corrupt);
        QFETCH(bool, opens);
        QFETCH(quint32, latest);
        QFETCH(quint32, start);

        const QString path = newPath();
        QVERIFY(buildImage(path, fileSectors, words, placed, corrupt));
        Reader reader;
        QCOMPARE(reader.open(path), opens);
        if (!opens) {
            // A failed open must not leave a position from a partly finished search.
            QVERIFY(reader.latest().isInvalid());
            QVERIFY(reader.start().isInvalid());
            return;
        }
        QCOMPARE(reader.latest().word(), latest);
        QCOMPARE(reader.start().word(), start);
        QCOMPARE(reader.begin().position().word(), start);
        // The end iterator stands on the latest record and not after it, which is why a walk from
        // begin to end leaves out the newest record.
        QCOMPARE(reader.end().position().word(), latest);
        QCOMPARE(QFileInfo(path).size(), fileSectors * 512);   // the reader never writes
    }

    void missingFileDoesNotOpen()
    {
        Reader reader;
        QVERIFY(!reader.open(m_dir.filePath(QStringLiteral("absent.BB1"))));
        QVERIFY(reader.latest().isInvalid());
    }

    void iterationVisitsStartToBeforeLatest()
    {
        const QString path = newPath();
        QVERIFY(buildImage(path, kRing, range(0, 9)));
        Reader reader;
        QVERIFY(reader.open(path));
        WordList seen;
        // The iterator advances on positions and reads when dereferenced, so each step reads its
        // sector once and keeps the record.
        for (Reader::Iterator it = reader.begin(); it != reader.end(); ++it) {
            const SectorRecord record = *it;
            seen << record.word().word();
            QCOMPARE(record.payload(), payloadOf(record.word().word()));
        }
        QCOMPARE(seen, range(0, 8));
    }

    void singleRecordVisitsNothing()
    {
        const QString path = newPath();
        QVERIFY(buildImage(path, 1, {0}));
        Reader reader;
        QVERIFY(reader.open(path));
        // Start and latest are both word 0, so the range is empty even though the image holds one
        // good record.
        QVERIFY(!(reader.begin() != reader.end()));
    }

    void iterationCrossesTheSeam()
    {
        const QString path = newPath();
        QVERIFY(buildImage(path, kRing, range(0x400000, 0x400005) + range(6, 9) + range(0x3FFFFE, 0x3FFFFF)));
        Reader reader;
        QVERIFY(reader.open(path));
        Reader::Iterator it = reader.begin();
        QCOMPARE((*it).word().word(), 6u);
        // These 4,194,296 steps cross sectors that are holes. Nothing is dereferenced on the way,
        // and advancing must work without a readable record.
        for (int i = 6; i < 0x3FFFFE; ++i)
            ++it;
        WordList seen;
        // The word keeps counting across the seam: 0x3FFFFF is followed by 0x400000, whose sector
        // is 0, and not by word 0.
        for (; it != reader.end(); ++it)
            seen << (*it).word().word();
        QCOMPARE(seen, range(0x3FFFFE, 0x3FFFFF) + range(0x400000, 0x400004));
    }

    void dereferencingABadSector()
    {
        const QString path = newPath();
        WordList words = range(0, 9);
        words.removeAll(5);
        words.removeAll(3);
        // Sector 3 gets a good record with word 7, and sector 5 one with a wrong checksum. Neither
        // stops the search from reaching word 9.
        QVERIFY(buildImage(path, 16, words, {{3, 7u}}, {5}));
        Reader reader;
        QVERIFY(reader.open(path));
        QCOMPARE(reader.latest().word(), 9u);
        QMap<quint32, quint32> found;   // position -> word read there
        for (Reader::Iterator it = reader.begin(); it != reader.end(); ++it)
            found.insert(it.position().word(), (*it).word().word());
        // Both bad positions are still visited, so a caller tells them apart by comparing the
        // record's word with the position: 7 at position 3, the invalid word at position 5.
        QCOMPARE(found.value(3), 7u);                      // wrong index: the parsed word
        QCOMPARE(found.value(5), Position::kInvalidWord);   // failed parse: no word
        QCOMPARE(found.value(4), 4u);
        QCOMPARE(found.size(), 9);
    }

    void recordsBeforeOpenThrowNotInit()
    {
        Reader never;
        QVERIFY_EXCEPTION_THROWN(never.begin(), SDBox::NotInit);
        QVERIFY_EXCEPTION_THROWN(never.end(), SDBox::NotInit);

        const QString path = newPath();
        // The only record is the corrupt one in sector 0, so the file exists and can be read but
        // the open still fails.
        QVERIFY(buildImage(path, 4, {}, {}, {0}));
        Reader failed;
        QVERIFY(!failed.open(path));
        // Catching by the standard base class shows that generic handlers receive this exception
        // too, and lets the message be compared.
        try {
            failed.begin();
            QFAIL("begin() on a failed open must throw");
        } catch (const std::exception &error) {
            QCOMPARE(QByteArray(error.what()), QByteArray("SDBox is not init!"));
        }
    }

    void readSectorsStopsAtTheEnd()
    {
        const QString path = newPath();
        QVERIFY(buildImage(path, 3, {0, 1, 2}));
        Reader reader;
        QVERIFY(reader.open(path));
        QByteArray buffer(4 * 512, '\x77');
        // The result counts bytes, not sectors. Four sectors are asked for from sector 1 of 3, so
        // only sectors 1 and 2 arrive, 1024 bytes.
        QCOMPARE(reader.readSectors(1, 4, buffer.data()), qint64(2 * 512));
        QCOMPARE(buffer.left(512), CSdBoxImage::sector(1, payloadOf(1)));
        QCOMPARE(reader.readSectors(3, 4, buffer.data()), qint64(0));
        QCOMPARE(reader.readSectors(1000, 1, buffer.data()), qint64(0));
        QCOMPARE(reader.sectorsInFile(), qint64(3));
    }

    // Files that report a size of 0 yet hold data: the ring's sectors are
    // read, not taken as lying past an end.
    void fileWithoutASizeIsReadWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("firstIndex");
        // The index 0x3FFFFE asks for the last two sectors of the ring, which an end derived from
        // the reported size of 0 would rule out.
        QTest::addRow("a device of zeros") << QStringLiteral("/dev/zero") << 0x3FFFFE;
        QTest::addRow("a system file") << QStringLiteral("/proc/self/cmdline") << 0;
    }

    void fileWithoutASizeIsReadWhole()
    {
        QFETCH(QString, path);
        QFETCH(int, firstIndex);
        // Systems without these files, or where they report a size, cannot show this case, so the
        // row is skipped there and not failed.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly) || probe.size() != 0 || probe.read(1).size() != 1)
            QSKIP("no such file reporting no size here");
        Reader reader;
        QVERIFY(!reader.open(path));   // no record in there
        // With no size to go by, the ring's full length serves as the limit. The failed open still
        // leaves the file available for raw sector reads.
        QCOMPARE(reader.sectorsInFile(), kRing);
        QByteArray buffer(2 * 512, '\x77');
        // The second file may be shorter than one sector, so any positive count is accepted. The
        // 0x77 filling shows that bytes really arrived, even when they are zeros.
        QVERIFY(reader.readSectors(firstIndex, 2, buffer.data()) > 0);
        QVERIFY(buffer != QByteArray(2 * 512, '\x77'));
    }

    void debugLinesWhenAsked()
    {
        const QString path = newPath();
        QVERIFY(buildImage(path, 1, {0}));
        qputenv("QDEBUG", "1");
        // Qt Test fails the test if an announced message does not appear. The text has to match
        // exactly, including the two spaces before the quoted path.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Start open file:  \"%1\"").arg(path)));
        QTest::ignoreMessage(QtDebugMsg, "Start search the latest position");
        Reader reader;
        QVERIFY(reader.open(path));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_GUILESS_MAIN(tst_SDBoxReader)
#include "tst_SDBoxReader.moc"
