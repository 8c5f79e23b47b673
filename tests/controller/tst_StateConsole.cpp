#include <QtTest>

#include <time.h>

#include "controller/IBrennixWorker.h"
#include "controller/StateConsole.h"
#include "tests/support/CControllerRig.h"
#include "tests/support/TestWait.h"
#include "tests/support/CLogCapture.h"

namespace {

const QString kShown = QStringLiteral("appendConsoleData ");

// The console lines shown since the last call.
QStringList takeShown(CRecordingGui &gui)
{
    QStringList shown;
    for (const QString &call : gui.callsStartingWith(kShown))
        shown << call.mid(kShown.size());
    gui.calls.clear();
    return shown;
}

// Lines for a failure message, a long one by its length.
QString brief(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        out << (line.size() > 40 ? QStringLiteral("<%1 characters>").arg(line.size()) : line);
    return out.join('|');
}

// Lets the tracker's bytes travel through the fake link and the exchanger.
void settle()
{
    QTest::qWait(5);
}

// Connected and read with a password of its own (see connectAndReadWith).
bool start(CControllerRig &rig)
{
    return rig.connectAndReadWith(QStringLiteral("7391"));
}

// The calling thread's processor time, -1 when the system has no such clock.
// Time spent waiting for a core while other tests load the machine is not
// counted, so two such figures taken in turn keep their ratio under load,
// where wall-clock time would take in every wait.
qint64 threadCpuNanoseconds()
{
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return -1;
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A line as long as this, sent a byte per read, costs the console shown 1.2
// to 1.5 times what it costs hidden when each byte is searched once for a
// line end, and some eighty times when the unfinished line is searched from
// its first byte again on every read (that cost grows with the square of the
// length). A longer line would make that fault take minutes under the
// sanitizers; a shorter one would bring the two figures closer together.
constexpr int kCostLineBytes = 32 * 1024;
// Far above the console's own figure, even with one side slowed in every
// round by a busy core beside it; far below a search from the first byte.
constexpr double kCostRatioBound = 10.0;
constexpr int kCostRounds = 5;

const QByteArray kStidAnswer = QByteArrayLiteral("+RESP:STID,81");

// Sends line a byte per read straight into the link, then its end and the
// answer to a command the tracker leaves unanswered, with the console shown
// or hidden; *ns gets this thread's processor time for all of it. Every
// line must have been handled when the last read returns, so nothing of the
// cost is left over for the event loop after the clock stops.
void feedLineByteByByte(CControllerRig &session, const QByteArray &line, bool consoleShown, qint64 *ns)
{
    QCOMPARE(session.stateName(), QStringLiteral("STATE_READY_WORK"));
    if (consoleShown)
        session.config->consoleModeChanged(true);
    const QPointer<QFakeExchanger> link = session.link();
    QVERIFY(link);
    session.config->worker->sendCommand(QStringLiteral("STID"), QString());
    QCOMPARE(session.config->worker->commandsInFlight(), 1);
    session.gui->calls.clear();

    const qint64 began = threadCpuNanoseconds();
    for (int at = 0; at < line.size(); ++at)
        link->deliverNow(line.mid(at, 1));
    link->deliverNow("\r\n" + kStidAnswer + "\r\n");
    const qint64 ended = threadCpuNanoseconds();
    QVERIFY2(began >= 0 && ended > began, "no processor clock for this thread");
    *ns = ended - began;

    QCOMPARE(session.config->worker->commandsInFlight(), 0);
    const QStringList shown = takeShown(*session.gui);
    const QStringList expected = consoleShown
        ? QStringList{QString::fromLatin1(line), QString::fromLatin1(kStidAnswer)}
        : QStringList{};
    QVERIFY2(shown == expected, qPrintable(QStringLiteral("shown: ") + brief(shown)));
    if (consoleShown)
        session.config->consoleModeChanged(false);
}

} // namespace

class tst_StateConsole : public QObject
{
    Q_OBJECT

private slots:
    void typedLineGoesOutAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes");

        QTest::addRow("hardware query") << "$HW?" << QByteArray("$HW?\r\n");
        QTest::addRow("empty line") << "" << QByteArray("\r\n");
        QTest::addRow("blanks and lower case kept") << " at+stid=? " << QByteArray(" at+stid=? \r\n");
        QTest::addRow("UTF-8") << QStringLiteral("ок") << QByteArray("\xD0\xBE\xD0\xBA\r\n");
    }

    void typedLineGoesOutAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);

        CControllerRig session(4);
        QVERIFY(start(session));
        session.config->consoleModeChanged(true);
        QCOMPARE(session.stateName(), QStringLiteral("STATE_CONSOLE"));
        const QPointer<QFakeExchanger> link =
            qobject_cast<QFakeExchanger *>(session.config->worker->exchanger());
        QVERIFY(link);
        const int before = link->sent.size();
        session.config->sendRawCommand(typed);
        QCOMPARE(link->sent.mid(before), QByteArrayList{bytes});
        // No descriptor: nothing waits for an answer.
        QCOMPARE(session.config->worker->commandsInFlight(), 0);
    }

    void trackerAnswerIsShown()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        session.config->consoleModeChanged(true);
        session.config->sendRawCommand(QStringLiteral("$HW?"));
        QVERIFY(waitUntil([&] { return !session.gui->callsStartingWith(kShown).isEmpty(); }, 2000));
        QCOMPARE(takeShown(*session.gui), QStringList{"$HW:Brennix_4,2,SIMCOM"});
    }

    void completeLinesAreShown_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        // "line@chunk": the line, shown once that chunk (counted from 0) came.
        QTest::addColumn<QStringList>("shown");

        QTest::addRow("line finished by a later chunk")
            << QByteArrayList{"abc\r\nde", "f\r\n"} << QStringList{"abc@0", "def@1"};
        QTest::addRow("CR LF split across chunks")
            << QByteArrayList{"one\r", "\ntwo\n"} << QStringList{"one@0", "two@1"};
        QTest::addRow("NUL ends a line") << QByteArrayList{QByteArray("x\0y\r\n", 5)}
                                         << QStringList{"x@0", "y@0"};
        QTest::addRow("control bytes only") << QByteArrayList{"\x01\x02\x1F\r\n\r\n"} << QStringList{};
        QTest::addRow("bad UTF-8 inside a line is replaced")
            << QByteArrayList{"a\xFF" "b\r\n"} << QStringList{QStringLiteral("a\uFFFDb@0")};
        QTest::addRow("UTF-8 split across chunks")
            << QByteArrayList{"x\xD0\xBE\xD0", "\xBA\r\n"} << QStringList{QStringLiteral("xок@1")};
        // The tracker's own text and an echo of a typed line may begin with
        // a letter outside ASCII: it is part of the line, not junk before it.
        QTest::addRow("line begins with a Cyrillic word")
            << QByteArrayList{"\xD0\x9E\xD0\xBA 5\r\n"} << QStringList{QStringLiteral("Ок 5@0")};
        QTest::addRow("line begins with bad UTF-8")
            << QByteArrayList{"\xFF" "ab\r\n"} << QStringList{QStringLiteral("\uFFFDab@0")};
        QTest::addRow("control bytes before a Cyrillic word")
            << QByteArrayList{"\x01\r\n\xD0\xBE\n"} << QStringList{QStringLiteral("о@0")};
        QTest::addRow("no line end yet") << QByteArrayList{"pending"} << QStringList{};
    }

    void completeLinesAreShown()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, shown);

        CControllerRig session(4);
        QVERIFY(start(session));
        session.config->consoleModeChanged(true);
        QStringList seen;
        for (int i = 0; i < chunks.size(); ++i) {
            session.tracker->sendUnsolicited(chunks.at(i));
            settle();
            for (const QString &line : takeShown(*session.gui))
                seen << QStringLiteral("%1@%2").arg(line).arg(i);
        }
        QCOMPARE(seen, shown);
    }

    void bytesOutsideTheConsoleAreNotShown()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        session.tracker->sendUnsolicited("early\r\nhal");
        settle();
        session.config->consoleModeChanged(true);
        session.tracker->sendUnsolicited("f\r\nlate\r\n");
        settle();
        QCOMPARE(takeShown(*session.gui), QStringList({"f", "late"}));
    }

    void unfinishedLineCarriesIntoTheNextVisit()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        session.config->consoleModeChanged(true);
        session.tracker->sendUnsolicited("par");
        settle();
        session.config->consoleModeChanged(false);
        QCOMPARE(session.stateName(), QStringLiteral("STATE_READY_WORK"));
        session.config->consoleModeChanged(true);
        session.tracker->sendUnsolicited("tial\r\n");
        settle();
        QCOMPARE(takeShown(*session.gui), QStringList{"partial"});
    }

    void overlongLineIsDroppedAndMemoryStaysBounded()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        session.config->consoleModeChanged(true);
        CLogCapture log;
        const QByteArray chunk(16 * 1024, 'x');
        int largest = 0;
        for (int i = 0; i < 64; ++i) {
            session.tracker->sendUnsolicited(chunk);
            settle();
            largest = qMax(largest, session.config->stateConsole->bufferedBytes());
        }
        QVERIFY2(largest <= StateConsole::kMaxLineBytes + chunk.size(), qPrintable(QString::number(largest)));
        QCOMPARE(session.config->stateConsole->bufferedBytes(), 0);
        // The rest of that line is not a line of its own; what follows is.
        session.tracker->sendUnsolicited("tail\r\nok\r\n");
        settle();
        QCOMPARE(takeShown(*session.gui), QStringList{"ok"});
        int warnings = 0;
        for (const QString &line : log.lines())
            warnings += line.startsWith(QLatin1String("Console line too long"));
        QCOMPARE(warnings, 1);
    }

    // A tracker may stream a line as long as the console keeps in reads of
    // any size, one byte each at worst. Up to the cap the line is shown
    // whole once it ends; one byte more and it is dropped with one warning,
    // and every line after it is shown, however many reads they take. After
    // any read the console holds no more than the cap.
    void lineUpToTheCapIsShownAndLongerIsDropped_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("readSize");

        const int cap = StateConsole::kMaxLineBytes;
        QTest::addRow("at the cap, one byte per read") << cap << 1;
        QTest::addRow("at the cap, 16 KiB reads") << cap << 16 * 1024;
        QTest::addRow("one byte over, one byte per read") << cap + 1 << 1;
        QTest::addRow("one byte over, 16 KiB reads") << cap + 1 << 16 * 1024;
    }

    void lineUpToTheCapIsShownAndLongerIsDropped()
    {
        QFETCH(int, length);
        QFETCH(int, readSize);

        CControllerRig session(4);
        QVERIFY(start(session));
        session.config->consoleModeChanged(true);
        QPointer<QFakeExchanger> link = session.link();
        QVERIFY(link);
        CLogCapture log;

        // Cyrillic in front and a different last byte: a line cut short or
        // begun late does not compare equal.
        const QByteArray line = "\xD0\x9E" + QByteArray(length - 3, 'v') + 'w';
        QCOMPARE(line.size(), length);
        int largest = 0;
        // Straight into the link, which hands each read on at once: 64 K
        // turns of the event loop would take minutes.
        for (int at = 0; at < line.size(); at += readSize) {
            link->deliverNow(line.mid(at, readSize));
            largest = qMax(largest, session.config->stateConsole->bufferedBytes());
        }
        QCOMPARE(largest, StateConsole::kMaxLineBytes);
        // The line's end, then a line as long as the cap in the same read,
        // then reads of one line each.
        const QByteArray full(StateConsole::kMaxLineBytes, 'p');
        for (const QByteArray &read : {"\r\nok\r\n" + full + "\r\n", QByteArray("next\r\n"), QByteArray("last\r\n")})
            link->deliverNow(read);

        QStringList expected{"ok", QString::fromLatin1(full), "next", "last"};
        if (length <= StateConsole::kMaxLineBytes)
            expected.prepend(QString::fromUtf8(line));
        const QStringList shown = takeShown(*session.gui);
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("shown: ") + brief(shown)));
        QCOMPARE(session.config->stateConsole->bufferedBytes(), 0);
        int warnings = 0;
        for (const QString &entry : log.lines())
            warnings += entry.startsWith(QLatin1String("Console line too long"));
        QCOMPARE(warnings, length > StateConsole::kMaxLineBytes ? 1 : 0);
    }

    // Searching an unfinished line on from where the last read left it must
    // not lose a line end or a line start, wherever the reads split the
    // stream.
    void shownLinesDoNotDependOnHowTheStreamIsSplit_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("shown");

        QTest::addRow("every line end") << QByteArray("ab\rcd") + '\0' + "ef\ngh\r\n\r\nij\n"
                                        << QStringList{"ab", "cd", "ef", "gh", "ij"};
        QTest::addRow("control bytes before lines") << QByteArray("\x01\x02one\r\n\x1F\ttwo\n\x7F" "three\r")
                                                    << QStringList{"one", "two", "\x7F" "three"};
        QTest::addRow("text outside ASCII")
            << QByteArray("\xD0\x9E\xD0\xBA\r\n\x01\xFF" "a\xD0\n")
            << QStringList{QStringLiteral("Ок"), QStringLiteral("\uFFFDa\uFFFD")};
    }

    void shownLinesDoNotDependOnHowTheStreamIsSplit()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, shown);

        CControllerRig session(4);
        QVERIFY(start(session));
        session.config->consoleModeChanged(true);
        QPointer<QFakeExchanger> link = session.link();
        QVERIFY(link);
        for (int readSize : {int(stream.size()), 1, 2, 3, 5}) {
            for (int at = 0; at < stream.size(); at += readSize)
                link->deliverNow(stream.mid(at, readSize));
            const QStringList seen = takeShown(*session.gui);
            QVERIFY2(seen == shown, qPrintable(QStringLiteral("%1-byte reads: ").arg(readSize) + brief(seen)));
            QCOMPARE(session.config->stateConsole->bufferedBytes(), 0);
        }
    }

    // A tracker may stream a long line a byte per read. The console must
    // look at each byte about once, so that the line costs it little more
    // than the link's own framing of those bytes, which is paid whether the
    // page is shown or not. Both are timed in the same run, in turn, and the
    // best of several rounds is kept: the bound holds on a loaded machine and
    // in the sanitizer build alike.
    void lineArrivingAByteAtATimeCostsAboutWhatTheHiddenConsoleDoes()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        session.tracker->setSilentFor(QStringLiteral("STID"));
        // No line end inside and no junk at its front to skip.
        const QByteArray line(kCostLineBytes, 'c');

        qint64 best[2] = {-1, -1}; // console hidden, shown
        for (int round = 0; round < kCostRounds; ++round) {
            for (const bool shown : {false, true}) {
                qint64 ns = 0;
                feedLineByteByByte(session, line, shown, &ns);
                if (QTest::currentTestFailed())
                    return;
                if (best[shown] < 0 || ns < best[shown])
                    best[shown] = ns;
            }
        }
        const double ratio = double(best[1]) / double(best[0]);
        const QString figures =
            QStringLiteral("%1 bytes a byte per read, best of %2 rounds: console hidden %3 ms, shown %4 ms, "
                           "ratio %5 (bound %6)")
                .arg(line.size())
                .arg(kCostRounds)
                .arg(best[0] / 1e6, 0, 'f', 3)
                .arg(best[1] / 1e6, 0, 'f', 3)
                .arg(ratio, 0, 'f', 2)
                .arg(kCostRatioBound, 0, 'f', 1);
        qInfo().noquote() << figures;
        QVERIFY2(ratio <= kCostRatioBound, qPrintable(figures));
    }

    void typedPasswordNeverReachesTheLog_data()
    {
        QTest::addColumn<bool>("overRelay");

        QTest::addRow("fake link") << false;
        QTest::addRow("relay server") << true;
    }

    void typedPasswordNeverReachesTheLog()
    {
        QFETCH(bool, overRelay);

        CControllerRig session(4);
        QVERIFY(!overRelay || session.useRelay());
        QVERIFY(start(session));
        CLogCapture log({QByteArrayLiteral("QDEBUG"), QByteArrayLiteral("QCOM_EXCH")});
        session.config->consoleModeChanged(true);
        const QString typed = QStringLiteral("AT+SMSD=") + session.tracker->password + QStringLiteral(",x");
        session.config->sendRawCommand(typed);
        QVERIFY(waitUntil([&] { return session.gui->calls.contains(kShown + "+RESP:SMSD,x"); }, 3000));
        QCOMPARE(session.tracker->received.last(), typed.toUtf8());
        QVERIFY(!log.lines().isEmpty());
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(session.tracker->password), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(tst_StateConsole)
#include "tst_StateConsole.moc"
