/*
 * Runs CSdBoxConversion on SD-box images built in a temporary folder and checks the WLN bytes, the
 * dialogs recorded by CRecordingGui and the conversion's counters. Expected bytes come from
 * referenceOutput, which converts one sector at a time, or from payloads converted or written out
 * in the test itself. The newest record of an image is not converted, so an image with records 0
 * to n gives n lines, and the expected counts allow for that. A failed run is expected to ask for
 * one error dialog with code 1. Tests share the folder and a file counter, and init clears QDEBUG
 * before each of them.
 */
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include <unistd.h>

#include "tests/support/CRecordingGui.h"
#include "CSdBoxImage.h"
#include "controller/QBrennixConfig.h"
#include "sdbox/CConverterWln.h"
#include "sdbox/CSdBoxConversion.h"
#include "sdbox/SDBoxReader.h"
#include "sdbox/SDBoxTlvReader.h"

namespace {

// The dialogs the run asked the window for, without the rest of its calls.
QStringList infoTexts(const CRecordingGui &gui)
{
    // Relies on the recorder keeping a call as its name, a space and its argument; the space in
    // the prefix keeps a longer method name from matching.
    QStringList texts;
    for (const QString &call : gui.callsStartingWith(QStringLiteral("showInfoDialog ")))
        texts << call.mid(int(qstrlen("showInfoDialog ")));
    return texts;
}

// Codes in the order the dialogs were asked for. toInt gives 0 for text that is not a number, so a
// malformed call cannot pass for the expected code 1.
QVector<int> errorCodes(const CRecordingGui &gui)
{
    QVector<int> codes;
    for (const QString &call : gui.callsStartingWith(QStringLiteral("showErrorDialog ")))
        codes << call.mid(int(qstrlen("showErrorDialog "))).toInt();
    return codes;
}

// Compared exactly with the dialog text (Russian for "File conversion finished successfully"), so
// it has to change together with the text the conversion shows.
const QString kSuccess = QStringLiteral("Конвертация файла успешно закончена");
constexpr qint64 kRing = CSdBoxImage::kRingSectors;

// An unreadable file gives a marker instead of an empty array, so it cannot be mistaken for an
// output that is rightly empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

// Replaces whatever the file held before; the tests use it both for images and for old output that
// a run should overwrite or keep.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The lines record by record as the reader, decoder and converter give them
// one sector read at a time, without the positions whose sector does not
// hold exactly their word.
QByteArray referenceOutput(const QString &image, qint64 *skipped = nullptr)
{
    SDBox::Reader reader;
    // The marker makes a comparison with real output fail visibly, where an empty result could
    // match an empty file.
    if (!reader.open(image))
        return QByteArray("<cannot open>");
    CConverterWln converter;
    QByteArray out;
    // Goes from the oldest position up to, but not including, the newest record, across the end of
    // the ring where it has wrapped.
    for (SDBox::Reader::Iterator it = reader.begin(); it != reader.end(); ++it) {
        SDBox::SectorRecord record;
        // A sector can be valid in itself and still belong elsewhere: sector 9 holding word
        // 0x400009 reads well, but is no record for position 9.
        if (!reader.readSector(it.position().index(), record) || record.word() != it.position()) {
            // Adds to the caller's number and does not reset it, so the variable has to start at
            // 0.
            if (skipped)
                ++*skipped;
            continue;
        }
        out += converter.convert(SDBox::TlvReader(record.payload()).parseAll());
    }
    return out;
}

// A field of /proc/self/status in KiB ("VmHWM:" the peak, "VmRSS:" now); -1
// where there is none.
qint64 statusKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   5120 kB" loses its name and outer spaces, then gives 5120 as the
    // text before the next space.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Writing 5 to clear_refs asks the kernel to set the peak resident size back to the current one,
// so that a later VmHWM does not include peaks of earlier tests.
bool resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro, Clang through __has_feature. The feature test is
// nested because a compiler without __has_feature could not parse it in a joint condition.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Works on a copy, so the argument stays intact. The sector needs at least 13 bytes; a single
// flipped bit is an error that a CRC detects.
QByteArray corrupted(const QByteArray &sector)
{
    QByteArray bytes = sector;
    bytes[12] = char(bytes[12] ^ 0x10);   // a payload byte: the CRC no longer matches
    return bytes;
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the rows for the slot of the same name without it, which then runs once per row.
class tst_CSdBoxConversion : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object goes, so tests leave their files behind
    // without cleaning up.
    QTemporaryDir m_dir;
    int m_files = 0;

    // Only makes up a name, such as f1.BB1 and then f2.wln, and creates nothing. The counter never
    // goes back, so no test meets a file left by another.
    QString newPath(const char *suffix)
    {
        return m_dir.filePath(QStringLiteral("f%1.%2").arg(++m_files).arg(QLatin1String(suffix)));
    }

    // Records first..last, each in its own sector, in a file of fileSectors.
    QString recordsImage(quint32 first, quint32 last, qint64 fileSectors)
    {
        // Gives an empty string on failure. A file may have more sectors than records:
        // recordsImage(0, 9, 64) fills 10 sectors and leaves 54 without a record.
        const QString path = newPath("BB1");
        CSdBoxImage image(path);
        if (!image.create(fileSectors))
            return QString();
        for (quint32 w = first; w <= last; ++w)
            if (!image.putRecord(w, CSdBoxImage::samplePayload(w)))
                return QString();
        return path;
    }

private slots:
    // Runs once before everything else; without the folder no other test could work, and a failure
    // here stops the whole run.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Runs before each test function and each data row, so the QDEBUG set by
    // debugOutputChangesNoByte does not reach later tests.
    void init() { qunsetenv("QDEBUG"); }

    void recordsZeroToNine()
    {
        const QString image = recordsImage(0, 9, 64);
        QVERIFY(!image.isEmpty());
        // Record 0 in full, written by hand from the sample's items.
        QVERIFY(CSdBoxImage(image).putRecord(0, CPayloadBuilder()
                                                    .time(0)
                                                    .coordinates(2672312456u, 898765432u)
                                                    .motion(0x4B, 2, 6050, 271)
                                                    .altitude(0xFFFFFFF6u, 4)
                                                    .flag(6, 4)
                                                    .group(7, 3, {12600, 4100}, 2)
                                                    .imei("860000000000000")
                                                    .bytes()));
        const QString wln = newPath("wln");
        CRecordingGui gui;
        // Has to be set before the run. It also fails the test if the message never comes, and the
        // text must match exactly, doubled spaces included.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("SDBox file name:  \"%1\" . Wln file name:  \"%2\"")
                                                       .arg(image, wln)));
        CSdBoxConversion conversion(&gui);
        QVERIFY(conversion.run(image, wln));
        QCOMPARE(infoTexts(gui), QStringList{kSuccess});
        QVERIFY(errorCodes(gui).isEmpty());

        const QByteArray out = readAll(wln);
        const QList<QByteArray> lines = out.split('\n');
        QCOMPARE(lines.size(), 10);   // nine lines, then nothing after the last line end
        // The hand-written items can be followed into this line: time 0 gives 1262304000,
        // 898765432 / 2^32 * 180 gives 37.6668, 2672312456 / 2^32 * 90 gives 55.9977, speed 6050
        // gives 60, and altitude 0xFFFFFFF6 read as a signed 32-bit number is -10.
        QCOMPARE(lines.first(), QByteArray("REG;1262304000;37.6668;55.9977;60;271;-10;in3:1,ant_state:3,v_in:12600,"
                                           "vbat:4100,reason:2,SATS:9,imei:\"860000000000000\";;;;\r"));
        QCOMPARE(out, referenceOutput(image));
        QCOMPARE(conversion.linesWritten(), qint64(9));
        QCOMPARE(conversion.bytesWritten(), qint64(out.size()));
    }

    // Record 0 is also the newest, so nothing is left to convert. That still counts as success,
    // and the old content has to go although no line is written.
    void singleRecordGivesAnEmptyFile()
    {
        const QString image = recordsImage(0, 0, 1);
        const QString wln = newPath("wln");
        QVERIFY(writeFile(wln, "old content\r\n"));
        CRecordingGui gui;
        QVERIFY(CSdBoxConversion(&gui).run(image, wln));
        QCOMPARE(infoTexts(gui), QStringList{kSuccess});
        QVERIFY(QFileInfo::exists(wln));
        QCOMPARE(readAll(wln), QByteArray());
    }

    // Three lines are far shorter than the 100000 old bytes, so a file that was overwritten but
    // not truncated would end in a tail of x.
    void longerOldOutputIsTruncated()
    {
        const QString image = recordsImage(0, 3, 4);
        const QString wln = newPath("wln");
        QVERIFY(writeFile(wln, QByteArray(100000, 'x')));
        CRecordingGui gui;
        QVERIFY(CSdBoxConversion(&gui).run(image, wln));
        QCOMPARE(readAll(wln), referenceOutput(image));
        QCOMPARE(readAll(wln).count('\n'), 3);
    }

    void imageThatCannotBeRead_data()
    {
        // QByteArray() is null while QByteArray("") is empty but not null; the test tells a
        // missing file from an empty one by this.
        QTest::addColumn<QByteArray>("imageBytes");   // null: no such file
        QTest::addRow("no such file") << QByteArray();
        QTest::addRow("empty file") << QByteArray("");
        // Sector 1 is valid here, yet the image must be refused: a readable later sector does not
        // make up for a bad sector 0.
        QTest::addRow("sector 0 invalid")
            << corrupted(CSdBoxImage::sector(0, CSdBoxImage::samplePayload(0))) + CSdBoxImage::sector(1, CSdBoxImage::samplePayload(1));
        QTest::addRow("garbage") << QByteArray(2048, '\xAF');
    }

    // The image has to be checked before the output is opened. Otherwise a run that fails would
    // already have emptied an existing file or created a new one.
    void imageThatCannotBeRead()
    {
        QFETCH(QByteArray, imageBytes);
        const QString image = newPath("BB1");
        if (!imageBytes.isNull())
            QVERIFY(writeFile(image, imageBytes));
        const QString existing = newPath("wln");
        QVERIFY(writeFile(existing, "keep me\r\n"));
        const QString absent = newPath("wln");

        CRecordingGui gui;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Cannot read SD-box image: \"%1\"").arg(image)));
        QVERIFY(!CSdBoxConversion(&gui).run(image, existing));
        // An expected message is used up by one occurrence, so the second run needs its own.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Cannot read SD-box image: \"%1\"").arg(image)));
        QVERIFY(!CSdBoxConversion(&gui).run(image, absent));
        QCOMPARE(errorCodes(gui), (QVector<int>{1, 1}));
        QVERIFY(infoTexts(gui).isEmpty());
        QCOMPARE(readAll(existing), QByteArray("keep me\r\n"));
        QVERIFY(!QFileInfo::exists(absent));
    }

    void outputThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("output");
        // Opening a file for writing does not create missing folders, so this fails at open; the
        // next row fails because a folder cannot be opened for writing.
        QTest::addRow("folder that does not exist") << m_dir.filePath(QStringLiteral("no/such/folder/out.wln"));
        QTest::addRow("a folder") << m_dir.path();
    }

    void outputThatCannotBeOpened()
    {
        QFETCH(QString, output);
        const QString image = recordsImage(0, 5, 6);
        CRecordingGui gui;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot open WLN file: ")));
        QVERIFY(!CSdBoxConversion(&gui).run(image, output));
        QCOMPARE(errorCodes(gui), QVector<int>{1});
        QVERIFY(infoTexts(gui).isEmpty());
    }

    // Four names for one file. Opening any of them for truncated output would destroy the records
    // before they were read.
    void imageChosenAsOutput_data()
    {
        QTest::addColumn<int>("how");
        QTest::addRow("same name") << 0;
        QTest::addRow("another path to it") << 1;
        QTest::addRow("a symbolic link") << 2;
        QTest::addRow("a hard link") << 3;
    }

    void imageChosenAsOutput()
    {
        QFETCH(int, how);
        const QString image = recordsImage(0, 5, 6);
        const QByteArray before = readAll(image);
        QString output = image;
        if (how == 1) {
            // Puts "/./" between folder and name, so the two strings differ while the path leads
            // to the same file.
            output = QFileInfo(image).path() + QStringLiteral("/./") + QFileInfo(image).fileName();
        } else if (how == 2) {
            output = newPath("wln");
            // QFile::link makes a symbolic link at output that points to the image.
            QVERIFY(QFile::link(image, output));
        } else if (how == 3) {
            output = newPath("wln");
            // Qt has no call for hard links, hence the POSIX one. Such a link is an equal name for
            // the same file, so resolving paths does not reveal it; comparing the file's identity
            // does.
            QCOMPARE(::link(QFile::encodeName(image).constData(), QFile::encodeName(output).constData()), 0);
        }
        CRecordingGui gui;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The WLN file is the SD-box image itself")));
        QVERIFY(!CSdBoxConversion(&gui).run(image, output));
        QCOMPARE(errorCodes(gui), QVector<int>{1});
        QCOMPARE(readAll(image), before);
    }

    void writeFailureIsAnError_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addRow("on the calling thread") << 0;
        QTest::addRow("on workers") << 3;
    }

    void writeFailureIsAnError()
    {
        QFETCH(int, workers);
        // /dev/full opens for writing but fails writes with "no space left", so the error arises
        // while writing and not at open.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        const QString image = recordsImage(0, 200, 201);
        CRecordingGui gui;
        CSdBoxConversion conversion(&gui);
        // 200 lines in chunks of 16 make 13 chunks, so several may fail on different threads, and
        // still just one error dialog is expected.
        conversion.setChunkSectors(16);
        conversion.setWorkerCount(workers);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot write WLN file: \"/dev/full\"")));
        QVERIFY(!conversion.run(image, QStringLiteral("/dev/full")));
        QCOMPARE(errorCodes(gui), QVector<int>{1});
        QVERIFY(infoTexts(gui).isEmpty());
    }

    // Writes that fail part-way while a later chunk is already written, as
    // on a full disk: the file keeps the whole lines before the first chunk
    // in the file that failed, whichever failure came first.
    void failedWriteLeavesWholeLinesInOrder()
    {
        const QString image = recordsImage(0, 200, 201);
        const QByteArray full = referenceOutput(image);
        // Chunks of 16 lines: the fourth fails once the sixth is written, the
        // fifth after the fourth.
        auto chunkOffset = [&](int chunk) {
            qint64 offset = 0;
            for (int line = 0; line < 16 * chunk; ++line)
                offset = full.indexOf('\n', offset) + 1;
            return offset;
        };
        const qint64 fourth = chunkOffset(3);
        const qint64 fifth = chunkOffset(4);
        const qint64 sixth = chunkOffset(5);

        // Declared before the conversion, and so destroyed after it, because its writer holds
        // references to them.
        std::mutex lock;
        std::condition_variable changed;
        bool sixthWritten = false;
        bool fourthFailed = false;
        CRecordingGui gui;
        CSdBoxConversion conversion(&gui);
        conversion.setChunkSectors(16);
        // The fourth and fifth chunks each block a thread while they wait, so another thread must
        // be free to write the sixth.
        conversion.setWorkerCount(3);
        conversion.setWriter([&](QFile &file, qint64 offset, const char *data, qint64 size, QString &error) {
            if (offset != fourth && offset != fifth) {
                const bool ok = CSdBoxConversion::writeAt(file, offset, data, size, error);
                // Taken only after the write, so the writers do not hold each other up while they
                // write.
                std::lock_guard<std::mutex> guard(lock);
                sixthWritten = sixthWritten || offset == sixth;
                changed.notify_all();
                return ok;
            }
            // Half of the chunk really reaches the file, as on a disk that fills up, and has to be
            // removed again. The result does not matter, since the chunk is reported as failed in
            // any case.
            CSdBoxConversion::writeAt(file, offset, data, size / 2, error);
            std::unique_lock<std::mutex> guard(lock);
            if (offset == fourth) {
                // wait_for gives up the lock while waiting, so the sixth chunk can report. The 10
                // seconds turn a hang into a failed check of sixthWritten below.
                changed.wait_for(guard, std::chrono::seconds(10), [&] { return sixthWritten; });
                fourthFailed = true;
                changed.notify_all();
            } else {
                // This failure comes last but lies further on in the file. Cutting at the latest
                // failure would keep the half-written fourth chunk.
                changed.wait_for(guard, std::chrono::seconds(10), [&] { return fourthFailed; });
            }
            error = QStringLiteral("No space left on device");
            return false;
        });
        const QString wln = newPath("wln");
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Cannot write WLN file: \"%1\" \"No space left on device\"")
                                                          .arg(wln)));
        QVERIFY(!conversion.run(image, wln));
        QVERIFY(sixthWritten);   // the failures came after a later chunk was written
        QCOMPARE(errorCodes(gui), QVector<int>{1});
        QVERIFY(infoTexts(gui).isEmpty());
        // 48 whole lines remain: the partial chunks and the sixth, though written in full, are
        // gone.
        QCOMPARE(readAll(wln), full.left(int(fourth)));
    }

    // However many threads or how large chunks are asked for, a run's
    // buffers stay far below the 128 MiB a conversion may take.
    void memoryBoundHoldsForAnySetting()
    {
        const QString image = recordsImage(0, 300, 301);
        std::mutex lock;
        std::set<std::thread::id> writers;
        CRecordingGui gui;
        CSdBoxConversion conversion(&gui);
        // One sector per chunk gives 300 chunks, plenty for more than the allowed number of
        // threads to show up in the set if the limit did not hold.
        conversion.setChunkSectors(1);
        conversion.setWorkerCount(1000);
        conversion.setWriter([&](QFile &file, qint64 offset, const char *data, qint64 size, QString &error) {
            {
                // The writer is called from several threads, so the set needs the lock; the inner
                // block releases it before the write itself.
                std::lock_guard<std::mutex> guard(lock);
                writers.insert(std::this_thread::get_id());
            }
            return CSdBoxConversion::writeAt(file, offset, data, size, error);
        });
        QVERIFY(conversion.run(image, newPath("wln")));
        QCOMPARE(conversion.linesWritten(), qint64(300));
        QVERIFY2(writers.size() <= size_t(CSdBoxConversion::kMaxThreads), qPrintable(QString::number(writers.size())));

        // 2^30 sectors of 512 bytes would be 512 GiB, so the buffer size must be limited and not
        // follow the setting. No run is made with it, only the size is asked for.
        conversion.setChunkSectors(1 << 30);
        QVERIFY2(CSdBoxConversion::kMaxThreads * conversion.threadBufferBytes() < 96 * 1024 * 1024,
                 qPrintable(QString::number(conversion.threadBufferBytes())));
    }

    // Lines of over 2 KiB through every thread: each keeps its two buffers
    // for the whole run, so memory stays within the bound they set.
    void longLinesStayWithinTheMemoryBound()
    {
        // A chunk for each of the 8 threads; where memory is not measured,
        // two chunks still fill buffers with the longest lines.
        const int sectors = kAddressSanitizer ? 4096 : 16384;
        const QByteArray payload = CSdBoxImage::longLinePayload();
        const QString image = newPath("BB1");
        // All records share one payload, so the output must be the same line sectors - 1 times,
        // which makes a misplaced or torn line easy to find.
        QVERIFY(CSdBoxImage::writeRing(image, quint32(sectors - 1), [&](quint32) { return payload; }, sectors));
        const QByteArray line = CConverterWln().convert(SDBox::TlvReader(payload).parseAll());
        QVERIFY2(line.size() > 2048, qPrintable(QString::number(line.size())));

        const QString wln = newPath("wln");
        CRecordingGui gui;
        CSdBoxConversion conversion(&gui);
        conversion.setWorkerCount(CSdBoxConversion::kMaxThreads - 1);
        // Read after the image is built and before the peak is reset, so that the difference
        // covers the run and not its preparation.
        const qint64 beforeKiB = statusKiB("VmRSS:");
        const bool peakReset = resetPeakResident();
        QVERIFY(conversion.run(image, wln));
        // Must be read before the output is loaded below: 16383 lines of over 2 KiB are more than
        // 32 MiB and would raise the peak themselves.
        const qint64 peakKiB = statusKiB("VmHWM:");

        QCOMPARE(conversion.linesWritten(), qint64(sectors - 1));
        const QByteArray out = readAll(wln);
        QCOMPARE(out.size(), line.size() * (sectors - 1));
        for (int at = 0; at < out.size(); at += line.size())
            if (out.mid(at, line.size()) != line)
                QFAIL(qPrintable(QStringLiteral("line at byte %1 differs").arg(at)));

        // The sanitizer's shadow and quarantine say nothing about the run.
        if (kAddressSanitizer || !peakReset || beforeKiB < 0 || peakKiB < 0)
            QSKIP("no peak resident memory to measure here");
        // On top of the buffers of all threads, 8 MiB are allowed for everything else the run
        // takes up.
        const qint64 bound = CSdBoxConversion::kMaxThreads * conversion.threadBufferBytes() + 8 * 1024 * 1024;
        QVERIFY2((peakKiB - beforeKiB) * 1024 <= bound,
                 qPrintable(QStringLiteral("%1 KiB more at the peak, bound %2 KiB")
                                .arg(peakKiB - beforeKiB)
                                .arg(bound / 1024)));
        QVERIFY2(peakKiB < 128 * 1024, qPrintable(QString::number(peakKiB)));
    }

    void invalidPositionsAreSkipped()
    {
        const QString image = recordsImage(0, 20, 32);
        // Five positions are spoiled in five ways. The newest record stays 20, although word
        // 0x400009 is larger, so positions 0 to 19 are converted and 15 lines remain.
        CSdBoxImage edit(image);
        QVERIFY(edit.put(3, corrupted(CSdBoxImage::sector(3, CSdBoxImage::samplePayload(3)))));
        QVERIFY(edit.put(5, QByteArray(512, '\0')));
        QVERIFY(edit.put(7, CSdBoxImage::sector(15, CSdBoxImage::samplePayload(15))));          // wrong index
        QVERIFY(edit.put(9, CSdBoxImage::sector(0x400009, CSdBoxImage::samplePayload(0x400009))));   // another pass
        QVERIFY(edit.put(11, CSdBoxImage::sector(11, CSdBoxImage::samplePayload(11), 600)));    // length too big

        const QString wln = newPath("wln");
        CRecordingGui gui;
        QTest::ignoreMessage(QtWarningMsg, "Positions without a valid record skipped: 5");
        CSdBoxConversion conversion(&gui);
        QVERIFY(conversion.run(image, wln));
        QCOMPARE(infoTexts(gui), QStringList{kSuccess});
        QCOMPARE(conversion.positionsSkipped(), qint64(5));

        QByteArray expected;
        CConverterWln converter;
        // Record 15 appears once, from its own sector; the copy in sector 7 must not add a second
        // line.
        for (quint32 w : {0, 1, 2, 4, 6, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19})
            expected += converter.convert(SDBox::TlvReader(CSdBoxImage::samplePayload(w)).parseAll());
        const QByteArray out = readAll(wln);
        QCOMPARE(out, expected);
        // A sector of zeros must be left out, not turned into a line of zero values.
        QVERIFY(!out.contains("REG;0;0;0;0;0;0;"));
    }

    void truncatedImage()
    {
        const QString full = recordsImage(0, 40, 41);
        QByteArray bytes = readAll(full);
        const QString image = newPath("BB1");
        QVERIFY(writeFile(image, bytes.left(512 * 30 + 40)));   // 30 sectors and the head of one more
        // Sector 30 ends before its CRC, so the newest record found is 29
        // and the lines are those of 0-28.
        const QString wln = newPath("wln");
        CRecordingGui gui;
        CSdBoxConversion conversion(&gui);
        QVERIFY(conversion.run(image, wln));
        // A fixed number, because referenceOutput finds the newest record through SDBox::Reader
        // and would follow a mistake made there.
        QCOMPARE(conversion.linesWritten(), qint64(29));
        QCOMPARE(readAll(wln), referenceOutput(image));
    }

    void wrappedRingCutShort()
    {
        // The ring has wrapped, but the image ends after sector 15: the
        // positions up to the seam lie past its end, then the newest pass
        // goes on from sector 0.
        const QString image = newPath("BB1");
        CSdBoxImage ring(image);
        QVERIFY(ring.create(16));
        QVector<quint32> words;
        // Words 6 to 9 are left from the first pass; 0x400000 to 0x400005 have overwritten sectors
        // 0 to 5 in the second.
        for (quint32 w : {6u, 7u, 8u, 9u, 0x400000u, 0x400001u, 0x400002u, 0x400003u, 0x400004u, 0x400005u}) {
            QVERIFY(ring.putRecord(w, CSdBoxImage::samplePayload(w)));
            words << w;
        }
        const QString wln = newPath("wln");
        CRecordingGui gui;
        CSdBoxConversion conversion(&gui);
        // Positions run from 6 to 0x400004, which is 0x3FFFFF or 4194303 of them. Nine hold a
        // record, so 4194294 are skipped, nearly all beyond the end of the file.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Positions without a valid record skipped: %1")
                                                          .arg(0x3FFFFF - 9)));
        QVERIFY(conversion.run(image, wln));

        QByteArray expected;
        CConverterWln converter;
        for (quint32 w : words.mid(0, 9))   // the newest, 0x400005, is not converted
            expected += converter.convert(SDBox::TlvReader(CSdBoxImage::samplePayload(w)).parseAll());
        QCOMPARE(readAll(wln), expected);
        QCOMPARE(conversion.positionsSkipped(), qint64(0x3FFFFF - 9));
    }

    void threadsChangeNoByte_data()
    {
        QTest::addColumn<int>("chunkSectors");
        QTest::addColumn<int>("workers");
        QTest::addRow("calling thread, one sector at a time") << 1 << 0;
        QTest::addRow("calling thread, large chunks") << 1024 << 0;
        QTest::addRow("3 workers, 7 sectors per chunk") << 7 << 3;
        QTest::addRow("more workers than allowed, 64 sectors per chunk") << 64 << 100;
        QTest::addRow("1 worker, 1 sector per chunk") << 1 << 1;
        // 0 and -1 mean that the test calls neither setter and the conversion keeps its own
        // settings.
        QTest::addRow("default") << 0 << -1;
    }

    void threadsChangeNoByte()
    {
        QFETCH(int, chunkSectors);
        QFETCH(int, workers);
        // Static because the function runs once per row: the first row builds the image and its
        // reference, the others reuse them.
        static QString image;
        static QByteArray expected;
        static qint64 expectedSkipped = 0;
        if (image.isEmpty()) {
            image = newPath("BB1");
            QVERIFY(CSdBoxImage::writeRing(image, 0x400000u + 3000u,
                                           [](quint32 w) { return CSdBoxImage::samplePayload(w); }, 6000));
            CSdBoxImage edit(image);
            // Clears sectors 100, 497 and so on to 5658, 15 in all. Neither sector 0 nor sector
            // 3000 with the newest record is among them, so the image stays readable.
            for (qint64 index = 100; index < 6000; index += 397)
                QVERIFY(edit.put(index, QByteArray(512, '\0')));
            expected = referenceOutput(image, &expectedSkipped);
            // Of 4194303 positions 5999 lie in the file, and 15 of those were cleared: 4194303 -
            // 5999 + 15 = 4188319 skipped, and 5984 lines.
            QCOMPARE(expectedSkipped, qint64(0x3FFFFF - (6000 - 1) + 15));
        }
        const QString wln = newPath("wln");
        CRecordingGui gui;
        CSdBoxConversion conversion(&gui);
        if (chunkSectors > 0)
            conversion.setChunkSectors(chunkSectors);
        if (workers >= 0)
            conversion.setWorkerCount(workers);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Positions without a valid record skipped: %1")
                                                          .arg(expectedSkipped)));
        QVERIFY(conversion.run(image, wln));
        QCOMPARE(infoTexts(gui), QStringList{kSuccess});
        QCOMPARE(readAll(wln), expected);
        QCOMPARE(conversion.linesWritten(), qint64(6000 - 1 - 15));
    }

    void debugOutputChangesNoByte()
    {
        const QString image = recordsImage(0, 4, 5);
        const QString quiet = newPath("wln");
        const QString verbose = newPath("wln");
        CRecordingGui gui;
        QVERIFY(CSdBoxConversion(&gui).run(image, quiet));
        // Set after the quiet run, since the variable then holds for the whole process until init
        // clears it.
        qputenv("QDEBUG", "1");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^val: ")));
        QVERIFY(CSdBoxConversion(&gui).run(image, verbose));
        QCOMPARE(readAll(verbose), readAll(quiet));
        QCOMPARE(readAll(verbose).count('\n'), 4);
    }

    void controllerRunsTheConversion()
    {
        const QString image = recordsImage(0, 2, 3);
        const QString wln = newPath("wln");
        CRecordingGui gui;
        QBrennixConfig controller;
        controller.setGui(&gui);
        controller.convertSdBox(image, wln);
        // Checked right after the call without an event loop, so convertSdBox has to finish the
        // conversion before it returns.
        QCOMPARE(infoTexts(gui), QStringList{kSuccess});
        QCOMPARE(readAll(wln), referenceOutput(image));
        // The same recorder is used again, so the single code also shows that the first conversion
        // reported no error.
        controller.convertSdBox(m_dir.filePath(QStringLiteral("absent.BB1")), wln);
        QCOMPARE(errorCodes(gui), QVector<int>{1});
    }
};

// Provides a main with a QCoreApplication, so no display is needed. The .moc include below is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(tst_CSdBoxConversion)
#include "tst_CSdBoxConversion.moc"
