/*
 * Runs the Bluetooth exchanger against a fake platform, with a loopback peer standing in for the
 * tracker where bytes have to flow. open looks for a device with the exact name, pairs if needed,
 * and leaves the connect to a device thread whose result comes back through the event loop. The
 * tests follow that path through signals, the platform's event list and log lines. They also count
 * streams, threads and descriptors to show that failed opens and deletion give back what they
 * took.
 */
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>

#include "link/CCommandProcessor.h"
#include "link/QBTExchanger.h"
#include "link/QBluetoothDevice.h"
#include "tests/support/CFakeBluetoothPlatform.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/ProcessCounts.h"
#include "tests/support/QLoopbackPeer.h"
#include "tests/support/TestWait.h"

typedef QList<IBluetoothPlatform::SKnownDevice> TDevices;
// Lets a device list travel through a QVariant, which the test table needs. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TDevices)

namespace {

const SAnswerPrefix kHw{"$HW:", ','};

SDeviceIdentity identity(int trackerId)
{
    return SDeviceIdentity::forBluetooth(trackerId);
}

// A port on 127.0.0.1 where nobody listens.
quint16 closedPort()
{
    QTcpServer server;
    // Port 0 asks the system for a free port. Once the server closes, a connect to that port is
    // refused.
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class tst_QBTExchanger : public QObject
{
    Q_OBJECT

private:
    // Shared with the exchanger. The test keeps its own reference so it can still read the events
    // after the exchanger is gone.
    std::shared_ptr<CFakeBluetoothPlatform> platform;
    std::unique_ptr<QLoopbackPeer> peer;

    // A tracker named for trackerId whose link reaches the peer.
    std::unique_ptr<QBTExchanger> makeLinkToPeer(int trackerId = 81)
    {
        // The address 0x11 is 17 in decimal, which is why the events read "connect 17".
        platform->devices = {CFakeBluetoothPlatform::device(QBTExchanger::deviceName(trackerId), 0x11)};
        platform->setConnect(CFakeBluetoothPlatform::CONNECT_TO_PEER, peer->port());
        // The link is returned unopened so that callers can attach their spies before calling
        // open. The peer must already be listening, as its port was read above.
        return std::make_unique<QBTExchanger>(identity(trackerId), platform);
    }

    static void sendHwQuery(QBTExchanger &link)
    {
        link.sendCommand("$HW?\r\n", CCommand(3, &kHw, false, 2000));
    }

private slots:
    // QtTest calls this before each test and each table row, so every row starts with no devices
    // or events from the one before.
    void init()
    {
        platform = std::make_shared<CFakeBluetoothPlatform>();
        peer = std::make_unique<QLoopbackPeer>();
        QVERIFY(peer->listen());
    }

    void cleanup()
    {
        peer.reset();
        platform.reset();
        // The stream count is static and outlives the platform object. Waiting for 0 keeps a
        // stream left by one test from upsetting the counts of the next.
        QTRY_COMPARE(CFakeBluetoothPlatform::liveStreams(), 0);
    }

    void trackerIsChosenByItsExactName_data()
    {
        QTest::addColumn<int>("trackerId");
        QTest::addColumn<TDevices>("devices");
        QTest::addColumn<QStringList>("events");   // pairing and connects, in order

        using P = CFakeBluetoothPlatform;
        QTest::addRow("id 0") << 0 << TDevices{P::device("BRENNIX_0", 1)} << QStringList{"connect 1"};
        QTest::addRow("other case") << 0 << TDevices{P::device("brennix_0", 1)} << QStringList();
        QTest::addRow("trailing blank") << 0 << TDevices{P::device("BRENNIX_0 ", 1)} << QStringList();
        // The wanted name is the beginning of the first device's name, so a prefix match would
        // connect to address 1.
        QTest::addRow("longer id") << 87005 << TDevices{P::device("BRENNIX_870051", 1), P::device("BRENNIX_87005", 2)}
                                   << QStringList{"connect 2"};
        QTest::addRow("two with the name: the first")
            << 7 << TDevices{P::device("Phone", 9), P::device("BRENNIX_7", 3), P::device("BRENNIX_7", 4)}
            << QStringList{"connect 3"};
        // The false marks the device as not remembered, which puts a pairing step before the
        // connect.
        QTest::addRow("not remembered: paired first")
            << 7 << TDevices{P::device("BRENNIX_7", 5, false)} << QStringList{"pair 5", "connect 5"};
        QTest::addRow("negative id") << -5 << TDevices{P::device("BRENNIX_18446744073709551611", 6)}
                                     << QStringList{"connect 6"};
        QTest::addRow("no devices") << 7 << TDevices() << QStringList();
    }

    void trackerIsChosenByItsExactName()
    {
        QFETCH(int, trackerId);
        QFETCH(TDevices, devices);
        QFETCH(QStringList, events);

        platform->devices = devices;
        // A connect that never finishes keeps results empty, so the check below sees what open
        // itself reported and not a later outcome.
        platform->setConnect(CFakeBluetoothPlatform::CONNECT_HANGS);
        CLogCapture log;
        QBTExchanger link(identity(trackerId), platform);
        QSignalSpy results(&link, &QAbstractExchanger::SignalConnectionResult);
        link.open();

        QVERIFY(CLogCapture::lines().contains(
            QStringLiteral("Start search device:  \"%1\"").arg(QBTExchanger::deviceName(trackerId))));
        // The search gives the adapter back whatever it found.
        QCOMPARE(platform->adaptersHeld(), 0);
        if (events.isEmpty()) {
            // Said before open returns, without a connect.
            QCOMPARE(results.size(), 1);
            QCOMPARE(results.at(0).at(0).toBool(), false);
            QCOMPARE(CLogCapture::count(QStringLiteral("Device not found!")), 1);
            // Gives a connect started by mistake on another thread time to appear in the events.
            QTest::qWait(50);
            QCOMPARE(platform->events(), QStringList());
        } else {
            QCOMPARE(results.size(), 0);
            QTRY_COMPARE(platform->events(), events);
            // The last event is the connect, so a lone connect gives 0 pairing lines, and a pair
            // followed by a connect gives 1.
            QCOMPARE(CLogCapture::count(QStringLiteral("Need to pair")), events.size() - 1);
            // The device thread's own steps only under QBLUETOOTH.
            QCOMPARE(CLogCapture::count(QStringLiteral("Start connect in another thread")), 0);
        }
    }

    void negativeIdIsNamedAsUnsigned()
    {
        // The id is widened to 64 bits and read as unsigned: 2^64 - 5 = 18446744073709551611.
        QCOMPARE(QBTExchanger::deviceName(-5), QStringLiteral("BRENNIX_18446744073709551611"));
        QCOMPARE(QBTExchanger::deviceName(870051), QStringLiteral("BRENNIX_870051"));
    }

    void noAdapterFailsBeforeOpenReturns()
    {
        platform->hasAdapter = false;
        // A matching device is present, so the failure can come only from the missing adapter.
        platform->devices = {CFakeBluetoothPlatform::device("BRENNIX_7", 1)};
        CLogCapture log;
        QBTExchanger link(identity(7), platform);
        QSignalSpy results(&link, &QAbstractExchanger::SignalConnectionResult);
        link.open();
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).toBool(), false);
        QCOMPARE(CLogCapture::count(QStringLiteral("Error find first radio!")), 1);
        QTest::qWait(50);
        QCOMPARE(platform->events(), QStringList());
        QCOMPARE(platform->adaptersHeld(), 0);
    }

    void bytesTravelBothWaysUnchanged()
    {
        std::unique_ptr<QBTExchanger> link = makeLinkToPeer();
        QSignalSpy results(link.get(), &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy answers(link.get(), &QAbstractExchanger::SignalGotAnswer);
        QSignalSpy raw(link.get(), &QAbstractExchanger::SignalGotRawData);
        link->open();
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).toBool(), true);

        sendHwQuery(*link);
        QTRY_COMPARE(peer->received, QByteArray("$HW?\r\n"));
        // The answer is cut in the middle of a line. The piece is passed on as raw data at once,
        // but no answer may come before the line end.
        peer->write("$HW:Brennix_4,");
        QTRY_COMPARE(raw.size(), 1);
        QCOMPARE(answers.size(), 0);
        peer->write("1,SIMCOM\r\n");
        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(raw.size(), 2);
        // Raw data keeps the pieces as they arrived; the answer below is put together from both.
        QCOMPARE(raw.at(1).at(0).toByteArray(), QByteArray("1,SIMCOM\r\n"));
        const QAnswerBuffer answer = answers.at(0).at(0).value<QAnswerBuffer>();
        QCOMPARE(answer.status, int(QAnswerBuffer::STATUS_ANSWERED));
        QCOMPARE(answer.firstLine().paramsFrom(0), QStringList({"Brennix_4", "1", "SIMCOM"}));
    }

    void peerHangUpIsOneDisconnectionAndOpenLinksAgain()
    {
        std::unique_ptr<QBTExchanger> link = makeLinkToPeer();
        CLogCapture log({"QDEBUG", "QBLUETOOTH"});
        QSignalSpy results(link.get(), &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy lost(link.get(), &QAbstractExchanger::SignalDisconnected);
        QSignalSpy answers(link.get(), &QAbstractExchanger::SignalGotAnswer);
        link->open();
        QTRY_COMPARE(results.size(), 1);

        QElapsedTimer sinceHangUp;
        sinceHangUp.start();
        peer->hangUp();
        // Waits up to 5 seconds, well past the limit checked below, so a late report fails with
        // its measured time and not as a bare time-out.
        QVERIFY(waitUntil([&] { return lost.size() == 1; }, 5000));
        const qint64 elapsed = sinceHangUp.elapsed();
        qInfo() << "loss reported" << elapsed << "ms after the hang-up";
        // One watchdog tick, with room for a busy machine.
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
        // Five more ticks, in which a watchdog still reporting the same loss would add a second
        // signal.
        QTest::qWait(5 * QBluetoothDevice::kWatchdogMs);
        QCOMPARE(lost.size(), 1);
        QTRY_COMPARE(CFakeBluetoothPlatform::liveStreams(), 0);
        // The device thread finds the loss, then the exchanger passes it on.
        const QStringList lines = CLogCapture::lines();
        QCOMPARE(lines.count(QStringLiteral("Open result:  true")), 1);
        QCOMPARE(lines.count(QStringLiteral("Not connected")), 1);
        QCOMPARE(lines.count(QStringLiteral("Disconnected")), 1);
        QVERIFY(lines.indexOf(QStringLiteral("Not connected")) < lines.indexOf(QStringLiteral("Disconnected")));

        // Written while no link is up: lost, and the command times out.
        link->sendCommand("$HW?\r\n", CCommand(3, &kHw, false, 100));
        QTRY_COMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).at(0).value<QAnswerBuffer>().status, int(QAnswerBuffer::STATUS_TIMEOUT));

        link->open();
        QTRY_COMPARE(results.size(), 2);
        QCOMPARE(results.at(1).at(0).toBool(), true);
        QCOMPARE(peer->connectionsAccepted(), 2);
        // Skips bytes that arrived earlier. If the query lost above were sent after all, the
        // comparison below would find two.
        const int before = peer->received.size();
        sendHwQuery(*link);
        QTRY_COMPARE(peer->received.mid(before), QByteArray("$HW?\r\n"));
        peer->write("$HW:Brennix_4,0,SIMCOM\r\n");
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(answers.at(1).at(0).value<QAnswerBuffer>().status, int(QAnswerBuffer::STATUS_ANSWERED));
        QCOMPARE(lost.size(), 1);
    }

    void secondOpenMakesNoSecondLink()
    {
        std::unique_ptr<QBTExchanger> link = makeLinkToPeer();
        QSignalSpy results(link.get(), &QAbstractExchanger::SignalConnectionResult);
        // The result cannot arrive before the second open, because no event loop runs between the
        // two calls.
        link->open();
        // Still connecting: the pending result stands for both.
        link->open();
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).toBool(), true);
        // Connected: success at once.
        link->open();
        // A plain compare, with no waiting: on a connected link the result must be there when open
        // returns.
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.at(1).at(0).toBool(), true);
        QTest::qWait(100);
        QCOMPARE(results.size(), 2);
        QCOMPARE(peer->connectionsAccepted(), 1);
        QCOMPARE(platform->events(), QStringList{"connect 17"});
    }

    void failedConnectIsReportedAfterOpenReturns_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("logLine");   // under QBLUETOOTH

        QTest::addRow("refused") << int(CFakeBluetoothPlatform::CONNECT_TO_PEER)
                                 << QStringLiteral("Error call connect:  %1").arg(int(QAbstractSocket::ConnectionRefusedError));
        QTest::addRow("fails") << int(CFakeBluetoothPlatform::CONNECT_FAILS)
                               << QStringLiteral("Error call connect:  %1").arg(CFakeBluetoothPlatform::kFailError);
        QTest::addRow("connected but unusable") << int(CFakeBluetoothPlatform::CONNECT_UNUSABLE)
                                                << "Error call connect:  the connected stream is not usable";
        QTest::addRow("no stream") << int(CFakeBluetoothPlatform::NO_STREAM) << "Error call socket:  10024";
    }

    void failedConnectIsReportedAfterOpenReturns()
    {
        QFETCH(int, mode);
        QFETCH(QString, logLine);

        platform->devices = {CFakeBluetoothPlatform::device("BRENNIX_81", 1)};
        // The closed port is what makes the row that connects to the peer fail with a refusal.
        platform->setConnect(CFakeBluetoothPlatform::EConnect(mode), closedPort());
        CLogCapture log({"QDEBUG", "QBLUETOOTH"});
        QBTExchanger link(identity(81), platform);
        QSignalSpy results(&link, &QAbstractExchanger::SignalConnectionResult);
        link.open();
        // Unlike a missing device or adapter, which is reported inside open, a failed connect is
        // found by the device thread and reported later.
        QCOMPARE(results.size(), 0);
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).toBool(), false);
        // Prints the whole log on failure, since the missing line alone would not show what
        // happened instead.
        QVERIFY2(CLogCapture::lines().contains(logLine), qPrintable(CLogCapture::lines().join('\n')));
        QVERIFY(CLogCapture::lines().contains(QStringLiteral("Open result:  false")));
        // The failed stream is given back.
        QTRY_COMPARE(CFakeBluetoothPlatform::liveStreams(), 0);
        // And the next open tries again.
        link.open();
        QTRY_COMPARE(results.size(), 2);
        QCOMPARE(results.at(1).at(0).toBool(), false);
    }

    void failingOpensGiveBackWhatTheyTook()
    {
        // Waits for the count to settle, so that threads still ending from an earlier test are not
        // taken for this one's.
        const int threadsBefore = settledCount(processThreadCount);
        {
            platform->devices = {CFakeBluetoothPlatform::device("BRENNIX_81", 1)};
            platform->setConnect(CFakeBluetoothPlatform::CONNECT_FAILS);
            QBTExchanger link(identity(81), platform);
            QSignalSpy results(&link, &QAbstractExchanger::SignalConnectionResult);
            // The first open may load what the process keeps for good.
            link.open();
            QTRY_COMPARE(results.size(), 1);
            QTRY_COMPARE(CFakeBluetoothPlatform::liveStreams(), 0);
            // Taken after the first open, so one-time loading does not count as a leak.
            const int descriptors = processDescriptorCount();
            const int threads = settledCount(processThreadCount);
            // The exchanger keeps a single device thread between opens, and later opens must not
            // add more.
            QCOMPARE(threads, threadsBefore + 1);
            for (int i = 0; i < 50; ++i) {
                link.open();
                // The first open gave one result, so round i = 0 waits for 2 and the last round
                // for 51. Each result must be in before the next open, as an open during a pending
                // connect shares its result.
                QVERIFY(waitUntil([&] { return results.size() == i + 2; }, 5000));
            }
            QTRY_COMPARE(CFakeBluetoothPlatform::liveStreams(), 0);
            QCOMPARE(processDescriptorCount(), descriptors);
            QCOMPARE(processThreadCount(), threads);
            QCOMPARE(platform->adaptersHeld(), 0);
            for (const QList<QVariant> &result : results)
                QCOMPARE(result.at(0).toBool(), false);
        }
        // The exchanger went with the block above, and its thread must go too.
        QTRY_COMPARE(processThreadCount(), threadsBefore);
    }

    void destroyingWhileConnectedHangsUpAndJoins()
    {
        const int threadsBefore = settledCount(processThreadCount);
        std::unique_ptr<QBTExchanger> link = makeLinkToPeer();
        QSignalSpy results(link.get(), &QAbstractExchanger::SignalConnectionResult);
        link->open();
        QTRY_COMPARE(results.size(), 1);
        // The exchanger can report success before the peer has handled the new connection, so both
        // sides are awaited before the delete.
        QTRY_VERIFY(peer->isConnected());

        link.reset();
        // Torn down before the delete returned.
        QCOMPARE(CFakeBluetoothPlatform::liveStreams(), 0);
        QCOMPARE(platform->events(), QStringList({"connect 17", "abort"}));
        // The peer learns of the hang-up through its own events, so this needs waiting, while the
        // stream count above does not.
        QTRY_COMPARE(peer->hangUpsSeen(), 1);
        QTRY_COMPARE(processThreadCount(), threadsBefore);
    }

    void destroyingWhileTheConnectHangsReturnsAtOnce()
    {
        const int threadsBefore = settledCount(processThreadCount);
        platform->devices = {CFakeBluetoothPlatform::device("BRENNIX_81", 1)};
        platform->setConnect(CFakeBluetoothPlatform::CONNECT_HANGS);
        auto link = std::make_unique<QBTExchanger>(identity(81), platform);
        QSignalSpy results(link.get(), &QAbstractExchanger::SignalConnectionResult);
        link->open();
        // Makes sure the device thread has reached the connect. Deleting sooner would not test the
        // breaking off of a pending connect.
        QTRY_COMPARE(platform->events(), QStringList{"connect 1"});

        QElapsedTimer deleting;
        deleting.start();
        link.reset();
        const qint64 elapsed = deleting.elapsed();
        qInfo() << "deleted with the connect pending in" << elapsed << "ms";
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
        // The abort is what frees the device thread from the hanging connect. Without it, joining
        // that thread would block the delete.
        QCOMPARE(platform->events(), QStringList({"connect 1", "abort"}));
        QCOMPARE(CFakeBluetoothPlatform::liveStreams(), 0);
        // A connect broken off by deletion reports neither success nor failure.
        QCOMPARE(results.size(), 0);
        QTRY_COMPARE(processThreadCount(), threadsBefore);
    }

    void logShowsCountsNotBytes()
    {
        std::unique_ptr<QBTExchanger> link = makeLinkToPeer();
        CLogCapture log({"QDEBUG", "QBLUETOOTH"});
        QSignalSpy answers(link.get(), &QAbstractExchanger::SignalGotAnswer);
        link->open();
        QTRY_VERIFY(peer->isConnected());
        link->sendCommand("AT+SUPW=Pw9xQ,Pw9xQ\r\n", CCommand(3, &kHw, false, 2000));
        QTRY_COMPARE(peer->received, QByteArray("AT+SUPW=Pw9xQ,Pw9xQ\r\n"));
        peer->write("$HW:Brennix_4,0,SIMPW8812\r\n");
        QTRY_COMPARE(answers.size(), 1);

        const QStringList lines = CLogCapture::lines();
        // The text sent is 19 characters plus the line end, 21 bytes; the reply is 25 plus 2, so
        // 27.
        QVERIFY(lines.contains(QStringLiteral("Send data to BT:  21")));
        QVERIFY(lines.contains(QStringLiteral("Incoming data:  27")));
        // Searches the whole captured log and not just the two count lines, so sent or received
        // text leaking into another message also fails.
        for (const QString &line : lines) {
            QVERIFY2(!line.contains(QLatin1String("Pw9xQ")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("SIMPW")), qPrintable(line));
        }
    }
};

// Sockets and queued signals need an event loop, but not a display.
QTEST_GUILESS_MAIN(tst_QBTExchanger)
#include "tst_QBTExchanger.moc"
