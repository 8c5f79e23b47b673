/*
 * Drives the controller's live state page against an emulated tracker and checks which commands
 * reach the tracker and which values reach the page. Each test builds a rig, connects, scripts
 * slow, odd or missing answers where it needs them, then shows and hides the page through
 * stateModeChanged. The expected cycle is one TSSCN execute with the password, then a STAT request
 * and a TSSCN query for each mask row, wrapping to the first row without a new execute. Results
 * are read from the tracker's received and wire lists and from the calls recorded by the gui.
 */
#include <QtTest>

#include "controller/QBrennixWorker.h"
#include "controller/StateConsole.h"
#include "controller/StateDeviceState.h"
#include "tests/support/CControllerRig.h"
#include "tests/support/TestWait.h"
#include "tests/support/CLogCapture.h"

namespace {

// Each mask row becomes two lines: "4,0,0" gives AT+STAT=4,0,0 and then AT+TSSCN=?. The 11 rows of
// type 3 make 22 lines, the 10 rows of type 4 make 20.
QByteArrayList statLines(const QStringList &masks)
{
    QByteArrayList lines;
    for (const QString &row : masks)
        lines << "AT+STAT=" + row.toLatin1() << "AT+TSSCN=?";
    return lines;
}

// The order counts, because the received lines are compared one by one. Type 3 has one row more
// than type 4: "400000,0,0".
const QStringList kType3Masks{"1d00,0,0", "f0,0,0",      "4,0,0",       "8,0,0",
                              "3,0,0",    "0,1,0",       "4000,0,0",    "100000,0,0",
                              "200000,0,0", "400000,0,0", "0,0,3"};
const QStringList kType4Masks{"1d00,0,0", "f0,0,0",     "4,0,0",      "8,0,0",      "3,0,0",
                              "0,1,0",    "4000,0,0",   "100000,0,0", "200000,0,0", "0,0,3"};

// The tracker's lines of commands only (what the console or nothing sent
// aside), each checked to come after the answer to the one before it.
bool oneCommandAtATime(const QStringList &wire, QString *why)
{
    // Entries starting with "in " are commands and anything else ends the wait for an answer. In,
    // out, in passes; in, in fails at the second entry. A resend after an unanswered attempt fails
    // as well, so this check suits only tests where each command is answered in time.
    bool out = false;
    for (const QString &entry : wire) {
        if (entry.startsWith(QLatin1String("in "))) {
            if (out) {
                *why = QStringLiteral("sent while another was out: ") + entry;
                return false;
            }
            out = true;
        } else {
            out = false;
        }
    }
    return true;
}

// Connected and read with a password of its own (see connectAndReadWith).
bool start(CControllerRig &rig)
{
    // Expected lines are built from tracker->password, so this literal is not repeated in the
    // tests.
    return rig.connectAndReadWith(QStringLiteral("7391"));
}

} // namespace

class tst_StateDeviceState : public QObject
{
    Q_OBJECT

private slots:
    void cycleGoesThroughTheModelsRows_data()
    {
        QTest::addColumn<int>("earlierType");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("masks");

        // An earlierType of 0 means there is no earlier connection.
        QTest::addRow("type 3") << 0 << 3 << kType3Masks;
        QTest::addRow("type 4") << 0 << 4 << kType4Masks;
        // Type 5 expects the type 4 rows. A row list kept from the type 3 connection would show up
        // as an extra "400000,0,0".
        QTest::addRow("type 5 after a type-3 connection") << 3 << 5 << kType4Masks;
    }

    void cycleGoesThroughTheModelsRows()
    {
        QFETCH(int, earlierType);
        QFETCH(int, type);
        QFETCH(QStringList, masks);

        CControllerRig session(earlierType ? earlierType : type);
        QVERIFY(start(session));
        if (earlierType) {
            // The page is shown and hidden on the first model, then the
            // tracker comes back as another one.
            session.config->stateModeChanged(true);
            // The second STAT request shows that the cycle has moved past its first row, so the
            // list of the first model really was in use.
            QVERIFY(waitUntil([&] { return session.tracker->timesReceived("STAT") >= 2; }, 3000));
            session.config->stateModeChanged(false);
            QTest::qWait(50);
            // The new fields have to be in place before the link drops, since the tracker is
            // identified again when it reconnects.
            session.tracker->hwFields = "Yarvex,1,SIMCOM";
            session.tracker->dropLink();
            // Being ready is not enough: the old connection was ready too, and only the changed
            // hwType tells the new one apart.
            QVERIFY(waitUntil([&] { return session.isIn(session.config->stateReadyWork)
                                           && session.config->hwType == type; }, 8000));
            // Drops the lines of the first visit and of the reconnect, so that index 0 is the
            // execute of the next visit.
            session.tracker->received.clear();
            session.tracker->wire.clear();
        }

        session.config->stateModeChanged(true);
        QCOMPARE(session.stateName(), QStringLiteral("STATE_DEVICE_STATE"));
        // One whole cycle and the start of the next.
        QByteArrayList expected{"AT+TSSCN=" + session.tracker->password.toLatin1() + ","};
        // The last entry is row 0 again, directly after the last query. Type 4 thus expects 1 + 20
        // + 1 = 22 lines and type 3 expects 24.
        expected << statLines(masks) << "AT+STAT=1d00,0,0";
        QVERIFY(waitUntil([&] { return session.tracker->received.size() >= expected.size(); }, 5000));
        session.config->stateModeChanged(false);
        QTest::qWait(50);
        // Only the expected length is compared, as further lines may arrive between the end of the
        // wait and the hiding of the page.
        QCOMPARE(session.tracker->received.mid(0, expected.size()), expected);
        QString why;
        QVERIFY2(oneCommandAtATime(session.tracker->wire, &why), qPrintable(why));
        QCOMPARE(session.stateName(), QStringLiteral("STATE_READY_WORK"));
    }

    void stateLinesReachThePageInOrderBeforeTheScanQuery()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        session.tracker->stateLines.insert("1d00,0,0", {"ST:IF,1310,,5", "ST:SI,7", "ST:GS,10,8,2"});
        session.tracker->stateLines.insert("f0,0,0", {"junk line", "ST:NV,1"});
        QList<QStringList> shownAtQuery;
        // The snapshot is taken at the moment the tracker receives the query. State lines shown
        // only after the query went out would be missing from it, which a check at the end of the
        // test could not reveal.
        session.tracker->setCustomAnswer(QStringLiteral("TSSCN"), [&](const QByteArray &line) {
            if (line.endsWith("=?"))
                shownAtQuery << session.gui->callsStartingWith(QStringLiteral("setStateValues"));
            return line.endsWith("=?") ? QByteArray("+RESP:TSSCN,1,2\r\n")
                                       : QByteArray("+RESP:TSSCN,OK\r\n");
        });

        session.config->stateModeChanged(true);
        QVERIFY(waitUntil([&] { return shownAtQuery.size() >= 2; }, 3000));
        session.config->stateModeChanged(false);
        // The empty field of "1310,,5" is kept as an empty value. Snapshots accumulate, so the
        // second one holds these three calls first and is compared from index 3: the answer to the
        // first query, then the line of the second row.
        QCOMPARE(shownAtQuery.at(0), QStringList({"setStateValues IF [1310||5]",
                                                  "setStateValues SI [7]",
                                                  "setStateValues GS [10|8|2]"}));
        // A line without "ST:" is not part of the state answer.
        QCOMPARE(shownAtQuery.at(1).mid(3), QStringList({"setStateValues TSSCN [1|2]",
                                                         "setStateValues NV [1]"}));
    }

    void emptyStateAnswerGoesOnWithTheScanQuery()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        session.config->stateModeChanged(true);
        QVERIFY(waitUntil([&] { return session.tracker->timesReceived("STAT") >= 2; }, 3000));
        session.config->stateModeChanged(false);
        const QByteArrayList expected{"AT+TSSCN=" + session.tracker->password.toLatin1() + ",",
                                      "AT+STAT=1d00,0,0", "AT+TSSCN=?", "AT+STAT=f0,0,0"};
        QCOMPARE(session.tracker->received.mid(0, 4), expected);
        // The first recorded call comes from the scan query, so the empty state answer produced
        // none of its own.
        QCOMPARE(session.gui->callsStartingWith(QStringLiteral("setStateValues")).first(),
                 QStringLiteral("setStateValues TSSCN [0]"));
    }

    void answerOfAnotherCommandIsLoggedShownAndPollingGoesOn()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        // Only the query gets the foreign name; the execute is still answered normally, so the
        // cycle can start.
        session.tracker->setCustomAnswer(QStringLiteral("TSSCN"), [](const QByteArray &line) {
            return line.endsWith("=?") ? QByteArray("+RESP:TSSCX,9\r\n") : QByteArray("+RESP:TSSCN,OK\r\n");
        });
        CLogCapture log;
        session.config->stateModeChanged(true);
        QVERIFY(waitUntil([&] { return session.tracker->timesReceived("STAT") >= 2; }, 3000));
        session.config->stateModeChanged(false);
        QVERIFY(log.count(QStringLiteral("Got wrong type command:  \"TSSCX\"")) >= 1);
        // The value is shown under the name the answer carries, not under the one that was asked
        // for.
        QCOMPARE(session.gui->callsStartingWith(QStringLiteral("setStateValues")).first(),
                 QStringLiteral("setStateValues TSSCX [9]"));
        // Index 3 follows the execute, the row 0 request and its query. Finding row 1 there shows
        // that the cycle moved on instead of repeating the row.
        QCOMPARE(session.tracker->received.at(3), QByteArray("AT+STAT=f0,0,0"));
    }

    void failureOnEveryAttemptStopsTheCycle()
    {
        CControllerRig session(4);
        QVERIFY(start(session));
        // With a state line available, a successful answer would reach the page, which gives the
        // check for no setStateValues calls its meaning.
        session.tracker->stateLines.insert("1d00,0,0", {"ST:IF,1"});
        // The attempt number has to lie beyond kAttempts, otherwise the request would succeed and
        // the cycle would go on.
        session.tracker->setAnswerOnAttempt(QStringLiteral("STAT"), 5);
        // Set after connecting, so only the page's commands get the short timeout. It lets every
        // attempt run out well within the 3000 ms wait.
        dynamic_cast<QBrennixWorker *>(session.config->worker)->setTimeoutCap(50);
        CLogCapture log;
        session.config->stateModeChanged(true);
        QVERIFY(waitUntil([&] { return log.count(QStringLiteral("Error answer!!!")) == 1; }, 3000));
        // Several 50 ms timeouts fit in here, so another attempt or a following command would be
        // seen.
        QTest::qWait(300);
        QCOMPARE(session.tracker->timesReceived("STAT"), QBrennixWorker::kAttempts);
        QCOMPARE(session.tracker->received.last(), QByteArray("AT+STAT=1d00,0,0"));
        QCOMPARE(session.gui->callsStartingWith(QStringLiteral("setStateValues")), QStringList());
        for (const QString &line : log.lines())
            QVERIFY2(!line.startsWith(QLatin1String("NOT DEFINED")), qPrintable(line));

        // Shown again, the page starts a new cycle.
        session.config->stateModeChanged(false);
        session.tracker->received.clear();
        session.config->stateModeChanged(true);
        QVERIFY(waitUntil([&] { return session.tracker->received.size() >= 3; }, 3000));
        session.config->stateModeChanged(false);
        QCOMPARE(session.tracker->received.mid(0, 2),
                 QByteArrayList({"AT+TSSCN=" + session.tracker->password.toLatin1() + ",", "AT+STAT=1d00,0,0"}));
    }

    // Shown again while two commands of earlier visits are out (the page's
    // own scan and a service command sent from the ready state), the page
    // sends nothing until both are answered, whichever ends first.
    void cycleWaitsForEveryEarlierCommand_data()
    {
        QTest::addColumn<int>("scanMs");
        QTest::addColumn<int>("serviceMs");

        QTest::addRow("scan answered first") << 100 << 500;
        QTest::addRow("service command answered first") << 500 << 100;
    }

    void cycleWaitsForEveryEarlierCommand()
    {
        QFETCH(int, scanMs);
        QFETCH(int, serviceMs);

        CControllerRig session(4);
        QVERIFY(start(session));
        // Delays are set after connecting and belong to one command each, which decides which of
        // the two answers comes first.
        session.tracker->setDelayFor(QStringLiteral("TSSCN"), scanMs);
        session.tracker->setDelayFor(QStringLiteral("GRST"), serviceMs);
        session.config->stateModeChanged(true);
        QVERIFY(waitUntil([&] { return session.tracker->timesReceived("TSSCN") == 1; }, 3000));
        session.config->stateModeChanged(false);
        session.config->execCommand(QStringLiteral("GRST"), QString());
        // Guards the premise of the test: with fewer than two commands out, the ordering check
        // below would prove little. The steps since the scan line arrived must fit within the
        // shorter delay, 100 ms.
        QCOMPARE(session.config->worker->commandsInFlight(), 2);
        session.config->stateModeChanged(true);

        // A reference, so that the wait below sees entries added later; a copy would stay as it is
        // now.
        const QStringList &wire = session.tracker->wire;
        const QString execute = QStringLiteral("in AT+TSSCN=%1,").arg(session.tracker->password);
        const QString scanAnswer = QStringLiteral("out +RESP:TSSCN,OK");
        const QString serviceAnswer = QStringLiteral("out +RESP:GRST,OK");
        QVERIFY2(waitUntil([&] { return wire.count(execute) == 2 && wire.contains(scanAnswer)
                                        && wire.contains(serviceAnswer); }, 3000),
                 qPrintable(wire.join('\n')));
        session.config->stateModeChanged(false);
        // The last execute belongs to the second visit. With the wire in scan, in GRST, out scan,
        // out GRST, in scan it has index 4, above the larger answer index 3. oneCommandAtATime
        // does not fit here, since GRST is sent on purpose while the scan is out.
        QVERIFY2(wire.lastIndexOf(execute) > qMax(wire.indexOf(scanAnswer), wire.indexOf(serviceAnswer)),
                 qPrintable(QStringLiteral("the cycle started while an earlier command was out:\n") + wire.join('\n')));
    }

    void hideShowAndSwitchKeepOneCommandOut_data()
    {
        QTest::addColumn<QString>("slow");

        QTest::addRow("scan execute slow") << "TSSCN";
        QTest::addRow("state request slow") << "STAT";
    }

    void hideShowAndSwitchKeepOneCommandOut()
    {
        QFETCH(QString, slow);

        CControllerRig session(4);
        QVERIFY(start(session));
        session.tracker->setDelayFor(slow, 120);
        session.config->stateModeChanged(true);
        QVERIFY(waitUntil([&] { return session.tracker->timesReceived(slow) >= 1; }, 3000));
        // Hidden and shown again while that command is out.
        session.config->stateModeChanged(false);
        session.config->stateModeChanged(true);
        // At least two of the three requests belong to the second visit, even when the first visit
        // was hidden during its own STAT.
        QVERIFY(waitUntil([&] { return session.tracker->timesReceived("STAT") >= 3; }, 5000));
        // From the live page straight to the console: the page hides, the
        // console shows.
        const int sentBefore = session.tracker->received.size();
        session.config->stateModeChanged(false);
        session.config->consoleModeChanged(true);
        QCOMPARE(session.stateName(), QStringLiteral("STATE_CONSOLE"));
        // More than three of the 120 ms delays, so a cycle still running behind the console would
        // have sent something.
        QTest::qWait(400);
        // Only the command already out when the page was hidden.
        QVERIFY(session.tracker->received.size() <= sentBefore);
        QString why;
        QVERIFY2(oneCommandAtATime(session.tracker->wire, &why), qPrintable(why + "\n" + session.tracker->wire.join('\n')));
        // The second visit started afresh with the execute and row 0.
        const QByteArray execute = "AT+TSSCN=" + session.tracker->password.toLatin1() + ",";
        // One execute for each visit.
        QCOMPARE(session.tracker->received.count(execute), 2);
        const int second = session.tracker->received.lastIndexOf(execute);
        QCOMPARE(session.tracker->received.value(second + 1), QByteArray("AT+STAT=1d00,0,0"));
        session.config->consoleModeChanged(false);
        QCOMPARE(session.stateName(), QStringLiteral("STATE_READY_WORK"));
    }
};

// The test class with its Q_OBJECT is declared in this .cpp, so the generated moc code has to be
// included at the end.
QTEST_GUILESS_MAIN(tst_StateDeviceState)
#include "tst_StateDeviceState.moc"
