#include <QtTest>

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
