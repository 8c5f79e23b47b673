// The firmware update from the request to the reconnection after the
// reboot: over a real serial link on a pseudo-terminal for the data path,
// and over a fake link for the failures, whose time-outs are shortened.
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "controller/QBrennixWorker.h"
#include "tests/support/CControllerRig.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/TestWait.h"

namespace {

// Every byte value, CR, LF and NUL among them, in a pattern that shows a
// block out of place.
QByteArray imageBytes(int size)
{
    QByteArray bytes(size, '\0');
    // The factor 7 is odd, so i * 7 runs through all 256 values in each 256 bytes, and i / 256
    // shifts the pattern by one per block. Byte 256 is (1792 + 1) & 0xFF = 1 where byte 0 would be
    // 0, so swapped blocks differ.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    // The magic overwrites the first four bytes without changing the size. Shorter arrays are left
    // as they are, since the replacement would make them grow.
    if (size >= 4)
        bytes.replace(0, 4, "KDFW");
    return bytes;
}

// Gives the start of each block line, offset and length in upper-case hexadecimal, with a shorter
// last block where the size is uneven. 1237 bytes by 100 make 13 entries, the last "$LD=4B0,25,"
// for offset 1200 and length 37. The closing comma keeps a length of 64 from matching 640.
QByteArrayList headerPrefixes(int size, int blockSize)
{
    QByteArrayList prefixes;
    for (int offset = 0; offset < size; offset += blockSize) {
        const int length = qMin(blockSize, size - offset);
        prefixes << "$LD=" + QByteArray::number(offset, 16).toUpper() + ","
                        + QByteArray::number(length, 16).toUpper() + ",";
    }
    return prefixes;
}

// Order and duplicates are kept, so a block that was sent again counts once for each time it was
// sent.
QByteArrayList linesStartingWith(const QByteArrayList &lines, const QByteArray &prefix)
{
    QByteArrayList found;
    for (const QByteArray &line : lines) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}

} // namespace

// Each slot first starts a rig over the pseudo-terminal or the fake link, writes an image to disk
// and hands its path to updateFw(). The outcome is read from three places: what the tracker
// received and stored, what the window was told, and which state the controller ended in.
class tst_FirmwareUpdate : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the images stay on disk across slots and data rows. A
    // name that is used again is truncated by writeImage().
    QTemporaryDir dir;
    std::unique_ptr<CControllerRig> rig;
    // Shorthands for the rig's parts.
    QTrackerEmulator *tracker = nullptr;
    // These pointers own nothing. They dangle once cleanup() has destroyed the rig and are valid
    // again only after the next makeRig().
    CRecordingGui *gui = nullptr;
    QBrennixConfig *config = nullptr;

    bool isReady() const { return rig->isIn(config->stateReadyWork); }

    // Returns the full path, or an empty string if the file can't be opened or is written only in
    // part. The QFile closes as the function ends, so the bytes are flushed before the controller
    // opens the image.
    QString writeImage(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return file.fileName();
    }

    void makeRig()
    {
        rig.reset(new CControllerRig(4));
        tracker = rig->tracker.get();
        gui = rig->gui.get();
        config = rig->config.get();
        // A short retry interval lets the reconnection after a reboot or a lost link fall well
        // within the waits below.
        config->connectRetryMs = 50;
    }

    // The tracker on a pseudo-terminal, back on a new pair after its reboot.
    void startOverPty()
    {
        makeRig();
        QVERIFY(rig->useSerial());
        rig->replugAfterLinkLoss();
        QVERIFY(rig->connectAndRead(10000));
    }

    void startOverFakeLink()
    {
        makeRig();
        // The connection and the first read run with the normal time-outs; the cap of 100 ms is
        // set afterwards and so shortens only what the test does next.
        QVERIFY(rig->connectAndRead());
        // Three attempts of a block wait 5 s each on a real tracker.
        dynamic_cast<QBrennixWorker *>(config->worker)->setTimeoutCap(100);
    }

    // Requests the update and waits for the reboot, the lost link and the
    // read of the reconnected tracker.
    void updateAndReconnect(const QString &image)
    {
        // The count is taken before the request, so the first wait ends on this update's reboot
        // and not on that of an earlier one.
        const int reboots = tracker->timesReceived(QStringLiteral("SRBT"));
        config->updateFw(image);
        QVERIFY(waitUntil([&] { return tracker->timesReceived(QStringLiteral("SRBT")) > reboots; }, 20000));
        // Ready has to be seen to end before it is waited for again, or a state from before the
        // reboot could pass for the reconnected one.
        QVERIFY(waitUntil([this] { return !isReady(); }, 5000));
        QVERIFY(waitUntil([this] { return isReady(); }, 15000));
        QCOMPARE(gui->callsStartingWith("setLoading").last(), QStringLiteral("setLoading 0"));
    }

private slots:
    // Runs after each data row as well, also after a failed one, so no rig outlives its row.
    void cleanup() { rig.reset(); }

    void imageGoesOverTheSerialLinkWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("sizeField");
        QTest::addColumn<int>("blockSize");

        // The size field is hexadecimal text: "100" stands for 256 bytes and "64" for 100. Twenty
        // bytes is also the shortest image used here that is accepted; one of 19 is refused
        // further down.
        QTest::addRow("20 bytes, one block") << 20 << QByteArray("100") << 256;
        QTest::addRow("1000 bytes, four blocks") << 1000 << QByteArray("100") << 256;
        // 1024 is 4 * 256 with nothing left over, which shows that no empty fifth block follows.
        QTest::addRow("1024 bytes, exactly four") << 1024 << QByteArray("100") << 256;
        QTest::addRow("uneven size by 100") << 1237 << QByteArray("64") << 100;
    }

    void imageGoesOverTheSerialLinkWhole()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, sizeField);
        QFETCH(int, blockSize);

        startOverPty();
        tracker->ldBlockSizeField = sizeField;
        const QByteArray bytes = imageBytes(size);
        updateAndReconnect(writeImage(QStringLiteral("image.kdbin"), bytes));

        QCOMPARE(tracker->firmware, bytes);
        QCOMPARE(tracker->firmwareFaults, 0);
        const QByteArrayList headers = linesStartingWith(tracker->received, "$LD=");
        const QByteArrayList prefixes = headerPrefixes(size, blockSize);
        // Comparing the counts first keeps the index of the loop within both lists.
        QCOMPARE(headers.size(), prefixes.size());
        for (int i = 0; i < headers.size(); ++i)
            QVERIFY2(headers.at(i).startsWith(prefixes.at(i)), headers.at(i).constData());
        // The request, the blocks, the reboot; then the new connection's read.
        QCOMPARE(tracker->received.first(), QByteArray("$LD?"));
        // Entry 0 is the request and the blocks follow it, so for 1000 bytes in four blocks entry
        // 5 is the reboot and entry 6 the first query of the new connection.
        QCOMPARE(tracker->received.at(headers.size() + 1), QByteArray("AT+SRBT=1234,"));
        QCOMPARE(tracker->received.at(headers.size() + 2), QByteArray("$HW?"));
        QVERIFY(gui->callsStartingWith("showErrorDialog").isEmpty());
    }

    void secondUpdateStartsAgainWithTheNewSize()
    {
        startOverPty();
        updateAndReconnect(writeImage(QStringLiteral("first.kdbin"), imageBytes(700)));
        QCOMPARE(tracker->firmware, imageBytes(700));

        // What the first update left in the emulator is cleared, so the checks below see the
        // second one alone.
        tracker->firmware.clear();
        tracker->ldBlockSizeField = "C8";
        tracker->received.clear();
        const QByteArray second = imageBytes(450);
        updateAndReconnect(writeImage(QStringLiteral("second.kdbin"), second));
        QCOMPARE(tracker->firmware, second);
        const QByteArrayList headers = linesStartingWith(tracker->received, "$LD=");
        QCOMPARE(headers.size(), 3);
        QVERIFY(headers.at(0).startsWith("$LD=0,C8,"));
        // 450 bytes in blocks of C8 = 200 start at 0, 200 and 400. The third has offset 400 = 190
        // and length 50 = 32, both hexadecimal.
        QVERIFY(headers.at(2).startsWith("$LD=190,32,"));
    }

    // The tracker keeps the part it took; the tool reconnects, and the next
    // update sends the file again from its first byte.
    void updateCutByALostLinkStartsAgainFromTheTop()
    {
        startOverFakeLink();
        QTrackerEmulator *peer = tracker;
        // The first block is accepted. The one at 256 gets no answer, as the link is dropped from
        // within the answer function.
        tracker->setLdBlockAnswer([peer](quint32 offset, int) {
            if (offset != 256)
                return QByteArray("$OK\r\n");
            peer->dropLink();
            return QByteArray();
        });
        config->updateFw(writeImage(QStringLiteral("cut.kdbin"), imageBytes(600)));
        QVERIFY(waitUntil([this] { return !isReady(); }, 1000));
        QVERIFY(waitUntil([this] { return isReady(); }, 5000));
        QCOMPARE(gui->callsStartingWith("setLoading").last(), QStringLiteral("setLoading 0"));
        QCOMPARE(tracker->timesReceived(QStringLiteral("SRBT")), 0);
        // A byte of the pattern depends only on its index, so imageBytes(256) equals the first 256
        // bytes of the 600 that were being sent.
        QCOMPARE(tracker->firmware, imageBytes(256));

        // Removes the answer function, without which the block at offset 256 would drop the link
        // again.
        tracker->setLdBlockAnswer(nullptr);
        tracker->firmware.clear();
        tracker->received.clear();
        tracker->ldBlockSizeField = "C8";
        const QByteArray second = imageBytes(450);
        config->updateFw(writeImage(QStringLiteral("again.kdbin"), second));
        QVERIFY(waitUntil([&] { return tracker->timesReceived(QStringLiteral("SRBT")) == 1; }, 5000));
        QCOMPARE(tracker->firmware, second);
        const QByteArrayList headers = linesStartingWith(tracker->received, "$LD=");
        QCOMPARE(headers.size(), 3);
        // Offset 0 and length C8 show that neither the position nor the block size of the cut
        // update was carried over.
        QVERIFY(headers.first().startsWith("$LD=0,C8,"));
        QVERIFY(gui->callsStartingWith("showErrorDialog").isEmpty());
    }

    void refusedBlockIsSentAgainAndTheUpdateGoesOn()
    {
        startOverFakeLink();
        tracker->ldBlockSizeField = "100";
        // Attempts count from 1, so only the first sending of the block at 256 is refused.
        tracker->setLdBlockAnswer([](quint32 offset, int attempt) {
            return offset == 256 && attempt == 1 ? QByteArray("$ERR:5\r\n") : QByteArray("$OK\r\n");
        });
        const QByteArray bytes = imageBytes(600);
        config->updateFw(writeImage(QStringLiteral("err.kdbin"), bytes));
        QVERIFY(waitUntil([&] { return tracker->timesReceived(QStringLiteral("SRBT")) == 1; }, 5000));
        const QByteArrayList headers = linesStartingWith(tracker->received, "$LD=");
        // 600 bytes need blocks at 0, 256 and 512; the refused one makes a fourth line. The two
        // lines for 256 must be identical, data included.
        QCOMPARE(headers.size(), 4);
        QCOMPARE(headers.at(1), headers.at(2));
        QCOMPARE(tracker->firmware, bytes);
    }

    void silentTrackerStopsTheUpdateWithoutReboot()
    {
        startOverFakeLink();
        tracker->setLdBlockAnswer([](quint32 offset, int) {
            return offset == 256 ? QByteArray() : QByteArray("$OK\r\n");
        });
        CLogCapture log(QByteArrayList{});
        config->updateFw(writeImage(QStringLiteral("silent.kdbin"), imageBytes(600)));
        // updateFw() has to leave the ready state before it returns, or this wait would end at
        // once and the counts below would come too early.
        QVERIFY(waitUntil([this] { return isReady(); }, 5000));
        const QByteArrayList headers = linesStartingWith(tracker->received, "$LD=");
        // One line for the block at 0, then kAttempts lines for the unanswered block at 256, and
        // nothing for 512.
        QCOMPARE(headers.size(), 1 + QBrennixWorker::kAttempts);
        QCOMPARE(headers.at(1), headers.at(2));
        QCOMPARE(headers.at(1), headers.at(3));
        QCOMPARE(tracker->timesReceived(QStringLiteral("SRBT")), 0);
        QCOMPARE(gui->callsStartingWith("showErrorDialog"), QStringList{"showErrorDialog 0"});
        QCOMPARE(gui->callsStartingWith("setLoading").last(), QStringLiteral("setLoading 0"));
        QCOMPARE(log.lines().filter("Firmware exchange failed at offset:  256").size(), 1);
    }

    // Everything was sent and the reboot went out: the log must not claim
    // otherwise when the tracker goes quiet instead of answering it.
    void unansweredRebootIsNotReportedAsAFailedBlock()
    {
        startOverFakeLink();
        tracker->setSilentFor(QStringLiteral("SRBT"));
        // The link stays up after the reboot command, so it is the missing answer and not a
        // disconnection that ends the update.
        tracker->setLinkLossAfter(QStringLiteral("SRBT"), false);
        CLogCapture log(QByteArrayList{});
        const QByteArray bytes = imageBytes(300);
        config->updateFw(writeImage(QStringLiteral("quiet.kdbin"), bytes));
        QVERIFY(waitUntil([this] { return isReady(); }, 5000));
        QCOMPARE(tracker->firmware, bytes);
        // The reboot is repeated like any unanswered command. Only when its attempts are used up
        // does the window get the error.
        QCOMPARE(tracker->timesReceived(QStringLiteral("SRBT")), QBrennixWorker::kAttempts);
        QCOMPARE(gui->callsStartingWith("showErrorDialog"), QStringList{"showErrorDialog 0"});
        QCOMPARE(gui->callsStartingWith("setLoading").last(), QStringLiteral("setLoading 0"));
        QCOMPARE(log.lines().filter("Reboot not acknowledged after the whole image was sent").size(), 1);
        QVERIFY(log.lines().filter("no reboot sent").isEmpty());
        QVERIFY(log.lines().filter("Firmware exchange failed").isEmpty());
    }

    void unusableBlockSizeSendsNoBlock_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addRow("size 0") << QByteArray("$LD:0,0,0,0,0,0,0\r\n$OK\r\n");
        QTest::addRow("size missing") << QByteArray("$LD:0,0,0\r\n$OK\r\n");
        QTest::addRow("size not hexadecimal") << QByteArray("$LD:0,0,0,0,0,0,zz\r\n$OK\r\n");
        // Hexadecimal 10000 is 65536, one more than 16 bits can hold. Cut to 16 bits it would read
        // as 0.
        QTest::addRow("size above 16 bits") << QByteArray("$LD:0,0,0,0,0,0,10000\r\n$OK\r\n");
    }

    void unusableBlockSizeSendsNoBlock()
    {
        QFETCH(QByteArray, answer);
        startOverFakeLink();
        tracker->setCustomAnswer(QStringLiteral("$LD"), [answer](const QByteArray &) { return answer; });
        config->updateFw(writeImage(QStringLiteral("zero.kdbin"), imageBytes(300)));
        QVERIFY(waitUntil([this] { return isReady(); }, 3000));
        // Gives a block sent by mistake time to arrive before the list is compared.
        QTest::qWait(50);
        QCOMPARE(tracker->received, QByteArrayList{"$LD?"});
        QCOMPARE(gui->callsStartingWith("showErrorDialog"), QStringList{"showErrorDialog 0"});
        QCOMPARE(gui->callsStartingWith("setLoading").last(), QStringLiteral("setLoading 0"));
    }

    void imageThatCannotBeLoadedSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");   // empty: no file at all
        QTest::addRow("missing file") << QByteArray();
        // These bytes carry the right magic, so the length alone is the reason for the refusal.
        QTest::addRow("19 bytes") << imageBytes(19);
        // mid(4) drops the original magic, which keeps the length at 100 and leaves the magic as
        // the only fault.
        QTest::addRow("wrong magic") << QByteArray("KDFX").append(imageBytes(100).mid(4));
    }

    void imageThatCannotBeLoadedSendsNothing()
    {
        QFETCH(QByteArray, bytes);
        startOverFakeLink();
        const QString path = bytes.isEmpty() ? dir.filePath(QStringLiteral("none.kdbin"))
                                             : writeImage(QStringLiteral("bad.kdbin"), bytes);
        config->updateFw(path);
        QTest::qWait(50);
        QVERIFY(isReady());
        QVERIFY(tracker->received.isEmpty());
        QCOMPARE(gui->callsStartingWith("showErrorDialog"), QStringList{"showErrorDialog 0"});
        // The loading mark is set and taken back even though nothing was sent, so a bad file
        // doesn't leave the window blocked.
        QCOMPARE(gui->callsStartingWith("setLoading"), (QStringList{"setLoading 1", "setLoading 0"}));
    }
};

QTEST_MAIN(tst_FirmwareUpdate)
#include "tst_FirmwareUpdate.moc"
