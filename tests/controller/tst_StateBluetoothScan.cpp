/*
 * Runs the Bluetooth scan page against an emulated tracker and checks which lines the tracker
 * received, in what order and with what pauses. A test builds its own rig, sets the module's mode,
 * the scripted answers and the filter, and then opens the page with
 * bluetoothScanModeChanged(true). From there the page is expected to query the mode, switch it if
 * needed, wait, start the scan and poll; closing it has to put back the mode it found. The
 * emulator's settings map holds the module's mode for the scripts and the checks alike, so it must
 * be filled before the page opens.
 */
#include <QtTest>

#include "controller/QBrennixWorker.h"
#include "controller/StateBluetoothScan.h"
#include "CScanRig.h"
#include "tests/support/CLogCapture.h"

namespace {

const QByteArray kModeQuery("AT+BTCF=?");
const QByteArray kModeSwitch("AT+BTCF=1234,1");
// Ends with the filter "-127," that startPolling sets, so the trailing comma belongs to the
// filter. A test that sets another filter never sees this line.
const QByteArray kDefaultStart("AT+BLSCN=1234,1,-127,");
const QByteArray kPoll("AT+BLSCN=?");
const char kGiveUp[] = "Bluetooth module does not switch to mode 1";

int countOf(const QByteArrayList &lines, const QByteArray &line)
{
    return int(lines.count(line));
}

// The query begins with the same "AT+BTCF=" as a write, so it has to be excluded by its full text.
bool isModeWrite(const QByteArray &line)
{
    return line.startsWith("AT+BTCF=") && line != kModeQuery;
}

// The module takes writes and reports its mode as the emulator keeps it.
QByteArray moduleAnswer(CScanRig &s, const QByteArray &line)
{
    // A write stores what follows its first comma: "AT+BTCF=1234,1" stores "1".
    if (line != kModeQuery)
        s.tracker->settings.insert("BTCF", QString::fromLatin1(line.mid(line.indexOf(',') + 1)));
    // Built after the store above, so a write is answered with the new mode and a query with the
    // current one.
    return "+RESP:BTCF," + s.tracker->settings.value("BTCF").toLatin1() + "\r\n";
}

} // namespace

// Qt Test runs the private slots as tests and takes their rows from the matching _data slots.
// startPolling sits outside the slots section so that it is not run as a test itself.
class tst_StateBluetoothScan : public QObject
{
    Q_OBJECT

private:
    // The page shown with the module in mode; false when the scan did not
    // start polling.
    bool startPolling(CScanRig &s, const QString &mode)
    {
        s.tracker->settings.insert("BTCF", mode);
        s.script("BTCF", [&s](const QByteArray &line, int) { return moduleAnswer(s, line); });
        // The scan start and the polls share the key BLSCN, so one script answers both. "OK" lists
        // no device.
        s.script("BLSCN", [](const QByteArray &, int) { return QByteArray("+RESP:BLSCN,OK\r\n"); });
        s.gui->bluetoothFilter = QStringLiteral("-127,");
        s.config->bluetoothScanModeChanged(true);
        return s.waitForLine(kPoll);
    }

private slots:
    void scanStartsAfterAPauseAndLeavingRestoresTheModeFound_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArrayList>("before");    // up to the scan start
        QTest::addColumn<QByteArray>("pauseAfter");
        QTest::addColumn<QByteArrayList>("onLeaving");

        // With the module already in mode 1 no switch is sent: the pause counts from the query,
        // and leaving writes nothing.
        QTest::addRow("already scanning")
            << "1" << QByteArrayList{kModeQuery, kDefaultStart} << kModeQuery << QByteArrayList{};
        // Here the pause counts from the switch, since that is what the module needs time for, and
        // leaving writes 0 back.
        QTest::addRow("switched from mode 0")
            << "0" << QByteArrayList{kModeQuery, kModeSwitch, kDefaultStart} << kModeSwitch
            << QByteArrayList{"AT+BTCF=1234,0"};
    }

    void scanStartsAfterAPauseAndLeavingRestoresTheModeFound()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArrayList, before);
        QFETCH(QByteArray, pauseAfter);
        QFETCH(QByteArrayList, onLeaving);

        CScanRig s;
        QVERIFY(s.start());
        QVERIFY(startPolling(s, mode));
        // Compares from index 0, so it relies on the tracker's list holding nothing from the
        // connection phase when the page opens.
        QCOMPARE(s.tracker->received.mid(0, before.size()), before);
        QCOMPARE(s.gui->calls.first(), QStringLiteral("clearBluetoothDevices"));
        QCOMPARE(s.state(), QStringLiteral("STATE_BLUETOOTH_SCAN"));

        const int paused = s.arrivalOf(pauseAfter);
        const int started = s.arrivalOf(kDefaultStart);
        QVERIFY(paused >= 0 && started > paused);
        QVERIFY2(s.arrivals.at(started).ms - s.arrivals.at(paused).ms >= StateBluetoothScan::kModeSettleMs,
                 "the scan starts before the module had its time");
        // The window's timers keep running meanwhile.
        QVERIFY(s.arrivals.at(started).ticks - s.arrivals.at(paused).ticks >= 15);
        // Polled without a pause once started.
        QVERIFY(s.arrivals.at(started + 1).ms - s.arrivals.at(started).ms < 500);

        s.config->bluetoothScanModeChanged(false);
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
        QTest::qWait(200);
        // Skips everything up to the scan start, so the switch made on entry is not taken for a
        // restore. From mode 0 the start is at index 2 and the search begins at 3.
        const int afterStart = s.tracker->received.indexOf(kDefaultStart) + 1;
        QByteArrayList modeWrites;
        for (const QByteArray &line : s.tracker->received.mid(afterStart)) {
            if (isModeWrite(line))
                modeWrites << line;
        }
        QCOMPARE(modeWrites, onLeaving);
        QCOMPARE(s.tracker->settings.value("BTCF"), mode);
        // Polling ended with the page: at most the poll in flight was answered.
        const int polls = countOf(s.tracker->received, kPoll);
        // The count was taken after the first wait; a poll timer still alive would raise it during
        // this one.
        QTest::qWait(200);
        QCOMPARE(countOf(s.tracker->received, kPoll), polls);
    }

    void filterGoesToTheTrackerUnchanged_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("start");

        QTest::addRow("signal and type") << "-80,E" << QByteArray("AT+BLSCN=1234,1,-80,E");
        // With an empty filter the separating comma goes too, rather than leaving "1234,1,".
        QTest::addRow("no filter") << "" << QByteArray("AT+BLSCN=1234,1");
    }

    void filterGoesToTheTrackerUnchanged()
    {
        QFETCH(QString, filter);
        QFETCH(QByteArray, start);

        CScanRig s;
        QVERIFY(s.start());
        // Mode 1 keeps a switch from coming between the query and the start, so the start is the
        // second line.
        s.tracker->settings.insert("BTCF", "1");
        s.gui->bluetoothFilter = filter;
        s.config->bluetoothScanModeChanged(true);
        QVERIFY(s.waitForLine(kPoll));
        QCOMPARE(s.tracker->received.mid(0, 2), QByteArrayList({kModeQuery, start}));
        s.config->bluetoothScanModeChanged(false);
    }

    void changedFilterRestartsTheScan()
    {
        CScanRig s;
        QVERIFY(s.start());
        QVERIFY(startPolling(s, "1"));
        QVERIFY(s.waitUntilPolls(3));
        // Three polls with the same filter must not have restarted the scan or cleared the list
        // again.
        QCOMPARE(countOf(s.tracker->received, kDefaultStart), 1);
        QCOMPARE(s.gui->callsStartingWith("clearBluetoothDevices").size(), 1);

        // Only the field changes and no signal is sent, so the running scan has to notice the new
        // filter by itself.
        s.gui->bluetoothFilter = QStringLiteral("-60,T");
        QVERIFY(s.waitForLine("AT+BLSCN=1234,1,-60,T"));
        QCOMPARE(s.gui->callsStartingWith("clearBluetoothDevices").size(), 2);
        QCOMPARE(s.config->stateBluetoothScan->lastFilter, QStringLiteral("-60,T"));
        const int restart = s.tracker->received.indexOf("AT+BLSCN=1234,1,-60,T");
        // Waits for two lines after the restart: with the restart at index 5 the size must reach
        // 8, which makes 6 and 7 readable below.
        QVERIFY(waitUntil([&] { return s.tracker->received.size() > restart + 2; }, 2000));
        QCOMPARE(s.tracker->received.mid(restart + 1, 2), QByteArrayList({kPoll, kPoll}));
        s.config->bluetoothScanModeChanged(false);
    }

    void devicesOfAnAnswerAreListed_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QStringList>("calls");

        // The battery comes in hundredths: 362 is shown as 3.62.
        QTest::addRow("number, signal, battery")
            << QByteArray("A1B2C3:-67/362") << QStringList{"appendBluetoothDevice A1B2C3 -67 3.62"};
        // The fraction keeps two digits: 5 becomes 0.05, not 0.5.
        QTest::addRow("battery below a tenth")
            << QByteArray("B7:-90/5") << QStringList{"appendBluetoothDevice B7 -90 0.05"};
        QTest::addRow("two devices in order")
            << QByteArray("A1:-67/362,B2:-80/410")
            << QStringList{"appendBluetoothDevice A1 -67 3.62", "appendBluetoothDevice B2 -80 4.10"};
        QTest::addRow("no separator") << QByteArray("A1") << QStringList{};
        QTest::addRow("separator alone") << QByteArray(":") << QStringList{};
        QTest::addRow("two separators") << QByteArray("A:B:C") << QStringList{};
        QTest::addRow("scan acknowledged") << QByteArray("OK") << QStringList{};
        // A missing or unreadable battery does not drop the device. Its field stays empty, hence
        // the blank at the end of the expected call.
        QTest::addRow("no battery")
            << QByteArray("A1:-67") << QStringList{"appendBluetoothDevice A1 -67 "};
        QTest::addRow("battery not a number")
            << QByteArray("A1:-67/x") << QStringList{"appendBluetoothDevice A1 -67 "};
        // Bad entries are skipped one by one: of three, only B2 is listed.
        QTest::addRow("skipped next to a device")
            << QByteArray("A1,B2:-50/300,C:D:E") << QStringList{"appendBluetoothDevice B2 -50 3.00"};
    }

    void devicesOfAnAnswerAreListed()
    {
        QFETCH(QByteArray, values);
        QFETCH(QStringList, calls);

        CScanRig s;
        QVERIFY(s.start());
        s.tracker->settings.insert("BTCF", "1");
        // Must give exactly kDefaultStart, or the script below would answer "OK" to the start and
        // no device would be named.
        s.gui->bluetoothFilter = QStringLiteral("-127,");
        // Only the scan start's answer names devices; the polls find none.
        s.script("BLSCN", [values](const QByteArray &line, int) {
            return "+RESP:BLSCN," + (line == kDefaultStart ? values : QByteArray("OK")) + "\r\n";
        });
        s.config->bluetoothScanModeChanged(true);
        QVERIFY(s.waitUntilPolls(2));
        QCOMPARE(s.gui->callsStartingWith("appendBluetoothDevice"), calls);
        s.config->bluetoothScanModeChanged(false);
    }

    void modeAnswerThatIsNotAModeStopsEverything_data()
    {
        QTest::addColumn<QByteArray>("answer");

        QTest::addRow("no value") << QByteArray("+RESP:BTCF\r\n");
        QTest::addRow("empty value") << QByteArray("+RESP:BTCF,\r\n");
        QTest::addRow("not a number") << QByteArray("+RESP:BTCF,on\r\n");
    }

    void modeAnswerThatIsNotAModeStopsEverything()
    {
        QFETCH(QByteArray, answer);

        CScanRig s;
        QVERIFY(s.start());
        CLogCapture log(QByteArrayList{});
        s.script("BTCF", [answer](const QByteArray &, int) { return answer; });
        s.config->bluetoothScanModeChanged(true);
        QTRY_VERIFY(!log.lines().filter("Bluetooth module mode is not a number").isEmpty());
        // Outlasts the settle pause, so a scan start wrongly scheduled would have arrived by now.
        QTest::qWait(StateBluetoothScan::kModeSettleMs + 200);
        s.config->bluetoothScanModeChanged(false);
        QTest::qWait(100);
        // No switch, no scan, and no mode written back that was never known.
        QCOMPARE(s.tracker->received, QByteArrayList{kModeQuery});
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
    }

    void moduleThatStaysInAnotherModeGetsThreeSwitches()
    {
        CScanRig s;
        QVERIFY(s.start());
        CLogCapture log(QByteArrayList{});
        // Found in mode 2, and answering 0 to every switch.
        s.script("BTCF", [](const QByteArray &line, int) {
            // The two answers differ so that the restore can be told apart: the mode to write back
            // is the 2 found first, not the 0 reported later.
            return QByteArray(line == kModeQuery ? "+RESP:BTCF,2\r\n" : "+RESP:BTCF,0\r\n");
        });
        s.config->bluetoothScanModeChanged(true);
        QTRY_COMPARE(log.count(kGiveUp), 1);
        QTest::qWait(StateBluetoothScan::kModeSettleMs + 200);
        QCOMPARE(s.tracker->received, QByteArrayList({kModeQuery, kModeSwitch, kModeSwitch, kModeSwitch}));
        QCOMPARE(log.count(kGiveUp), 1);

        s.config->bluetoothScanModeChanged(false);
        QVERIFY(s.waitForLine("AT+BTCF=1234,2"));
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
    }

    void enteringAgainStartsFromTheQuery()
    {
        CScanRig s;
        QVERIFY(s.start());
        QVERIFY(startPolling(s, "0"));
        s.config->bluetoothScanModeChanged(false);
        QVERIFY(s.waitForLine("AT+BTCF=1234,0"));
        // Lets the exchange for the restored mode finish before the setting and the received lines
        // are changed by hand.
        QTest::qWait(100);

        // The module is meanwhile in mode 1 by other means: nothing to restore.
        s.tracker->settings.insert("BTCF", "1");
        s.tracker->received.clear();
        s.config->bluetoothScanModeChanged(true);
        // Checked before the query can be answered: -1 means no mode is known yet. A 0 kept from
        // the first visit would be written back on leaving.
        QCOMPARE(s.config->stateBluetoothScan->savedMode, -1);
        QVERIFY(s.waitForLine(kPoll));
        QCOMPARE(s.tracker->received.mid(0, 2), QByteArrayList({kModeQuery, kDefaultStart}));
        s.config->bluetoothScanModeChanged(false);
        QTest::qWait(100);
        for (const QByteArray &line : qAsConst(s.tracker->received))
            QVERIFY2(!isModeWrite(line), line.constData());
    }

    void lateAnswersOfALeftScanAreOnlyStored()
    {
        CScanRig s;
        QVERIFY(s.start());
        s.tracker->settings.insert("BTCF", "0");
        s.script("BTCF", [&s](const QByteArray &line, int) { return moduleAnswer(s, line); });
        s.script("BLSCN", [](const QByteArray &line, int) {
            // Here the polls name a device and the start does not, so a late poll answer can be
            // recognised.
            return QByteArray(line == kPoll ? "+RESP:BLSCN,A1:-67/362\r\n" : "+RESP:BLSCN,OK\r\n");
        });
        s.gui->bluetoothFilter = QStringLiteral("-127,");
        s.config->bluetoothScanModeChanged(true);
        QVERIFY(s.waitUntilPolls(2));
        // The poll in flight and the mode written back answer only after the
        // page has been left and shown again.
        s.tracker->setDelay(300);
        s.config->bluetoothScanModeChanged(false);
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
        // Earlier polls stored this same text, so it is removed to make the wait below prove that
        // a new answer came.
        s.config->deviceValues.remove("BLSCN");
        s.gui->calls.clear();
        const int left = s.tracker->received.size();
        s.config->bluetoothScanModeChanged(true);
        QTRY_COMPARE(s.config->deviceValues.value("BLSCN"), QStringLiteral("A1:-67/362"));
        QVERIFY(waitUntil([&s] { return countOf(s.tracker->received, kDefaultStart) == 2; }, 4000));

        // The size was taken right after leaving, when the restoring write was already the last
        // line received; it is therefore at left - 1, followed by the new visit's lines.
        QCOMPARE(s.tracker->received.mid(left - 1, 4),
                 QByteArrayList({"AT+BTCF=1234,0", kModeQuery, kModeSwitch, kDefaultStart}));
        // The late answer was stored, yet A1 was not appended. This is checked as soon as the
        // second start arrives, before the new visit's own polls can list devices.
        QCOMPARE(s.gui->calls, QStringList{"clearBluetoothDevices"});
        QCOMPARE(s.config->stateBluetoothScan->savedMode, 0);
        s.config->bluetoothScanModeChanged(false);
    }

    void lostLinkDuringThePauseSendsNothingMoreAndNamesTheMode()
    {
        CScanRig s;
        QVERIFY(s.start());
        CLogCapture log(QByteArrayList{});
        s.script("BTCF", [&s](const QByteArray &line, int) {
            // The drop comes 100 ms after the switch arrives, within the settle pause. The tracker
            // is the timer's context object, so the timer does nothing once the tracker is
            // destroyed.
            if (line == kModeSwitch)
                QTimer::singleShot(100, s.tracker.get(), &QTrackerEmulator::dropLink);
            return moduleAnswer(s, line);
        });
        // No mode is set first: the test relies on the emulator starting in mode 0, which the
        // warning below names.
        s.config->bluetoothScanModeChanged(true);
        QTRY_VERIFY(s.state() != QLatin1String("STATE_BLUETOOTH_SCAN"));
        QCOMPARE(log.count("Bluetooth module mode is not restored, it stays in mode 1 instead of:  0"), 1);
        // The link comes back and the tracker is read again, without the scan.
        QTest::qWait(StateBluetoothScan::kModeSettleMs + 300);
        for (const QByteArray &line : qAsConst(s.tracker->received))
            QVERIFY2(QTrackerEmulator::keyOf(line) != QLatin1String("BLSCN"), line.constData());
        // Even with the link back, the old mode is not written; the warning is the only trace of
        // it.
        QCOMPARE(countOf(s.tracker->received, "AT+BTCF=1234,0"), 0);
    }

    void scanThatFailsEveryAttemptStopsAndLeavingStillRestores()
    {
        CScanRig s;
        QVERIFY(s.start());
        // Shortens the timeouts so that three unanswered attempts fit into the 4000 ms wait below.
        dynamic_cast<QBrennixWorker *>(s.config->worker)->setTimeoutCap(200);
        s.tracker->setSilentFor("BLSCN");
        s.script("BTCF", [&s](const QByteArray &line, int) { return moduleAnswer(s, line); });
        s.gui->bluetoothFilter = QStringLiteral("-127,");
        s.config->bluetoothScanModeChanged(true);
        QTRY_COMPARE_WITH_TIMEOUT(countOf(s.tracker->received, kDefaultStart), 3, 4000);
        // Longer than a capped timeout, so a fourth attempt would show up in the count.
        QTest::qWait(500);
        QCOMPARE(countOf(s.tracker->received, kDefaultStart), 3);
        QCOMPARE(countOf(s.tracker->received, kPoll), 0);
        // Giving up on the scan does not leave the page, so closing it still goes through the
        // restore.
        QCOMPARE(s.state(), QStringLiteral("STATE_BLUETOOTH_SCAN"));

        s.config->bluetoothScanModeChanged(false);
        QVERIFY(s.waitForLine("AT+BTCF=1234,0"));
        QCOMPARE(s.state(), QStringLiteral("STATE_READY_WORK"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include is there
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_StateBluetoothScan)
#include "tst_StateBluetoothScan.moc"
