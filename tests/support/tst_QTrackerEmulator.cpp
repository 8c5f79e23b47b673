/*
 * Tests the tracker emulator, first alone and then behind the links the tool uses. The first group
 * feeds raw bytes and compares what signalOutput emits, covering normal answers, scripted
 * failures, firmware blocks, delays and held answers. The second group puts the emulator behind a
 * fake exchanger, a pseudo terminal and a relay server, sends a command through the exchanger and
 * reads the parsed answer from its signals. Those tests need the event loop, so they wait with the
 * QTRY macros, while the first group can mostly compare right after feed().
 */
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include "controller/QBrennixWorker.h"
#include "link/QComPortExchanger.h"
#include "link/QTcpExchanger.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/QRelayServerEmulator.h"
#include "tests/support/QSocatPty.h"
#include "tests/support/QTrackerEmulator.h"

namespace {

// Commands take these by address, so they live at namespace scope and outlast the exchangers that
// use them.
const SAnswerPrefix kHw{"$HW:", ','};
const SAnswerPrefix kResp{"+RESP:", ','};

// Everything the emulator sends for the lines fed, in order.
QByteArray answersTo(QTrackerEmulator &tracker, const QByteArray &input)
{
    // Collects only what is emitted while feed() runs; an answer that is delayed or held back
    // would not be in the result.
    QByteArray out;
    QObject::connect(&tracker, &QTrackerEmulator::signalOutput, [&out](const QByteArray &b) { out += b; });
    tracker.feed(input);
    return out;
}

// Builds the text that goes before a firmware block: offset, length and CRC-16 of the block, in
// upper-case hex, with a comma after the last field. A block of 8 bytes at offset 13 gives
// "$LD=D,8,", then the CRC and a comma. The block's bytes follow directly, with no line end
// between.
QByteArray ldHeader(int offset, const QByteArray &block)
{
    return "$LD=" + QByteArray::number(offset, 16).toUpper() + "," + QByteArray::number(block.size(), 16).toUpper()
        + "," + QByteArray::number(QBrennixWorker::crc16(block), 16).toUpper() + ",";
}

} // namespace

// Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once for each row,
// so the two must be renamed together. The tests build their own emulators and links, so no
// password change or script carries over to the next row.
class tst_QTrackerEmulator : public QObject
{
    Q_OBJECT

private slots:
    void modelsHaveTheirCommands_data()
    {
        QTest::addColumn<int>("hwType");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");

        QTest::addRow("type 3") << 3 << 28 << "BPWR" << "TSID";
        QTest::addRow("type 4") << 4 << 24 << "BPWR" << "TSID";
        QTest::addRow("type 5") << 5 << 20 << "BPWR" << "SUPWR";
    }

    // Compares the length and both ends of the list, so a command added or removed is noticed, but
    // two swapped in the middle are not.
    void modelsHaveTheirCommands()
    {
        QFETCH(int, hwType);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);

        const QStringList commands = QTrackerEmulator::settingCommands(hwType);
        QCOMPARE(commands.size(), count);
        QCOMPARE(commands.first(), first);
        QCOMPARE(commands.last(), last);
    }

    // A row may hold several lines in its input; the output is then all the answers joined in
    // order. Settings are read back in the same row where a write has to be proved.
    void answers_data()
    {
        QTest::addColumn<int>("hwType");
        QTest::addColumn<int>("hwSubType");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");

        QTest::addRow("type 3 hardware") << 3 << 0 << QByteArray("$HW?\r\n") << QByteArray("$HW:Brennix_3,2,SIMCOM\r\n");
        QTest::addRow("type 4.1 hardware") << 4 << 1 << QByteArray("$HW?\r\n") << QByteArray("$HW:Brennix_4,2,QTL2\r\n");
        QTest::addRow("type 5 hardware") << 5 << 0 << QByteArray("$HW?\r\n") << QByteArray("$HW:Yarvex,1,SIMCOM\r\n");
        QTest::addRow("software") << 4 << 0 << QByteArray("$SW?\r\n") << QByteArray("$SW:BRX,1,0,27,63040899\r\n");
        QTest::addRow("tracker id") << 4 << 0 << QByteArray("AT+STID=?\r\n") << QByteArray("+RESP:STID,81\r\n");
        QTest::addRow("query") << 4 << 0 << QByteArray("AT+SSPR=?\r\n") << QByteArray("+RESP:SSPR,60,120,10\r\n");
        // S232 is not among the commands of type 4, so the answer is error 1 instead of a value.
        QTest::addRow("query of another model's command") << 4 << 0 << QByteArray("AT+S232=?\r\n")
                                                          << QByteArray("$ERR:1\r\n");
        // The first field of a write is the password and is not echoed: 1234,5,6,7 is answered
        // with 5,6,7, and the query after it shows that the values were stored.
        QTest::addRow("write") << 4 << 0 << QByteArray("AT+SSPR=1234,5,6,7\r\nAT+SSPR=?\r\n")
                               << QByteArray("+RESP:SSPR,5,6,7\r\n+RESP:SSPR,5,6,7\r\n");
        // Error 2 answers the wrong password, and the query still gives 60,120,10, so the refused
        // write changed nothing.
        QTest::addRow("write, wrong password") << 4 << 0 << QByteArray("AT+SSPR=9999,5,6,7\r\nAT+SSPR=?\r\n")
                                               << QByteArray("$ERR:2\r\n+RESP:SSPR,60,120,10\r\n");
        QTest::addRow("execute") << 3 << 0 << QByteArray("AT+SCLR=1234,\r\n") << QByteArray("+RESP:SCLR,OK\r\n");
        QTest::addRow("password check") << 4 << 0 << QByteArray("AT+SUPW=1234,1234\r\n") << QByteArray("+RESP:SUPW,OK\r\n");
        QTest::addRow("password refused") << 4 << 0 << QByteArray("AT+SUPW=12,12\r\n")
                                          << QByteArray("+RESP:SUPW,ERROR PERMISION\r\n");
        QTest::addRow("password malformed") << 4 << 0 << QByteArray("AT+SUPW=1234\r\n")
                                            << QByteArray("+RESP:SUPW,INVALID REQUEST\r\n");
        // The first line changes the password from 1234 to 77. The second still uses 1234 and is
        // refused; the third uses 77 and passes.
        QTest::addRow("password changed") << 4 << 0 << QByteArray("AT+SUPW=1234,77\r\nAT+SUPW=1234,1234\r\nAT+SUPW=77,77\r\n")
                                          << QByteArray("+RESP:SUPW,OK\r\n+RESP:SUPW,ERROR PERMISION\r\n+RESP:SUPW,OK\r\n");
        // A complete line that is no command gets no answer, not even an error, and "$H" stays
        // unanswered because its line has not ended.
        QTest::addRow("split input, garbage ignored") << 4 << 0 << QByteArray("hello\r\n$H")
                                                      << QByteArray();
    }

    void answers()
    {
        QFETCH(int, hwType);
        QFETCH(int, hwSubType);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);

        QTrackerEmulator tracker(hwType, hwSubType);
        QCOMPARE(answersTo(tracker, input), output);
    }

    // The expected outputs belong to the same four lines, $HW? and AT+STID=? sent twice. Scripts
    // name a command with its "$" but without "AT+", as in $HW and STID.
    void scriptedFailures_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("output");

        const QByteArray twice("$HW?\r\nAT+STID=?\r\n$HW?\r\nAT+STID=?\r\n");
        QTest::addRow("none") << "" << QByteArray("$HW:Brennix_4,2,SIMCOM\r\n+RESP:STID,81\r\n$HW:Brennix_4,2,SIMCOM\r\n+RESP:STID,81\r\n");
        QTest::addRow("silent") << "silent" << QByteArray();
        QTest::addRow("silent for one") << "silent $HW" << QByteArray("+RESP:STID,81\r\n+RESP:STID,81\r\n");
        QTest::addRow("error for one") << "error STID" << QByteArray("$HW:Brennix_4,2,SIMCOM\r\n$ERR:9\r\n$HW:Brennix_4,2,SIMCOM\r\n$ERR:9\r\n");
        // The answer comes on the second attempt, so the first STID query is passed over: two $HW
        // answers arrive, but one STID answer.
        QTest::addRow("second attempt") << "attempt STID" << QByteArray("$HW:Brennix_4,2,SIMCOM\r\n$HW:Brennix_4,2,SIMCOM\r\n+RESP:STID,81\r\n");
        // The function gets the line without its CR LF, which is why it adds the line end itself.
        QTest::addRow("custom") << "custom $HW" << QByteArray("$HW:X,$HW?\r\n+RESP:STID,81\r\n$HW:X,$HW?\r\n+RESP:STID,81\r\n");
    }

    void scriptedFailures()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, output);

        QTrackerEmulator tracker(4);
        // The first word picks the setter and the second names the command. "silent" is looked at
        // twice because it works alone, for the whole tracker, or with a command.
        const QStringList words = script.split(' ');
        if (words.at(0) == "silent" && words.size() == 1)
            tracker.setSilent(true);
        else if (words.at(0) == "silent")
            tracker.setSilentFor(words.at(1));
        else if (words.at(0) == "error")
            tracker.setErrorFor(words.at(1), 9);
        else if (words.at(0) == "attempt")
            tracker.setAnswerOnAttempt(words.at(1), 2);
        else if (words.at(0) == "custom")
            tracker.setCustomAnswer(words.at(1), [](const QByteArray &line) { return "$HW:X," + line + "\r\n"; });
        QCOMPARE(answersTo(tracker, "$HW?\r\nAT+STID=?\r\n$HW?\r\nAT+STID=?\r\n"), output);
        // Lines are recorded whether or not they are answered, so this holds for the silent rows
        // too.
        QCOMPARE(tracker.received, (QByteArrayList{"$HW?", "AT+STID=?", "$HW?", "AT+STID=?"}));
        QCOMPARE(tracker.timesReceived("STID"), 2);
    }

    // The bytes of two blocks reach the emulator in pieces cut anywhere:
    // inside "$LD=", inside a header, inside a block, next to a CR, LF or NUL.
    void firmwareBlocksSurviveAnyCut_data()
    {
        // Cuts are offsets into the whole input, which starts with the 6 bytes of "$LD?" and its
        // line end. Cut 8 therefore falls after "$L" of the first header, and cut 13 right after
        // its length field "D". A single -1 stands for feeding byte by byte.
        QTest::addColumn<QList<int>>("cuts");
        QTest::addRow("all at once") << QList<int>{};
        QTest::addRow("inside the mark") << QList<int>{8, 26};
        QTest::addRow("inside the header") << QList<int>{13, 15, 40};
        QTest::addRow("inside the block") << QList<int>{20, 21, 22, 23};
        QTest::addRow("byte at a time") << QList<int>{-1};
    }

    void firmwareBlocksSurviveAnyCut()
    {
        QFETCH(QList<int>, cuts);
        // The lengths are given because the blocks contain NUL bytes, where a plain C string would
        // end. The blocks also hold line ends, "$LD=" and "$OK", so the emulator has to take them
        // by length and must not look for commands in them.
        const QByteArray first("KDFW\r\n\0\r$LD=\n\r", 13);
        const QByteArray second("\n\0$OK\r\n", 8);
        const QByteArray input = "$LD?\r\n" + ldHeader(0, first) + first + ldHeader(13, second) + second;

        QTrackerEmulator tracker;
        // This text comes back as the last field of the $LD: answer; D is 13 in hex, the length of
        // the first block.
        tracker.ldBlockSizeField = "D";
        QByteArray out;
        connect(&tracker, &QTrackerEmulator::signalOutput, [&out](const QByteArray &b) { out += b; });
        if (cuts == QList<int>{-1}) {
            for (const char c : input)
                tracker.feed(QByteArray(1, c));
        } else {
            // The cuts have to rise, since each piece runs from the previous cut to the next. {8,
            // 26} feeds bytes 0 to 7, 8 to 25 and the rest; an empty list feeds everything in one
            // call.
            int from = 0;
            for (const int cut : cuts) {
                tracker.feed(input.mid(from, cut - from));
                from = cut;
            }
            tracker.feed(input.mid(from));
        }

        QCOMPARE(tracker.firmware, first + second);
        QCOMPARE(tracker.firmwareFaults, 0);
        // The headers are recorded as received lines, the blocks are not; those end up in
        // firmware.
        QCOMPARE(tracker.received, (QByteArrayList{"$LD?", ldHeader(0, first), ldHeader(13, second)}));
        QCOMPARE(out, QByteArray("$LD:0,0,0,0,0,0,D\r\n$OK\r\n$OK\r\n$OK\r\n"));
    }

    // Shows that a delay holds up one command and not those after it: STID is answered and the
    // link reported lost during feed(), while the earlier $SW answer still comes later.
    void delaysAndLinkLoss()
    {
        QTrackerEmulator tracker(3);
        tracker.setDelayFor("$SW", 200);
        tracker.setLinkLossAfter("STID");
        QStringList events;
        QElapsedTimer clock;
        connect(&tracker, &QTrackerEmulator::signalOutput, this,
                [&](const QByteArray &b) { events << QString::fromLatin1(b.left(4)); });
        connect(&tracker, &QTrackerEmulator::signalLinkLost, this, [&] { events << "lost"; });
        clock.start();
        tracker.feed("$SW?\r\nAT+STID=?\r\n");
        QCOMPARE(events, (QStringList{"+RES", "lost"}));
        QTRY_COMPARE(events.size(), 3);
        // The 10 ms of slack allow for coarse Qt timers, which may be off by 5 percent: 5 percent
        // of 200 ms is 10 ms.
        QVERIFY(clock.elapsed() >= 190);
        QCOMPARE(events.at(2), QStringLiteral("$SW:"));

        // A reboot drops the link after its answer.
        events.clear();
        tracker.feed("AT+SRBT=1234,\r\n");
        QCOMPARE(events, (QStringList{"+RES", "lost"}));
    }

    void heldAnswersComeOnRelease()
    {
        QTrackerEmulator tracker(4);
        tracker.setHeldFor("SUPW");
        QByteArray out;
        connect(&tracker, &QTrackerEmulator::signalOutput, this, [&out](const QByteArray &b) { out += b; });
        tracker.feed("AT+SUPW=1234,77\r\nAT+STID=?\r\nAT+SUPW=1234,1234\r\n");
        // The change took effect on arrival; only its answer waits.
        QCOMPARE(out, QByteArray("+RESP:STID,81\r\n"));
        QCOMPARE(tracker.password, QStringLiteral("77"));
        // Both SUPW answers wait here. The second was already settled as a refusal, because the
        // password was 77 when its line arrived.
        QCOMPARE(tracker.heldCount(), 2);
        // One call lets go of one answer, the oldest first.
        tracker.releaseHeld();
        QCOMPARE(out, QByteArray("+RESP:STID,81\r\n+RESP:SUPW,OK\r\n"));
        tracker.releaseHeld();
        // With nothing left to release, the call emits nothing.
        tracker.releaseHeld();
        QCOMPARE(out, QByteArray("+RESP:STID,81\r\n+RESP:SUPW,OK\r\n+RESP:SUPW,ERROR PERMISION\r\n"));
        QCOMPARE(tracker.heldCount(), 0);
    }

    // Attaching a second exchanger moves the emulator over to it: the answer and the loss of the
    // link show up there, and the first exchanger reports nothing.
    void aNewFakeLinkTakesTheAnswersFromTheOld()
    {
        QFakeExchanger first;
        QFakeExchanger second;
        QTrackerEmulator tracker(4);
        tracker.attach(&first);
        tracker.attach(&second);
        QSignalSpy firstDown(&first, &QAbstractExchanger::SignalDisconnected);
        QSignalSpy secondAnswers(&second, &QAbstractExchanger::SignalGotAnswer);
        QSignalSpy secondDown(&second, &QAbstractExchanger::SignalDisconnected);
        second.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 500, nullptr));
        QTRY_COMPARE(secondAnswers.size(), 1);
        tracker.dropLink();
        QTRY_COMPARE(secondDown.size(), 1);
        // Checked after the second link has reported its loss, so a signal sent to the first by
        // mistake has had time to arrive.
        QCOMPARE(firstDown.size(), 0);
    }

    void behindTheFakeExchanger()
    {
        QFakeExchanger x;
        QTrackerEmulator tracker(4);
        tracker.attach(&x);
        QSignalSpy answers(&x, &QAbstractExchanger::SignalGotAnswer);
        QSignalSpy down(&x, &QAbstractExchanger::SignalDisconnected);
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 500, nullptr));
        QTRY_COMPARE(answers.size(), 1);
        // The prefix "$HW:" is not part of the parameters, so index 0 is the model name. With the
        // "+RESP:" prefix index 0 is the command's name and its values start at 1.
        QCOMPARE(answers.at(0).at(0).value<QAnswerBuffer>().firstLine().paramString(0), QStringLiteral("Brennix_4"));
        tracker.dropLink();
        QTRY_COMPARE(down.size(), 1);
    }

    // Runs the real serial exchanger against a pseudo terminal. The port list is replaced by one
    // entry with the terminal's path, under the same description the exchanger is told to look
    // for.
    void behindAPseudoTerminal()
    {
        QSocatPty pty;
        QVERIFY(pty.start());
        QTrackerEmulator tracker(5);
        QVERIFY(tracker.attach(&pty));

        CSerialPortAccess access;
        const QString path = pty.toolPath();
        access.listPorts = [path] { return QList<CSerialPortAccess::SPort>{{path, "USB Serial Device"}}; };
        access.isPresent = [](const QString &name) { return QFileInfo::exists(name); };
        QComPortExchanger x({"USB Serial Device"}, nullptr, access);
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy answers(&x, &QAbstractExchanger::SignalGotAnswer);
        QSignalSpy down(&x, &QAbstractExchanger::SignalDisconnected);
        x.open();
        QTRY_COMPARE(result.size(), 1);
        QVERIFY(result.at(0).at(0).toBool());
        x.sendCommand("AT+SMSD=?\r\n", CCommand(3, &kResp, false, 2000, nullptr));
        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).at(0).value<QAnswerBuffer>().firstLine().paramsFrom(0),
                 (QStringList{"SMSD", "192.0.2.10", "21529", "BRX"}));
        // Opening the port sent the tracker no line of its own; the query is all it received.
        QCOMPARE(tracker.received, QByteArrayList{"AT+SMSD=?"});

        tracker.dropLink();
        QTRY_COMPARE_WITH_TIMEOUT(down.size(), 1, 3000);
    }

    void behindTheRelayServer()
    {
        QRelayServerEmulator server;
        QVERIFY(server.listen());
        QTrackerEmulator tracker(4);
        tracker.trackerId = 123456;
        server.attachTracker(&tracker, 123456);

        QTcpExchanger x("127.0.0.1", server.port(), SDeviceIdentity::forRelay(123456, "1234"));
        // The TCP connection has to stand before open() is called; the result signal then tells
        // whether the relay joined the client to the tracker.
        QTRY_VERIFY(x.isConnected());
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy answers(&x, &QAbstractExchanger::SignalGotAnswer);
        QSignalSpy down(&x, &QAbstractExchanger::SignalDisconnected);
        x.open();
        QTRY_COMPARE(result.size(), 1);
        QVERIFY(result.at(0).at(0).toBool());
        // The version request that follows "$CONNECTED" reaches the tracker.
        QTRY_COMPARE(tracker.received, QByteArrayList{"$SW?"});

        x.sendCommand("AT+STID=?\r\n", CCommand(2, &kResp, false, 1000, nullptr));
        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).at(0).value<QAnswerBuffer>().firstLine().paramInt(1), 123456);

        tracker.dropLink();
        QTRY_COMPARE(down.size(), 1);
        // forRelay() was given just the id and the password, yet the request also carries 4,0; for
        // id 950002 in the next test it carries 3,0.
        QVERIFY(server.lines.contains("$CONNECT:123456,4,0,1234"));
    }

    void relayIgnoresOtherTrackers()
    {
        QRelayServerEmulator server;
        QVERIFY(server.listen());
        QTrackerEmulator tracker(3);
        server.attachTracker(&tracker, 950001);
        QTcpExchanger x("127.0.0.1", server.port(), SDeviceIdentity::forRelay(950002, "1234"));
        QTRY_VERIFY(x.isConnected());
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        x.open();
        // Once this line is in, the relay has seen the request, so the silence checked below is
        // not merely a late start.
        QTRY_VERIFY(server.lines.contains("$CONNECT:950002,3,0,1234"));
        // A signal that must not come cannot be waited for, so the test lets a fixed time pass and
        // then looks.
        QTest::qWait(150);
        QCOMPARE(result.size(), 0);
        x.sendRaw("$HW?\r\n");
        QTest::qWait(100);
        QVERIFY(tracker.received.isEmpty());
    }
};

// The include that follows is needed because the Q_OBJECT class is defined in this .cpp; without
// it the class's meta-object code would be missing at link time.
QTEST_MAIN(tst_QTrackerEmulator)
#include "tst_QTrackerEmulator.moc"
