#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QtTest>

#include <memory>

#include "app/SDeviceSettings.h"
#include "app/SServerSettings.h"
#include "controller/ExchangerFactory.h"
#include "controller/QBrennixConfig.h"
#include "controller/QBrennixWorker.h"
#include "controller/StateBase.h"
#include "controller/StateReadyWork.h"
#include "link/QAnswerBuffer.h"
#include "link/QBTExchanger.h"
#include "link/QComPortExchanger.h"
#include "link/QTcpExchanger.h"
#include "link/SAnswerPrefix.h"
#include "tests/support/CFakeBluetoothPlatform.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/CRecordingGui.h"
#include "tests/support/TestWait.h"
#include "tests/support/QLoopbackPeer.h"
#include "tests/support/QRelayServerEmulator.h"
#include "tests/support/QSocatPty.h"
#include "tests/support/QTrackerEmulator.h"

namespace {

// The serial port on a pseudo-terminal, which the system's port list never
// shows under a tracker's description.
CSerialPortAccess ptyAccess(const QString &path)
{
    CSerialPortAccess access;
    access.listPorts = [path] {
        return QList<CSerialPortAccess::SPort>{{path, QStringLiteral("USB Serial Device")}};
    };
    access.isPresent = [](const QString &name) { return QFileInfo::exists(name); };
    return access;
}

// The names of the process's threads.
QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll().trimmed());
    }
    return names;
}

// Threads of the process but Qt's pooled helpers, which come and go by
// themselves.
int threadCount()
{
    const QStringList names = threadNames();
    return names.size() - names.count(QStringLiteral("Thread (pooled)"));
}

// The count once it has held still for 200 ms: a thread that an earlier test
// joined may still be on its way out of the kernel's list, and counted in a
// baseline it would go missing later.
int settledThreadCount()
{
    int count = threadCount();
    QElapsedTimer held;
    held.start();
    QElapsedTimer total;
    total.start();
    while (held.elapsed() < 200 && total.elapsed() < 5000) {
        QTest::qWait(20);
        const int now = threadCount();
        if (now != count) {
            count = now;
            held.restart();
        }
    }
    return count;
}

// What the window is told while a tracker is connected and read in full.
QStringList connectionCalls(const QTrackerEmulator &tracker, const QString &password,
                            int workMode, int trackerId)
{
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
    QByteArrayList lines;
    for (const QString &cmd : QTrackerEmulator::settingCommands(tracker.hwType()))
        lines << "AT+" + cmd.toUtf8() + "=?";
    return lines;
}

} // namespace

#define WAIT_READY_WORK(ms) \
    QVERIFY(waitUntil([&] { return config->current == static_cast<StateBase *>(config->stateReadyWork); }, ms))

class tst_QBrennixConfigOverLinks : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CRecordingGui> gui;
    std::unique_ptr<QBrennixConfig> config;
    std::unique_ptr<QTrackerEmulator> tracker;
    std::unique_ptr<QRelayServerEmulator> relay;
    std::unique_ptr<QSocatPty> pty;
    std::unique_ptr<QLoopbackPeer> peer;

    void makeController(const QString &field)
    {
        gui.reset(new CRecordingGui);
        config.reset(new QBrennixConfig);
        gui->controller = config.get();
        gui->passwordField = field;
        config->setGui(gui.get());
        QCOMPARE(config->init(), 0);
        config->connectRetryMs = 100;
    }

    // A relay server on 127.0.0.1 with the tracker behind it; relay device
    // commands wait extraMs longer than on a direct link.
    void startRelay(int hwType, int trackerId, int extraMs = 18000)
    {
        tracker.reset(new QTrackerEmulator(hwType));
        tracker->trackerId = trackerId;
        relay.reset(new QRelayServerEmulator);
        QVERIFY(relay->listen());
        relay->attachTracker(tracker.get(), trackerId);
        config->setExchangerFactory([extraMs](const SDeviceSettings &device, const SServerSettings &server) {
            QBrennixAbstractExchanger *link = createExchanger(device, server);
            if (auto *relayLink = qobject_cast<QTcpExchanger *>(link))
                relayLink->setRelayExtraMs(unsigned(extraMs));
            return link;
        });
    }

    SServerSettings relayServer() const
    {
        SServerSettings server;
        server.host = QStringLiteral("127.0.0.1");
        server.port = relay ? relay->port() : 0;
        return server;
    }

    static SDeviceSettings device(int mode, int trackerId, const QString &password)
    {
        SDeviceSettings settings;
        settings.workMode = mode;
        settings.deviceId = trackerId;
        settings.password = password;
        return settings;
    }

    // A serial link on a pseudo-terminal whose other end is the tracker.
    void startSerial(int hwType)
    {
        pty.reset(new QSocatPty);
        QVERIFY(pty->start(60));
        tracker.reset(new QTrackerEmulator(hwType));
        QVERIFY(tracker->attach(pty.get()));
        const QString path = pty->toolPath();
        config->setExchangerFactory([path](const SDeviceSettings &, const SServerSettings &) {
            const QStringList descriptions{QStringLiteral("STMicroelectronics Virtual COM Port"),
                                           QStringLiteral("USB Serial Device")};
            return new QComPortExchanger(descriptions, nullptr, ptyAccess(path));
        });
    }

    // A Bluetooth link through the exchanger factory, over a fake system
    // whose stream reaches the tracker on 127.0.0.1.
    void startBluetooth(int hwType, int trackerId)
    {
        tracker.reset(new QTrackerEmulator(hwType));
        tracker->trackerId = trackerId;
        peer.reset(new QLoopbackPeer);
        QVERIFY(peer->listen());
        peer->attachTracker(tracker.get());
        auto platform = std::make_shared<CFakeBluetoothPlatform>();
        platform->devices = {CFakeBluetoothPlatform::device(QStringLiteral("BRENNIX_%1").arg(trackerId), 0x5A)};
        platform->setConnect(CFakeBluetoothPlatform::CONNECT_TO_PEER, peer->port());
        config->setExchangerFactory([platform](const SDeviceSettings &device, const SServerSettings &server) {
            return createExchanger(device, server, CSerialPortAccess::system(), platform);
        });
    }

private slots:
    void cleanup()
    {
        config.reset();
        gui.reset();
        relay.reset();
        tracker.reset();
        pty.reset();
        peer.reset();
    }

    void relayConnectsIdentifiesChecksAndReads_data()
    {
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

        makeController(QStringLiteral("1234"));
        startRelay(hwType, trackerId);
        config->settingsChanged(device(1, trackerId, QStringLiteral("1234")), relayServer());
        WAIT_READY_WORK(5000);

        QByteArray wire = QStringLiteral("$CONNECT:%1,%2,0,1234\r\n").arg(trackerId).arg(relayType).toUtf8();
        // The relay's own version request follows the first command the
        // connection result led to.
        wire += "$SEND:$HW?\r\n$SEND:$SW?\r\n$SEND:$SW?\r\n$SEND:AT+STID=?\r\n"
                "$SEND:AT+SUPW=1234,1234\r\n";
        for (const QByteArray &query : trackerQueries(*tracker))
            wire += "$SEND:" + query + "\r\n";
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

        makeController(QStringLiteral("1234"));
        startSerial(hwType);
        config->settingsChanged(device(0, 81, QStringLiteral("1234")), SServerSettings());
        WAIT_READY_WORK(8000);

        QByteArrayList lines{"$HW?", "$SW?", "AT+STID=?", "AT+SUPW=1234,1234"};
        lines << trackerQueries(*tracker);
        QCOMPARE(tracker->received, lines);
        QCOMPARE(gui->calls, connectionCalls(*tracker, QStringLiteral("1234"), 0, 81));
        QCOMPARE(config->deviceValues, tracker->settings);
    }

    void bluetoothConnectsIdentifiesChecksAndReads()
    {
        makeController(QStringLiteral("1234"));
        startBluetooth(4, 870051);
        config->settingsChanged(device(2, 870051, QStringLiteral("1234")), SServerSettings());
        WAIT_READY_WORK(8000);

        QVERIFY(qobject_cast<QBTExchanger *>(config->worker->exchanger()));
        QCOMPARE(peer->connectionsAccepted(), 1);
        QByteArray wire = "$HW?\r\n$SW?\r\nAT+STID=?\r\nAT+SUPW=1234,1234\r\n";
        for (const QByteArray &query : trackerQueries(*tracker))
            wire += query + "\r\n";
        QCOMPARE(peer->received, wire);
        QCOMPARE(gui->calls, connectionCalls(*tracker, QStringLiteral("1234"), 2, 870051));
        QCOMPARE(config->deviceValues, tracker->settings);
        QCOMPARE(int(config->hwType), 4);
    }

    void bluetoothLogsNeitherPasswordNorAnswers()
    {
        const QString secret = QStringLiteral("Pw9xQ");
        const QString command = QTrackerEmulator::settingCommands(4).constFirst();

        makeController(secret);
        startBluetooth(4, 81);
        tracker->password = secret;
        tracker->settings[command] = QStringLiteral("Zq7Apn");
        CLogCapture log({"QDEBUG", "QBLUETOOTH"});
        config->settingsChanged(device(2, 81, secret), SServerSettings());
        WAIT_READY_WORK(8000);

        const QStringList lines = CLogCapture::lines();
        QVERIFY(lines.contains(QStringLiteral("Start connect in another thread")));
        // "$HW?" and the password check, by their sizes.
        QVERIFY(lines.contains(QStringLiteral("Send data to BT:  6")));
        QVERIFY(lines.contains(QStringLiteral("Send data to BT:  %1").arg(QByteArray("AT+SUPW=Pw9xQ,Pw9xQ\r\n").size())));
        for (const QString &line : lines) {
            QVERIFY2(!line.contains(secret), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("Zq7Apn")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("+RESP:")), qPrintable(line));
        }
    }

    void bluetoothNewSettingsFreeTheTrackerForTheNextLink()
    {
        const int before = settledThreadCount();
        makeController(QStringLiteral("1234"));
        startBluetooth(4, 81);
        config->settingsChanged(device(2, 81, QStringLiteral("1234")), SServerSettings());
        WAIT_READY_WORK(8000);
        QPointer<QBrennixAbstractExchanger> old = config->worker->exchanger();

        config->settingsChanged(device(2, 81, QStringLiteral("1234")), SServerSettings());
        WAIT_READY_WORK(8000);
        // The retired link hung up of its own accord, so the tracker, which
        // takes one link, could take the new one.
        QTRY_VERIFY(old.isNull());
        QCOMPARE(peer->hangUpsSeen(), 1);
        QCOMPARE(peer->connectionsAccepted(), 2);
        QVERIFY(peer->isConnected());
        QCOMPARE(config->deviceValues, tracker->settings);

        config.reset();
        QTRY_VERIFY2(threadCount() == before, qPrintable(threadNames().join(QLatin1Char(','))));
        QTRY_COMPARE(peer->hangUpsSeen(), 2);
    }

    void wrongPasswordThenTheRightOneTyped()
    {
        makeController(QStringLiteral("1111"));
        startRelay(4, 81);
        config->settingsChanged(device(1, 81, QStringLiteral("1111")), relayServer());
        QTRY_COMPARE(gui->callsStartingWith("setPasswordError"), QStringList{"setPasswordError 1"});
        QCOMPARE(config->current->displayName(), QStringLiteral("STATE_CHECK_PASSWORD"));
        QCOMPARE(gui->loading(), 1);
        QCOMPARE(tracker->timesReceived("BPWR"), 0);

        gui->typePassword(QStringLiteral("1234"));
        WAIT_READY_WORK(5000);
        QCOMPARE(gui->callsStartingWith("setPasswordError"),
                 QStringList({"setPasswordError 1", "setPasswordError 0"}));
        const int check = tracker->received.indexOf("AT+SUPW=1111,1111");
        QVERIFY(check > 0);
        QCOMPARE(tracker->received.at(check + 1), QByteArray("AT+SUPW=1234,1234"));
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

        makeController(QStringLiteral("1234"));
        if (serial)
            startSerial(4);
        else
            startRelay(4, 81, 0);
        tracker->setSilent(true);
        CLogCapture log({"QDEBUG", "QDEBUG_COMPORTTHREAD", "QCOM_EXCH"});
        config->settingsChanged(device(serial ? 0 : 1, 81, QStringLiteral("1234")), relayServer());
        QTRY_COMPARE_WITH_TIMEOUT(CLogCapture::lines().count(QStringLiteral("Error answer!!!")), 1, 6000);
        QCOMPARE(tracker->timesReceived("$HW"), 3);
        // The state waits where it is, with the indicator on.
        QTest::qWait(300);
        QCOMPARE(tracker->timesReceived("$HW"), 3);
        QCOMPARE(config->current->displayName(), QStringLiteral("STATE_READ_DEVICE_INFO"));
        QCOMPARE(gui->loading(), 1);
        QCOMPARE(gui->connected(), 1);
    }

    void linkLossDuringTheReadReadsEverythingAgain()
    {
        makeController(QStringLiteral("1234"));
        startRelay(4, 81, 0);
        tracker->setLinkLossAfter(QStringLiteral("SMTD"));
        int losses = 0;
        connect(tracker.get(), &QTrackerEmulator::signalLinkLost, this, [this, &losses] {
            ++losses;
            tracker->setLinkLossAfter(QStringLiteral("SMTD"), false);
        });
        config->settingsChanged(device(1, 81, QStringLiteral("1234")), relayServer());

        // The second read may be over before a poll would see the first alone.
        QTRY_COMPARE(losses, 1);
        // The indicator goes off when waiting starts, and for the loss both
        // in the disconnection and in waiting again.
        QTRY_COMPARE(gui->calls.count(QStringLiteral("setConnectionState 0")), 3);
        WAIT_READY_WORK(8000);

        QCOMPARE(relay->lines.count(QByteArray("$CONNECT:81,4,0,1234")), 2);
        // Once per connection: nothing of the lost link stands in front of
        // the new "$HW?".
        QCOMPARE(tracker->timesReceived("$HW"), 2);
        QCOMPARE(tracker->timesReceived("BPWR"), 2);
        QCOMPARE(tracker->timesReceived("TSID"), 1);
        QCOMPARE(config->deviceValues, tracker->settings);
        // The second read shows every page again.
        QCOMPARE(gui->callsStartingWith("setCommandValues BPWR").size(), 2);
        QCOMPARE(gui->callsStartingWith("setCommandValues TSID").size(), 1);
    }

    void newSettingsTearTheOldLinkDown()
    {
        makeController(QStringLiteral("1234"));
        startRelay(4, 81, 0);
        config->settingsChanged(device(1, 81, QStringLiteral("1234")), relayServer());
        WAIT_READY_WORK(5000);
        QPointer<QBrennixAbstractExchanger> old = config->worker->exchanger();
        QCOMPARE(relay->clientCount(), 1);

        CLogCapture log({"QDEBUG", "QDEBUG_COMPORTTHREAD", "QCOM_EXCH"});
        gui->calls.clear();
        const int received = tracker->received.size();
        config->settingsChanged(device(1, 81, QStringLiteral("1234")), relayServer());
        QVERIFY(config->worker->exchanger() != old.data());
        // The old link's late events, raised before its deferred delete runs.
        QVERIFY(!old.isNull());
        const QStringList calls = gui->calls;
        static const SAnswerPrefix hwPrefix{QByteArrayLiteral("$HW:"), ','};
        QAnswerBuffer hw(QBrennixWorker::CMD_HW_VERSION);
        hw.addLine("$HW:Brennix_3,1,SIMCOM", &hwPrefix);
        emit old->SignalGotAnswer(hw);
        emit old->SignalConnectionResult(true);
        emit old->SignalDisconnected();
        QCOMPARE(config->current->displayName(), QStringLiteral("STATE_WAIT_CONNECTION"));
        QCOMPARE(gui->calls, calls);
        QCOMPARE(int(config->hwType), 0);
        WAIT_READY_WORK(5000);
        QTRY_VERIFY(old.isNull());
        QTRY_COMPARE(relay->clientCount(), 1);

        // One new connection, read once, and nothing of the old link in
        // between.
        QCOMPARE(gui->calls, connectionCalls(*tracker, QStringLiteral("1234"), 1, 81));
        QByteArrayList lines{"$HW?", "$SW?", "$SW?", "AT+STID=?", "AT+SUPW=1234,1234"};
        lines << trackerQueries(*tracker);
        QCOMPARE(tracker->received.mid(received), lines);
        for (const QString &line : CLogCapture::lines()) {
            QVERIFY2(!line.startsWith(QLatin1String("NOT DEFINED")), qPrintable(line));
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

        makeController(QStringLiteral("wrong"));
        if (serial)
            startSerial(4);
        else
            startRelay(4, 81, 0);
        tracker->password = secret;
        CLogCapture log({"QDEBUG", "QDEBUG_COMPORTTHREAD", "QCOM_EXCH"});
        config->settingsChanged(device(serial ? 0 : 1, 81, secret), relayServer());
        WAIT_READY_WORK(8000);
        config->worker->sendCommand(QStringLiteral("SMSD"), QStringLiteral("127.0.0.1,21289,BRX"));
        config->worker->sendExecuteCommand(QStringLiteral("SRBT"), QString());
        QTRY_VERIFY(tracker->timesReceived("SRBT") == 1);
        QTest::qWait(100);

        const QStringList lines = CLogCapture::lines();
        QVERIFY2(lines.size() > 30, qPrintable(QString::number(lines.size())));
        QVERIFY(lines.contains(QStringLiteral("Send command:  \"AT+SMSD=***\"")));
        for (const QString &line : lines)
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    void leavesNoThreadBehindWithALinkOpen()
    {
        const int before = settledThreadCount();
        makeController(QStringLiteral("1234"));
        startSerial(4);
        config->settingsChanged(device(0, 81, QStringLiteral("1234")), SServerSettings());
        WAIT_READY_WORK(8000);
        // A second link in between leaves a retired one behind too.
        config->settingsChanged(device(0, 81, QStringLiteral("1234")), SServerSettings());
        QTRY_COMPARE(threadCount(), before + 2);
        config.reset();
        // A joined thread may still be on its way out of the kernel's list
        // for a moment.
        QTRY_VERIFY2(threadCount() == before, qPrintable(threadNames().join(QLatin1Char(','))));
    }
};

QTEST_GUILESS_MAIN(tst_QBrennixConfigOverLinks)
#include "tst_QBrennixConfigOverLinks.moc"
