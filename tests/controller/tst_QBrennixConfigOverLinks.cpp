/*
 * Runs the controller from applied settings to the ready state over a relay server, a serial
 * pseudo-terminal and a fake Bluetooth system, with a tracker emulator at the far end. Each test
 * builds a rig with one of the start functions, applies a password and waits for a state, then
 * compares what the tracker or relay received, what the window was told and which values were
 * stored. Further tests cover a wrong password, a silent tracker, a lost link, settings applied
 * over an open link, secrets in the log and threads left behind. The rig owns all the parts and is
 * destroyed after each test.
 */
#include <QPointer>
#include <QtTest>

#include "controller/QBrennixConfig.h"
#include "controller/QBrennixWorker.h"
#include "link/QAnswerBuffer.h"
#include "link/QBTExchanger.h"
#include "link/SAnswerPrefix.h"
#include "tests/support/CControllerRig.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/ProcessCounts.h"

namespace {

// What the window is told while a tracker is connected and read in full.
QStringList connectionCalls(const QTrackerEmulator &tracker, const QString &password,
                            int workMode, int trackerId)
{
    // Callers compare the whole list, so order and repeats count. They pass workMode 1 for the
    // relay, 0 for serial and 2 for Bluetooth.
    QStringList calls{QStringLiteral("setSettings %1,%2,%3").arg(workMode).arg(trackerId).arg(password),
                      "setConnectionState 0", "setLoading 1",
                      QStringLiteral("setPassword %1").arg(password), "setConnectionState 1",
                      "setLoading 1",
                      QStringLiteral("setTargetCommands %1").arg(tracker.settings.size()),
                      QStringLiteral("setHwVersion %1.0").arg(tracker.hwType()),
                      "setSwVersion 99.264345.27", QStringLiteral("setTrackerId %1").arg(tracker.trackerId),
                      "setLoading 1", "setPasswordEnabled 1", "setPasswordError 0", "setLoading 1"};
    for (auto value = tracker.settings.cbegin(); value != tracker.settings.cend(); ++value)
        calls << QStringLiteral("setCommandValues %1 [%2]")
                     .arg(value.key(), value.value().split(QLatin1Char(',')).join(QLatin1Char('|')));
    calls << "setLoading 0";
    return calls;
}

QByteArrayList trackerQueries(const QTrackerEmulator &tracker)
{
    // Lines carry no line end, because callers compare them both with the tracker's split lines
    // and, after adding "\r\n", with raw bytes. SMSD gives "AT+SMSD=?".
    QByteArrayList lines;
    for (const QString &cmd : QTrackerEmulator::settingCommands(tracker.hwType()))
        lines << "AT+" + cmd.toUtf8() + "=?";
    return lines;
}

} // namespace

class tst_QBrennixConfigOverLinks : public QObject
{
    Q_OBJECT

private:
    // Owns everything the pointers below refer to, so they are valid only until the rig is
    // replaced or cleaned up. The config pointer goes stale earlier in tests that reset
    // rig->config.
    std::unique_ptr<CControllerRig> rig;
    // Short names for what the rig holds.
    CRecordingGui *gui = nullptr;
    QBrennixConfig *config = nullptr;
    QTrackerEmulator *tracker = nullptr;
    QRelayServerEmulator *relay = nullptr;

    // The tool, with field in its password field, and a tracker.
    void makeRig(int hwType, int trackerId, const QString &field)
    {
        rig.reset(new CControllerRig(hwType));
        // The id and the password field are set before any link is opened, since connecting
        // already uses them.
        rig->tracker->trackerId = trackerId;
        rig->gui->passwordField = field;
        gui = rig->gui.get();
        config = rig->config.get();
        tracker = rig->tracker.get();
        // Stays null for serial and Bluetooth; startRelay fills it in once the relay is running.
        relay = nullptr;
    }

    // The tracker behind a relay server on 127.0.0.1; relay device commands
    // wait extraMs longer than on a direct link.
    void startRelay(int hwType, int trackerId, const QString &field, int extraMs = 18000)
    {
        makeRig(hwType, trackerId, field);
        QVERIFY(rig->useRelay(extraMs));
        relay = rig->relay.get();
    }

    // A serial link on a pseudo-terminal whose other end is the tracker.
    void startSerial(int hwType, const QString &field)
    {
        // The id 81 is fixed here, and the serial test expects the same number in its window
        // calls.
        makeRig(hwType, 81, field);
        QVERIFY(rig->useSerial());
    }

    // Bluetooth over the fake system, through the exchanger factory.
    void startBluetooth(int hwType, int trackerId, const QString &field)
    {
        makeRig(hwType, trackerId, field);
        QVERIFY(rig->useBluetooth());
    }

private slots:
    // QtTest calls this after each test function and each data row, also after a failed one, so no
    // link or thread is carried into the next row.
    void cleanup()
    {
        rig.reset();
    }

    void relayConnectsIdentifiesChecksAndReads_data()
    {
        // The relay type is not always the hardware type: type 5 asks for relay type 4. In these
        // rows the ids below 950000 go with relay type 4 and the one above with 3.
        QTest::addColumn<int>("hwType");
        QTest::addColumn<int>("trackerId");
        QTest::addColumn<int>("relayType");   // the type the connect request names

        QTest::addRow("type 4") << 4 << 949999 << 4;
        QTest::addRow("type 3") << 3 << 950001 << 3;
        QTest::addRow("type 5") << 5 << 5005 << 4;
    }

    void relayConnectsIdentifiesChecksAndReads()
    {
        QFETCH(int, hwType);
        QFETCH(int, trackerId);
        QFETCH(int, relayType);

        // Keeps the default of 18000 extra milliseconds, so a command that had to time out first
        // would miss the 5000 ms limit below.
        startRelay(hwType, trackerId, QStringLiteral("1234"));
        rig->apply(QStringLiteral("1234"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);

        // For the first row this gives "$CONNECT:949999,4,0,1234". The relay takes this line
        // itself; what is meant for the tracker follows with "$SEND:" in front.
        QByteArray wire = QStringLiteral("$CONNECT:%1,%2,0,1234\r\n").arg(trackerId).arg(relayType).toUtf8();
        // The relay's own version request follows the first command the
        // connection result led to.
        wire += "$SEND:$HW?\r\n$SEND:$SW?\r\n$SEND:$SW?\r\n$SEND:AT+STID=?\r\n"
                "$SEND:AT+SUPW=1234,1234\r\n";
        for (const QByteArray &query : trackerQueries(*tracker))
            wire += "$SEND:" + query + "\r\n";
        // Compares the raw byte stream, so a repeated, missing or reordered command fails as well
        // as a wrong one.
        QCOMPARE(relay->received(), wire);

        QCOMPARE(gui->calls, connectionCalls(*tracker, QStringLiteral("1234"), 1, trackerId));
        QCOMPARE(config->deviceValues, tracker->settings);
        QCOMPARE(int(config->hwType), hwType);
        QCOMPARE(config->lastTrackerId, trackerId);
    }

    void serialConnectsIdentifiesChecksAndReads_data()
    {
        QTest::addColumn<int>("hwType");
        QTest::addRow("type 4") << 4;
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 5") << 5;
    }

    void serialConnectsIdentifiesChecksAndReads()
    {
        QFETCH(int, hwType);

        startSerial(hwType, QStringLiteral("1234"));
        rig->apply(QStringLiteral("1234"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 8000);

        // Without a relay there is no connect line and no "$SEND:" in front, and "$SW?" is asked
        // once instead of twice.
        QByteArrayList lines{"$HW?", "$SW?", "AT+STID=?", "AT+SUPW=1234,1234"};
        lines << trackerQueries(*tracker);
        QCOMPARE(tracker->received, lines);
        QCOMPARE(gui->calls, connectionCalls(*tracker, QStringLiteral("1234"), 0, 81));
        QCOMPARE(config->deviceValues, tracker->settings);
    }

    void bluetoothConnectsIdentifiesChecksAndReads()
    {
        startBluetooth(4, 870051, QStringLiteral("1234"));
        rig->apply(QStringLiteral("1234"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 8000);

        // Proves that the exchanger factory chose the Bluetooth link, which the traffic alone
        // would not show.
        QVERIFY(qobject_cast<QBTExchanger *>(config->worker->exchanger()));
        // The full event list is compared, so a second connection attempt would fail here.
        QCOMPARE(rig->bluetooth->events(), QStringList{"connect 90"});
        QCOMPARE(rig->peer->connectionsAccepted(), 1);
        QByteArray wire = "$HW?\r\n$SW?\r\nAT+STID=?\r\nAT+SUPW=1234,1234\r\n";
        for (const QByteArray &query : trackerQueries(*tracker))
            wire += query + "\r\n";
        QCOMPARE(rig->peer->received, wire);
        QCOMPARE(gui->calls, connectionCalls(*tracker, QStringLiteral("1234"), 2, 870051));
        QCOMPARE(config->deviceValues, tracker->settings);
        QCOMPARE(int(config->hwType), 4);
    }

    void bluetoothLogsNeitherPasswordNorAnswers()
    {
        const QString secret = QStringLiteral("Pw9xQ");
        const QString command = QTrackerEmulator::settingCommands(4).constFirst();

        startBluetooth(4, 81, secret);
        // Must match the password applied below, or the check would be refused and the ready state
        // not reached.
        tracker->password = secret;
        // Puts a recognisable text into a setting before connecting, so the normal read brings it
        // back as an answer that the log could leak.
        tracker->settings[command] = QStringLiteral("Zq7Apn");
        CLogCapture log({"QDEBUG", "QBLUETOOTH"});
        rig->apply(secret);
        WAIT_FOR_STATE(*rig, stateReadyWork, 8000);

        const QStringList lines = CLogCapture::lines();
        QVERIFY(lines.contains(QStringLiteral("Start connect in another thread")));
        // "$HW?" and the password check, by their sizes.
        QVERIFY(lines.contains(QStringLiteral("Send data to BT:  6")));
        // The size is 21: 8 for "AT+SUPW=", 5 for each password, 1 for the comma and 2 for the
        // line end. "$HW?" gives 6 in the same way.
        QVERIFY(lines.contains(QStringLiteral("Send data to BT:  %1").arg(QByteArray("AT+SUPW=Pw9xQ,Pw9xQ\r\n").size())));
        for (const QString &line : lines) {
            QVERIFY2(!line.contains(secret), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("Zq7Apn")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("+RESP:")), qPrintable(line));
        }
    }

    void bluetoothNewSettingsFreeTheTrackerForTheNextLink()
    {
        // Taken before the rig exists, so the comparison at the end also covers threads started
        // while connecting.
        const int before = settledCount(processThreadCount);
        startBluetooth(4, 81, QStringLiteral("1234"));
        rig->apply(QStringLiteral("1234"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 8000);
        // A QPointer turns null when its object is deleted, which lets the test watch the retired
        // exchanger go without touching freed memory.
        QPointer<QBrennixAbstractExchanger> old = config->worker->exchanger();

        rig->apply(QStringLiteral("1234"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 8000);
        // The retired link hung up of its own accord, so the tracker, which
        // takes one link, could take the new one.
        QTRY_VERIFY(old.isNull());
        QCOMPARE(rig->peer->hangUpsSeen(), 1);
        QCOMPARE(rig->peer->connectionsAccepted(), 2);
        QVERIFY(rig->peer->isConnected());
        QCOMPARE(config->deviceValues, tracker->settings);

        // Destroying the controller must end its threads and hang up the second link, which takes
        // the peer's count from 1 to 2. The peer learns of it through the event loop, hence the
        // retry.
        rig->config.reset();
        QTRY_VERIFY2(processThreadCount() == before, qPrintable(processThreadNames().join(QLatin1Char(','))));
        QTRY_COMPARE(rig->peer->hangUpsSeen(), 2);
    }

    void wrongPasswordThenTheRightOneTyped()
    {
        startRelay(4, 81, QStringLiteral("1111"));
        rig->apply(QStringLiteral("1111"));
        // Waits for the refusal first; the checks after it describe a controller that stays in the
        // password state with the indicator on.
        QTRY_COMPARE(gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 1"});
        QCOMPARE(config->currentState()->displayName(), QStringLiteral("STATE_CHECK_PASSWORD"));
        QCOMPARE(gui->loading(), 1);
        // BPWR is the first setting to be read, so zero requests mean that reading has not begun.
        QCOMPARE(tracker->timesReceived("BPWR"), 0);

        // Typing is enough to start a new check; the settings are not applied again.
        gui->typePassword(QStringLiteral("1234"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        QCOMPARE(gui->callsStartingWith("setPasswordError"),
                 QStringList({"setPasswordError 1", "setPasswordError 0"}));
        const int check = tracker->received.indexOf("AT+SUPW=1111,1111");
        // A missing line gives -1, and 0 would mean the password was checked before the tracker
        // was identified. Both fail.
        QVERIFY(check > 0);
        QCOMPARE(tracker->received.at(check + 1), QByteArray("AT+SUPW=1234,1234"));
        // Reading starts directly behind the accepted password, with no second identification in
        // between.
        QCOMPARE(tracker->received.at(check + 2), QByteArray("AT+BPWR=?"));
        QCOMPARE(config->deviceValues, tracker->settings);
    }

    void silentTrackerIsAskedThreeTimes_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::addRow("relay") << false;
        QTest::addRow("serial") << true;
    }

    void silentTrackerIsAskedThreeTimes()
    {
        QFETCH(bool, serial);

        if (serial)
            startSerial(4, QStringLiteral("1234"));
        else
            startRelay(4, 81, QStringLiteral("1234"), 0);
        // Silent before the settings are applied, so the very first "$HW?" goes unanswered. The
        // relay runs with no extra wait here, which lets all three tries fit into the 6000 ms
        // below.
        tracker->setSilent(true);
        CLogCapture log({"QDEBUG", "QDEBUG_COMPORTTHREAD", "QCOM_EXCH"});
        rig->apply(QStringLiteral("1234"));
        QTRY_COMPARE_WITH_TIMEOUT(CLogCapture::lines().count(QStringLiteral("Error answer!!!")), 1, 6000);
        QCOMPARE(tracker->timesReceived("$HW"), 3);
        // The state waits where it is, with the indicator on.
        QTest::qWait(300);
        // A fourth request during the pause would show here.
        QCOMPARE(tracker->timesReceived("$HW"), 3);
        QCOMPARE(config->currentState()->displayName(), QStringLiteral("STATE_READ_DEVICE_INFO"));
        QCOMPARE(gui->loading(), 1);
        // The link itself is still up; only the tracker behind it gives no answer.
        QCOMPARE(gui->connected(), 1);
    }

    void linkLossDuringTheReadReadsEverythingAgain()
    {
        startRelay(4, 81, QStringLiteral("1234"), 0);
        // Breaks the link in the middle of the read: BPWR has been asked by then, TSID has not.
        tracker->setLinkLossAfter(QStringLiteral("SMTD"));
        int losses = 0;
        // Disarms the loss as soon as it has happened, or the second read would break off at the
        // same command again.
        connect(tracker, &QTrackerEmulator::signalLinkLost, this, [this, &losses] {
            ++losses;
            tracker->setLinkLossAfter(QStringLiteral("SMTD"), false);
        });
        rig->apply(QStringLiteral("1234"));

        // The second read may be over before a poll would see the first alone.
        QTRY_COMPARE(losses, 1);
        // The indicator goes off when waiting starts, and for the loss both
        // in the disconnection and in waiting again.
        QTRY_COMPARE(gui->calls.count(QStringLiteral("setConnectionState 0")), 3);
        // Comes after the loss has been seen, so the ready state waited for is that of the second
        // connection.
        WAIT_FOR_STATE(*rig, stateReadyWork, 8000);

        QCOMPARE(relay->lines.count(QByteArray("$CONNECT:81,4,0,1234")), 2);
        // Once per connection: nothing of the lost link stands in front of
        // the new "$HW?".
        QCOMPARE(tracker->timesReceived("$HW"), 2);
        // BPWR comes before the break and is read on both connections, TSID comes after it and is
        // read on the second alone. A read that resumed where it stopped would give one BPWR.
        QCOMPARE(tracker->timesReceived("BPWR"), 2);
        QCOMPARE(tracker->timesReceived("TSID"), 1);
        QCOMPARE(config->deviceValues, tracker->settings);
        // The second read shows every page again.
        QCOMPARE(gui->callsStartingWith("setCommandValues BPWR").size(), 2);
        QCOMPARE(gui->callsStartingWith("setCommandValues TSID").size(), 1);
    }

    void newSettingsTearTheOldLinkDown()
    {
        startRelay(4, 81, QStringLiteral("1234"), 0);
        rig->apply(QStringLiteral("1234"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        QPointer<QBrennixAbstractExchanger> old = config->worker->exchanger();
        QCOMPARE(relay->clientCount(), 1);

        CLogCapture log({"QDEBUG", "QDEBUG_COMPORTTHREAD", "QCOM_EXCH"});
        // From here on the recorded calls belong to the second connection; the received count
        // below cuts the tracker's lines at the same point.
        gui->calls.clear();
        const int received = tracker->received.size();
        rig->apply(QStringLiteral("1234"));
        // Checked with no event loop run since apply, so the exchange of links must be complete
        // when apply returns.
        QVERIFY(config->worker->exchanger() != old.data());
        // The old link's late events, raised before its deferred delete runs.
        QVERIFY(!old.isNull());
        const QStringList calls = gui->calls;
        // addLine gets the address of this prefix, and static storage keeps it valid for any copy
        // of the buffer.
        static const SAnswerPrefix hwPrefix{QByteArrayLiteral("$HW:"), ','};
        QAnswerBuffer hw(QBrennixWorker::CMD_HW_VERSION);
        hw.addLine("$HW:Brennix_3,1,SIMCOM", &hwPrefix);
        // Raises by hand the answer, the connection result and the disconnection that a retired
        // link could still deliver. A controller that listened would change state, hwType or the
        // window calls.
        emit old->SignalGotAnswer(hw);
        emit old->SignalConnectionResult(true);
        emit old->SignalDisconnected();
        QCOMPARE(config->currentState()->displayName(), QStringLiteral("STATE_WAIT_CONNECTION"));
        QCOMPARE(gui->calls, calls);
        // The first connection had identified type 4, so 0 shows both that apply starts
        // identification afresh and that the old link's "$HW:" answer was not taken.
        QCOMPARE(int(config->hwType), 0);
        WAIT_FOR_STATE(*rig, stateReadyWork, 5000);
        QTRY_VERIFY(old.isNull());
        // Back to one client: the old connection was closed and not just ignored.
        QTRY_COMPARE(relay->clientCount(), 1);

        // One new connection, read once, and nothing of the old link in
        // between.
        QCOMPARE(gui->calls, connectionCalls(*tracker, QStringLiteral("1234"), 1, 81));
        QByteArrayList lines{"$HW?", "$SW?", "$SW?", "AT+STID=?", "AT+SUPW=1234,1234"};
        lines << trackerQueries(*tracker);
        QCOMPARE(tracker->received.mid(received), lines);
        for (const QString &line : CLogCapture::lines()) {
            QVERIFY2(!line.startsWith(QLatin1String("NOT DEFINED")), qPrintable(line));
            // An orderly replacement must not be reported as a lost device.
            QVERIFY2(line != QLatin1String("Device has been disconnected"), qPrintable(line));
        }
    }

    void passwordReachesNoLogLine_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::addRow("relay") << false;
        QTest::addRow("serial") << true;
    }

    void passwordReachesNoLogLine()
    {
        QFETCH(bool, serial);
        const QString secret = QStringLiteral("Pw9xQ");

        if (serial)
            startSerial(4, QStringLiteral("wrong"));
        else
            startRelay(4, 81, QStringLiteral("wrong"), 0);
        // The field still holds "wrong", so reaching the ready state depends on the password given
        // to apply.
        tracker->password = secret;
        CLogCapture log({"QDEBUG", "QDEBUG_COMPORTTHREAD", "QCOM_EXCH"});
        rig->apply(secret);
        WAIT_FOR_STATE(*rig, stateReadyWork, 8000);
        // Connecting covers the password check; these two add a write and an execute command. A
        // write sends the password ahead of its value, so its log line has to be masked.
        config->worker->sendCommand(QStringLiteral("SMSD"), QStringLiteral("127.0.0.1,21289,BRX"));
        config->worker->sendExecuteCommand(QStringLiteral("SRBT"), QString());
        // SRBT was sent last, so once it arrives the write has been dealt with too.
        QTRY_VERIFY(tracker->timesReceived("SRBT") == 1);
        QTest::qWait(100);

        const QStringList lines = CLogCapture::lines();
        // Guards against a capture that caught little or nothing, for which the search below would
        // pass without proving anything.
        QVERIFY2(lines.size() > 30, qPrintable(QString::number(lines.size())));
        QVERIFY(lines.contains(QStringLiteral("Send command:  \"AT+SMSD=***\"")));
        for (const QString &line : lines)
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    void leavesNoThreadBehindWithALinkOpen()
    {
        const int before = settledCount(processThreadCount);
        startSerial(4, QStringLiteral("1234"));
        rig->apply(QStringLiteral("1234"));
        WAIT_FOR_STATE(*rig, stateReadyWork, 8000);
        // A second link in between leaves a retired one behind too.
        rig->apply(QStringLiteral("1234"));
        // Makes sure extra threads are running when the controller is destroyed; otherwise a final
        // count equal to the first would say little.
        QTRY_COMPARE(processThreadCount(), before + 2);
        // Destroys the controller alone and leaves the rest of the rig standing, so the count must
        // fall through the controller's own shutdown.
        rig->config.reset();
        // A joined thread may still be on its way out of the kernel's list
        // for a moment.
        QTRY_VERIFY2(processThreadCount() == before, qPrintable(processThreadNames().join(QLatin1Char(','))));
    }
};

QTEST_GUILESS_MAIN(tst_QBrennixConfigOverLinks)
#include "tst_QBrennixConfigOverLinks.moc"
