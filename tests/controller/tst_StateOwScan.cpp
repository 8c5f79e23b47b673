/*
 * Exercises the bus scan that rescanOwBus starts, against an emulated tracker with scripted
 * answers. A start line goes out first; while the answer is just OK, a query follows after each
 * pause of kPollPauseMs, and the first answer with another value fills the device list and returns
 * the controller to the ready state. The tests also cut the scan short by leaving the page,
 * switching pages, applying settings or losing the link. To prove that nothing more is sent, they
 * wait longer than one pause and then look at the received lines.
 */
#include <QtTest>

#include "controller/QBrennixWorker.h"
#include "controller/StateOwScan.h"
#include "CScanRig.h"
#include "tests/support/CLogCapture.h"

namespace {

// The start carries the password and the value 1, while the query carries neither. Comparing whole
// lines therefore tells a restart from a poll.
const QByteArray kStart("AT+TSSCN=1234,1");
const QByteArray kQuery("AT+TSSCN=?");
const QByteArray kNothingYet("+RESP:TSSCN,OK\r\n");

int countOf(const QByteArrayList &lines, const QByteArray &line)
{
    return int(lines.count(line));
}

// Counts by command key, so starts and queries both count: a start and two queries give 3.
int scanLines(const QByteArrayList &lines)
{
    int n = 0;
    for (const QByteArray &line : lines)
        n += QTrackerEmulator::keyOf(line) == QLatin1String("TSSCN");
    return n;
}

} // namespace

class tst_StateOwScan : public QObject
{
    Q_OBJECT

private:
    // A scan under way on a bus without devices, in its first pause.
    bool startEmptyScan(CScanRig &s)
    {
        // The script stays in force after this helper returns, so later queries in the calling
        // test also find no devices.
        s.script("TSSCN", [](const QByteArray &, int) { return kNothingYet; });
        s.config->rescanOwBus();
        if (!s.waitForLine(kStart))
            return false;
        // The answer is on its way when the line arrives; the pause begins
        // once the state has it.
        QTest::qWait(300);
        // A single line means the first query has not gone out yet. This relies on kPollPauseMs
        // being longer than the wait above.
        return s.tracker->received.size() == 1;
    }

private slots:
    void emptyAnswersArePolledAfterAPauseUntilDevicesShow()
    {
        CScanRig s;
        QVERIFY(s.start());
        // n counts the calls from 1: the start and the first query get a bare OK, the second query
        // gets the devices.
        s.script("TSSCN", [](const QByteArray &, int n) {
            return n < 3 ? kNothingYet : QByteArray("+RESP:TSSCN,28FF01,28FF02\r\n");
        });
        s.config->rescanOwBus();
        QCOMPARE(s.state(), QStringLiteral("STATE_OW_SCAN"));
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QStringLiteral("STATE_READY_WORK"), 6000);

        QCOMPARE(s.tracker->received, QByteArrayList({kStart, kQuery, kQuery}));
        // The whole call list is compared, so clearing the list again between polls or ending the
        // loading early would fail here.
        QCOMPARE(s.gui->calls, QStringList({"clearOWDevices", "appendOWDevice 28FF01",
                                            "appendOWDevice 28FF02", "setLoading 0"}));
        for (int i = 1; i < s.arrivals.size(); ++i) {
            QVERIFY(s.arrivals.at(i).ms - s.arrivals.at(i - 1).ms >= StateOwScan::kPollPauseMs);
            // The window's timers keep running through the pause.
            QVERIFY(s.arrivals.at(i).ticks - s.arrivals.at(i - 1).ticks >= 15);
        }
        // Another full pause passes to show that polling has ended with the devices found.
        QTest::qWait(StateOwScan::kPollPauseMs + 200);
        QCOMPARE(scanLines(s.tracker->received), 3);
    }

    void everyValueButOkIsADevice_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("devices");

        // OK is dropped from the list, but the device next to it is still taken and ends the scan.
        QTest::addRow("acknowledgement and one device")
            << QByteArray("+RESP:TSSCN,OK,28FF03\r\n") << QStringList{"appendOWDevice 28FF03"};
        QTest::addRow("two devices in order")
            << QByteArray("+RESP:TSSCN,28FF02,28FF01\r\n")
            << QStringList{"appendOWDevice 28FF02", "appendOWDevice 28FF01"};
        // An empty value counts as a device with an empty name, hence the trailing space in the
        // recorded call.
        QTest::addRow("empty value") << QByteArray("+RESP:TSSCN,\r\n") << QStringList{"appendOWDevice "};
        // The comparison with OK is case-sensitive.
        QTest::addRow("lower case ok") << QByteArray("+RESP:TSSCN,ok\r\n") << QStringList{"appendOWDevice ok"};
    }

    void everyValueButOkIsADevice()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, devices);

        CScanRig s;
        QVERIFY(s.start());
        s.script("TSSCN", [answer](const QByteArray &, int) { return answer; });
        s.config->rescanOwBus();
        QTRY_COMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
        QCOMPARE(s.gui->callsStartingWith("appendOWDevice"), devices);
        // No query follows: the answer to the start line was enough to end the scan.
        QCOMPARE(s.tracker->received, QByteArrayList{kStart});
    }

    void secondRescanDuringTheScanOnlyWarns()
    {
        CScanRig s;
        QVERIFY(s.start());
        QVERIFY(startEmptyScan(s));
        CLogCapture log(QByteArrayList{});
        s.config->rescanOwBus();
        QCOMPARE(log.count("NOT DEFINED: onOwRescan for state:  \"STATE_OW_SCAN\""), 1);
        QVERIFY(s.waitForLine(kQuery));
        // The refused rescan sends no second start, and the poll that was already due still goes
        // out.
        QCOMPARE(s.tracker->received, QByteArrayList({kStart, kQuery}));
        QCOMPARE(s.gui->callsStartingWith("clearOWDevices").size(), 1);
        QCOMPARE(s.state(), QStringLiteral("STATE_OW_SCAN"));
    }

    void leavingThePageEndsTheScan()
    {
        CScanRig s;
        QVERIFY(s.start());
        QVERIFY(startEmptyScan(s));
        s.config->owScanModeChanged(false);
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
        // Long enough for the pending poll to have fired if leaving the page had not cancelled it.
        QTest::qWait(StateOwScan::kPollPauseMs + 300);
        QCOMPARE(s.tracker->received, QByteArrayList{kStart});
    }

    void anotherPageModeEndsTheScan_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("state");
        // The live state asks for the scan result itself as part of its cycle.
        QTest::addColumn<bool>("scanQueriesAreOurs");

        QTest::addRow("console") << "console" << "STATE_CONSOLE" << true;
        QTest::addRow("live state") << "state" << "STATE_DEVICE_STATE" << false;
        QTest::addRow("Bluetooth scan") << "bluetooth" << "STATE_BLUETOOTH_SCAN" << true;
    }

    void anotherPageModeEndsTheScan()
    {
        QFETCH(QString, page);
        QFETCH(QString, state);
        QFETCH(bool, scanQueriesAreOurs);

        CScanRig s;
        QVERIFY(s.start());
        QVERIFY(startEmptyScan(s));
        if (page == QLatin1String("console"))
            s.config->consoleModeChanged(true);
        else if (page == QLatin1String("state"))
            s.config->stateModeChanged(true);
        else
            s.config->bluetoothScanModeChanged(true);
        QCOMPARE(s.state(), state);
        QTest::qWait(StateOwScan::kPollPauseMs + 300);
        QCOMPARE(s.state(), state);
        // This holds for the live state too: its own execute has an empty value after the
        // password, AT+TSSCN=1234, and so differs from the start line, which ends in 1.
        QCOMPARE(countOf(s.tracker->received, kStart), 1);
        if (scanQueriesAreOurs)
            QCOMPARE(scanLines(s.tracker->received), 1);
    }

    void editAndApplyDuringTheScanWriteThatEdit()
    {
        CScanRig s;
        QVERIFY(s.start());
        QVERIFY(startEmptyScan(s));
        s.config->commandParamsChanged("TSID", "28FF01,,,");
        s.config->acceptSettings();
        QTRY_COMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
        QCOMPARE(s.tracker->settings.value("TSID"), QStringLiteral("28FF01,,,"));
        QTest::qWait(StateOwScan::kPollPauseMs + 300);
        // The edit goes out with the password in front, and no query stands between the lines, so
        // applying ended the scan as well.
        QCOMPARE(s.tracker->received, QByteArrayList({kStart, "AT+TSID=1234,28FF01,,,"}));
    }

    void answerAfterLeavingChangesNoState()
    {
        CScanRig s;
        QVERIFY(s.start());
        // Keeps the answer on its way while the page is left.
        s.tracker->setDelay(300);
        s.script("TSSCN", [](const QByteArray &, int) { return QByteArray("+RESP:TSSCN,28FF01\r\n"); });
        s.config->rescanOwBus();
        QVERIFY(s.waitForLine(kStart));
        s.config->owScanModeChanged(false);
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));

        // Waiting for the stored value proves that the late answer did arrive. Without this, the
        // two checks below could pass simply by running too early.
        QTRY_COMPARE(s.config->deviceValues.value("TSSCN"), QStringLiteral("28FF01"));
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
        QCOMPARE(s.gui->callsStartingWith("appendOWDevice"), QStringList());
    }

    void applyWhileTheScanWaitsForItsAnswerWritesTheEdit()
    {
        CScanRig s;
        QVERIFY(s.start());
        s.tracker->setDelay(300);
        s.script("TSSCN", [](const QByteArray &, int) { return kNothingYet; });
        s.config->rescanOwBus();
        QVERIFY(s.waitForLine(kStart));
        s.config->commandParamsChanged("TSID", "28FF01,,,");
        s.config->commandParamsChanged("IBTN", "KEY,,1");
        s.config->acceptSettings();
        // Checked without waiting: the write state is entered at once, although the scan's answer
        // is still out.
        QCOMPARE(s.state(), QStringLiteral("STATE_WRITE_SETTINGS"));
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QStringLiteral("STATE_READY_WORK"), 3000);
        // The scan's answer is not taken for the first write's.
        QCOMPARE(s.wire, QStringList({"in AT+TSSCN=1234,1", "in AT+IBTN=1234,KEY,,1",
                                      "out +RESP:TSSCN,OK", "out +RESP:IBTN,KEY,,1",
                                      "in AT+TSID=1234,28FF01,,,", "out +RESP:TSID,28FF01,,,"}));
        QCOMPARE(s.tracker->settings.value("TSID"), QStringLiteral("28FF01,,,"));
        QCOMPARE(s.tracker->settings.value("IBTN"), QStringLiteral("KEY,,1"));
        QTest::qWait(StateOwScan::kPollPauseMs + 300);
        QCOMPARE(scanLines(s.tracker->received), 1);
    }

    void answerNamingAnotherCommandRestartsAfterThePause()
    {
        CScanRig s;
        QVERIFY(s.start());
        CLogCapture log(QByteArrayList{});
        // Only the first answer carries a foreign name; the second start line then finds a device.
        s.script("TSSCN", [](const QByteArray &, int n) {
            return QByteArray(n == 1 ? "+RESP:BTCF,0\r\n" : "+RESP:TSSCN,28FF05\r\n");
        });
        s.config->rescanOwBus();
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QStringLiteral("STATE_READY_WORK"), 4000);
        QCOMPARE(log.count("Got wrong type command:  \"BTCF\""), 1);
        // Two start lines and no query: after a foreign answer the scan begins again instead of
        // polling.
        QCOMPARE(s.tracker->received, QByteArrayList({kStart, kStart}));
        QVERIFY(s.arrivals.at(1).ms - s.arrivals.at(0).ms >= StateOwScan::kPollPauseMs);
        // The restart keeps the list it was started with.
        QCOMPARE(s.gui->calls.mid(0, 2), QStringList({"clearOWDevices", "appendOWDevice 28FF05"}));
    }

    void scanThatFailsEveryAttemptStopsUntilThePageIsLeft()
    {
        CScanRig s;
        QVERIFY(s.start());
        // Shortens the timeouts so that all attempts run out within the 3000 ms wait below.
        dynamic_cast<QBrennixWorker *>(s.config->worker)->setTimeoutCap(200);
        s.tracker->setSilentFor("TSSCN");
        s.config->rescanOwBus();
        QTRY_COMPARE_WITH_TIMEOUT(s.tracker->received.size(), 3, 3000);
        QTest::qWait(StateOwScan::kPollPauseMs + 300);
        // The three equal lines are attempts at one command. Once they are used up, neither a poll
        // nor a restart follows, even after a full pause.
        QCOMPARE(s.tracker->received, QByteArrayList({kStart, kStart, kStart}));
        QCOMPARE(s.state(), QStringLiteral("STATE_OW_SCAN"));
        s.config->owScanModeChanged(false);
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
    }

    void lostLinkDuringThePauseSendsNoQuery()
    {
        CScanRig s;
        QVERIFY(s.start());
        QVERIFY(startEmptyScan(s));
        s.tracker->dropLink();
        // Any other state will do here; what matters is that the scan has been left before the
        // pause is waited out.
        QTRY_VERIFY(s.state() != QLatin1String("STATE_OW_SCAN"));
        QTest::qWait(StateOwScan::kPollPauseMs + 300);
        // The one scan line is the start sent before the link was lost.
        QCOMPARE(scanLines(s.tracker->received), 1);
    }
};

// The guiless main still provides a QCoreApplication, whose event loop the timers and waits of
// these tests need.
QTEST_GUILESS_MAIN(tst_StateOwScan)
#include "tst_StateOwScan.moc"
