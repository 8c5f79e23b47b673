/*
 * Runs QTcpExchanger against a relay server emulator on the local host, with a new server for each
 * test. The exchanger starts its TCP connection when constructed; open then asks for a tracker
 * with "$CONNECT:", and "$CONNECTED" from the server starts the session. Device bytes go out
 * wrapped in "$SEND:" and come back in "$ANSWER" lines, which are split into device lines. Tests
 * check the bytes the server received and the signals the exchanger raised, and many cover what
 * must be forgotten when a session or connection ends.
 */
#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

#include "link/CCommandProcessor.h"
#include "link/QTcpExchanger.h"
#include "tests/support/QRelayServerEmulator.h"

namespace {

const SAnswerPrefix kHw{"$HW:", ','};
const SAnswerPrefix kResp{"+RESP:", ','};
// Holds a '#' and is distinctive enough to be searched for in the log by
// passwordNeverReachesTheLog.
const QString kPassword = QStringLiteral("s3cr#t");

// Emptied by init before each test. It has no lock, so the collector relies on messages being
// logged from the test's thread.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void collectMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_messages << text;
    g_previous(type, context, text);
}

// Shows the device descriptors that the exchanger actually queued.
class QueueShowingTcpExchanger : public QTcpExchanger
{
public:
    using QTcpExchanger::QTcpExchanger;
    // Reads the queue behind sendCommand, so a test sees the timeout after the relay's extra has
    // been added, without waiting for it to run out.
    const QList<CCommand> &queued() const { return processor->pendingCommands(); }
};

} // namespace

class tst_QTcpExchanger : public QObject
{
    Q_OBJECT

private:
    // Lives from init to cleanup. Exchangers owned by a test function are gone before cleanup
    // deletes the server.
    QRelayServerEmulator *server = nullptr;

    // An exchanger whose TCP connection to the server is up.
    QTcpExchanger *connectedExchanger(int trackerId = 81)
    {
        // No open is needed for the TCP connection, as the constructor starts it. The port is read
        // here, so the server must be listening already.
        auto *x = new QTcpExchanger(QStringLiteral("127.0.0.1"), server->port(),
                                    SDeviceIdentity::forRelay(trackerId, kPassword));
        // Waits for both ends, since the client can be up before the server has accepted it, and
        // bytes sent then would find no client. On a timeout the caller gets null; otherwise the
        // caller owns the exchanger.
        if (!QTest::qWaitFor([&] { return x->isConnected() && server->clientCount() == 1; }, 5000)) {
            delete x;
            return nullptr;
        }
        return x;
    }

    QByteArray waitForBytes(int count)
    {
        // Waits for at least count bytes but hands over all that came and empties the server's
        // buffer. waitForBytes(1) thus serves to drop a request of no interest. A timeout only
        // warns, and the caller's comparison then fails.
        if (!QTest::qWaitFor([&] { return server->received().size() >= count; }, 3000))
            qWarning("fewer bytes than expected");
        return server->takeReceived();
    }

private slots:
    void initTestCase()
    {
        g_previous = qInstallMessageHandler(collectMessages);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
    }

    void init()
    {
        server = new QRelayServerEmulator(this);
        QVERIFY(server->listen());
        g_messages.clear();
    }

    void cleanup()
    {
        delete server;
        server = nullptr;
        // Undoes what passwordNeverReachesTheLog sets, even if that test stops early.
        qunsetenv("QDEBUG");
    }

    void openBeforeTheServerAnswersFailsAtOnce()
    {
        QTcpExchanger x(QStringLiteral("127.0.0.1"), server->port(), SDeviceIdentity::forRelay(81, kPassword));
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        // No event loop has run since the constructor, so the connection cannot be up yet.
        x.open();
        QCOMPARE(result.size(), 1);   // before open returned
        QCOMPARE(result.at(0).at(0).toBool(), false);
        QTRY_COMPARE(server->clientCount(), 1);
        QTest::qWait(100);
        // The connection did come up later, but the failed open was not remembered: no "$CONNECT:"
        // follows on its own, and the caller has to open again.
        QCOMPARE(server->received(), QByteArray());
    }

    void connectRequestBytes_data()
    {
        QTest::addColumn<int>("trackerId");
        QTest::addColumn<QByteArray>("request");

        // The second field depends on the tracker id: 4 up to 949999, 3 from 950000 on.
        QTest::addRow("below 950000") << 949999 << QByteArray("$CONNECT:949999,4,0,s3cr#t\r\n");
        QTest::addRow("950000") << 950000 << QByteArray("$CONNECT:950000,3,0,s3cr#t\r\n");
        // The id is written as unsigned 32 bits, 4294967296 - 5 = 4294967291, yet it still gets
        // the 4. The limit is therefore applied to the signed value.
        QTest::addRow("negative") << -5 << QByteArray("$CONNECT:4294967291,4,0,s3cr#t\r\n");
    }

    void connectRequestBytes()
    {
        QFETCH(int, trackerId);
        QFETCH(QByteArray, request);

        QScopedPointer<QTcpExchanger> x(connectedExchanger(trackerId));
        QVERIFY(x);
        QSignalSpy result(x.data(), &QAbstractExchanger::SignalConnectionResult);
        x->open();
        QCOMPARE(waitForBytes(request.size()), request);
        // Only "$CONNECTED" decides; the reply to the request does not.
        server->sendToClients("$CONNECT:OK\r\n");
        QTest::qWait(100);
        QCOMPARE(result.size(), 0);
    }

    void connectedReportsThenAsksForTheVersion()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QStringList events;
        connect(x.data(), &QAbstractExchanger::SignalConnectionResult, this, [&](bool ok) {
            events << QStringLiteral("result %1").arg(ok);
            // Sent from inside the result signal. Its bytes must come before "$SW?", which shows
            // that the exchanger reports first and asks for the version afterwards.
            x->sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 500, nullptr));
        });
        x->open();
        // Takes the "$CONNECT:" request out of the buffer, so the next comparison starts with what
        // "$CONNECTED" causes.
        waitForBytes(1);
        server->sendToClients("$CONNECTED\r\n");
        // Two wrapped commands of 12 bytes each: 6 for "$SEND:", 4 for the command and 2 for the
        // line end.
        QCOMPARE(waitForBytes(24), QByteArray("$SEND:$HW?\r\n$SEND:$SW?\r\n"));
        QCOMPARE(events, QStringList{"result 1"});

        // Every "$CONNECTED" does it again, open pending or not.
        server->sendToClients("$CONNECTED\r\n");
        QCOMPARE(waitForBytes(24), QByteArray("$SEND:$HW?\r\n$SEND:$SW?\r\n"));
        QCOMPARE(events.size(), 2);
    }

    void answerUnwrapping_data()
    {
        QTest::addColumn<QByteArray>("serverLine");
        QTest::addColumn<QByteArrayList>("deviceLines");

        // The line is split at semicolons, the first field is dropped, and each remaining field
        // becomes a device line with its own line end.
        QTest::addRow("two lines") << QByteArray("$ANSWER;A;B\r\n") << QByteArrayList{"A\r\n", "B\r\n"};
        QTest::addRow("no semicolon") << QByteArray("$ANSWER\r\n") << QByteArrayList{};
        // An empty field is still a line, so it comes out as a bare line end.
        QTest::addRow("empty first line") << QByteArray("$ANSWER;;X\r\n") << QByteArrayList{"\r\n", "X\r\n"};
        // The first field only has to begin with "$ANSWER"; whatever follows up to the semicolon
        // is ignored.
        QTest::addRow("first field ignored") << QByteArray("$ANSWER81;+RESP:STID,81\r\n")
                                             << QByteArrayList{"+RESP:STID,81\r\n"};
        // The bytes above 127 must pass through unchanged, with no conversion to another encoding
        // on the way.
        QTest::addRow("UTF-8 kept") << QByteArray("$ANSWER;+RESP:MSG1,\xD0\x9F\r\n")
                                    << QByteArrayList{"+RESP:MSG1,\xD0\x9F\r\n"};
        // Neither line begins with "$ANSWER", though both hold a semicolon, so neither may be
        // unwrapped.
        QTest::addRow("not for us") << QByteArray("$ANSWE;A\r\nA;B\r\n") << QByteArrayList{};
    }

    void answerUnwrapping()
    {
        QFETCH(QByteArray, serverLine);
        QFETCH(QByteArrayList, deviceLines);

        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QByteArrayList got;
        connect(x.data(), &QAbstractExchanger::SignalGotRawData, this,
                [&](const QByteArray &d) { got << d; });
        server->sendToClients(serverLine);
        // An end mark. Lines are handled in order, so once "END" arrives the line under test has
        // been dealt with, which also lets the rows that expect nothing finish without a fixed
        // wait.
        server->sendToClients("$ANSWER;END\r\n");
        QTRY_VERIFY(!got.isEmpty() && got.last() == "END\r\n");
        got.removeLast();
        QCOMPARE(got, deviceLines);
    }

    void severalServerLinesInOneRead()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QStringList events;
        connect(x.data(), &QAbstractExchanger::SignalConnectionResult, this,
                [&](bool ok) { events << QStringLiteral("result %1").arg(ok); });
        connect(x.data(), &QAbstractExchanger::SignalGotAnswer, this, [&](const QAnswerBuffer &a) {
            events << QStringLiteral("answer %1 %2").arg(a.status).arg(a.firstLine().paramString(0));
        });
        // Sent before "$CONNECTED" arrives. The answer expected below shows that a new session
        // does not drop a command already waiting.
        x->sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 500, nullptr));
        QCOMPARE(waitForBytes(12), QByteArray("$SEND:$HW?\r\n"));
        // "$SEND:OK" and "$SW:1" add no event, while "$CONNECTED" gives a result even though open
        // was not called. The result comes first because its line does.
        server->sendToClients("$SEND:OK\r\n$CONNECTED\r\n$ANSWER;$HW:Brennix_3;$SW:1\r\n$DISCONNECTED\r\n");
        QTRY_COMPARE(events, (QStringList{"result 1", "answer 0 Brennix_3"}));
    }

    void bytesAfterANulAreNotSent()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        // The length 17 covers 12 bytes of command, the NUL and "junk". Only the 12 before the NUL
        // go out, and the next command follows undamaged.
        x->sendRaw(QByteArray("AT+SRBT=1,\r\n\0junk", 17));
        x->sendRaw("AT+X\r\n");
        QCOMPARE(waitForBytes(16 + 12), QByteArray("$SEND:AT+SRBT=1,\r\n$SEND:AT+X\r\n"));
    }

    void deviceCommandsWaitLongerThroughTheRelay()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QSignalSpy answers(x.data(), &QAbstractExchanger::SignalGotAnswer);
        // The default adds 18 s: a 50 ms command is still pending long after.
        x->sendCommand("AT+SMSD=?\r\n", CCommand(3, &kResp, false, 50, nullptr));
        // Twelve times the command's own 50 ms; without the relay's extra the timeout would have
        // been reported by now.
        QTest::qWait(600);
        QCOMPARE(answers.size(), 0);
    }

    void relayTimeoutIsTheCommandsPlusTheExtra()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        // Replaces the default extra, so the whole timeout can be waited for: 200 + 300 = 500 ms.
        x->setRelayExtraMs(300);
        QList<qint64> at;
        QElapsedTimer clock;
        QList<int> statuses;
        connect(x.data(), &QAbstractExchanger::SignalGotAnswer, this, [&](const QAnswerBuffer &a) {
            at << clock.elapsed();
            statuses << a.status;
        });
        // Started just before sending, so the elapsed time includes the full timeout.
        clock.start();
        x->sendCommand("AT+SMSD=?\r\n", CCommand(3, &kResp, false, 200, nullptr));
        QTRY_COMPARE_WITH_TIMEOUT(at.size(), 1, 3000);
        // Later than 500 ms proves that both parts were added; the upper limit leaves 400 ms for a
        // slow machine.
        QVERIFY2(at.at(0) > 500 && at.at(0) < 900, qPrintable(QString::number(at.at(0))));
        // Status 2 is how a command that ran out of time reports, where an answered one has 0.
        QCOMPARE(statuses.at(0), 2);
    }

    void relayExtraIsAddedToTheQueuedDescriptor_data()
    {
        QTest::addColumn<int>("extra");   // negative: left at the default
        QTest::addColumn<uint>("given");
        QTest::addColumn<uint>("queued");

        QTest::addRow("default, 50 ms") << -1 << 50u << 18050u;
        // A timeout of 0 gets the extra too: it is not taken as a special value.
        QTest::addRow("default, 0 ms") << -1 << 0u << 18000u;
        QTest::addRow("default, 4000 ms") << -1 << 4000u << 22000u;
        QTest::addRow("300 ms extra") << 300 << 200u << 500u;
    }

    void relayExtraIsAddedToTheQueuedDescriptor()
    {
        QFETCH(int, extra);
        QFETCH(uint, given);
        QFETCH(uint, queued);

        // Built directly because connectedExchanger makes the plain class, which does not show its
        // queue.
        QueueShowingTcpExchanger x(QStringLiteral("127.0.0.1"), server->port(),
                                   SDeviceIdentity::forRelay(81, kPassword));
        QTRY_VERIFY(x.isConnected());
        if (extra >= 0)
            x.setRelayExtraMs(uint(extra));
        const CCommand cmd(3, &kResp, false, given, nullptr);
        x.sendCommand("AT+SMSD=?\r\n", cmd);
        // Read right after sending, with no event loop in between, so neither an answer nor a
        // timeout can have removed the entry.
        QCOMPARE(x.queued().size(), 1);
        QCOMPARE(x.queued().at(0).timeoutMs, queued);
        QCOMPARE(x.queued().at(0).answer.type, 3);
        QCOMPARE(cmd.timeoutMs, given);   // the caller's descriptor is left alone
    }

    void lostLinkIsReportedOnce_data()
    {
        QTest::addColumn<bool>("disconnectedLine");
        QTest::addColumn<bool>("closeConnection");

        // Either event alone must be reported, and the last row checks that the second one adds
        // nothing to the first.
        QTest::addRow("server closes") << false << true;
        QTest::addRow("$DISCONNECTED") << true << false;
        QTest::addRow("$DISCONNECTED, then close") << true << true;
    }

    void lostLinkIsReportedOnce()
    {
        QFETCH(bool, disconnectedLine);
        QFETCH(bool, closeConnection);

        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QSignalSpy down(x.data(), &QAbstractExchanger::SignalDisconnected);
        x->open();
        server->sendToClients("$CONNECTED\r\n");
        // "$SW?" goes out after "$CONNECTED" has been handled, so from here on there is a session
        // that can be lost.
        QTRY_VERIFY(server->received().contains("$SEND:$SW?\r\n"));
        if (disconnectedLine) {
            // Sent twice in one go: the first line ends the session, and the second finds none to
            // report.
            server->sendToClients("$DISCONNECTED\r\n$DISCONNECTED\r\n");
            QTRY_COMPARE(down.size(), 1);
        }
        if (closeConnection)
            server->dropClients();
        // Leaves time for a surplus signal, which an immediate check would miss.
        QTest::qWait(200);
        QCOMPARE(down.size(), 1);
    }

    void disconnectedWithoutASessionIsIgnored()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QSignalSpy down(x.data(), &QAbstractExchanger::SignalDisconnected);
        x->open();
        // A refusal before any "$CONNECTED": reporting it would make the
        // caller open again at once, in a loop.
        server->sendToClients("$DISCONNECTED\r\n");
        QTest::qWait(150);
        QCOMPARE(down.size(), 0);
        // The TCP connection going away ends the pending request: reported.
        server->dropClients();
        QTRY_COMPARE(down.size(), 1);
    }

    void restartedServerIsFoundByALaterOpen()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        // Kept from before the shutdown, because the exchanger goes on trying the port it was
        // given and the new server has to listen there.
        const quint16 port = server->port();
        QSignalSpy result(x.data(), &QAbstractExchanger::SignalConnectionResult);
        server->shutdown();
        QTRY_VERIFY(!x->isConnected());

        x->open();   // down: fails at once and starts a new attempt, refused
        QCOMPARE(result.size(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), false);
        QTRY_COMPARE(x->isConnected(), false);
        // Lets the refused attempt finish before the server is back, so that the next open has to
        // start a new one.
        QTest::qWait(100);

        QVERIFY(server->listen(port));
        x->open();   // fails again, but this attempt reaches the server
        QCOMPARE(result.size(), 2);
        QTRY_VERIFY(x->isConnected());
        x->open();
        // With the connection up, this third open sends the request and reports nothing yet; the
        // result count stays at the two failures.
        QCOMPARE(waitForBytes(10), QByteArray("$CONNECT:81,4,0,s3cr#t\r\n"));
        QCOMPARE(result.size(), 2);
    }

    void halfLineOfALostConnectionIsForgotten()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QSignalSpy result(x.data(), &QAbstractExchanger::SignalConnectionResult);
        x->open();
        x->sendRaw("$HW?\r\n");
        QCOMPARE(x->pendingServerCommands(), 2);   // "$CONNECT:" and "$SEND" replies
        server->sendToClients("$ANSWER;partial");
        // "$ANSWER;" is 8 bytes and "partial" 7, held back because no line end has come.
        QTRY_COMPARE(x->bufferedServerBytes(), 15);
        server->dropClients();
        QTRY_VERIFY(!x->isConnected());

        x->open();   // reconnects
        // This open fails at once, as the connection is down, and that failure is the first
        // result. The "$CONNECTED" below gives the second.
        QCOMPARE(result.size(), 1);
        QTRY_VERIFY(x->isConnected() && server->clientCount() == 1);
        QCOMPARE(x->bufferedServerBytes(), 0);
        // Their replies cannot come on the new connection.
        QCOMPARE(x->pendingServerCommands(), 0);
        // Had the half line been kept, this would read as "$ANSWER;partial$CONNECTED" and no
        // result would come.
        server->sendToClients("$CONNECTED\r\n");
        QTRY_COMPARE(result.size(), 2);
        QCOMPARE(result.at(1).at(0).toBool(), true);
    }

    void reopenedLinkAnswersItsFirstCommandAtOnce_data()
    {
        QTest::addColumn<bool>("connectionLost");

        QTest::addRow("$DISCONNECTED") << false;
        QTest::addRow("server connection lost") << true;
    }

    void reopenedLinkAnswersItsFirstCommandAtOnce()
    {
        QFETCH(bool, connectionLost);

        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QSignalSpy result(x.data(), &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy down(x.data(), &QAbstractExchanger::SignalDisconnected);
        QSignalSpy answers(x.data(), &QAbstractExchanger::SignalGotAnswer);
        x->open();
        // The request must be seen before the server replies, in the order of a real session.
        QTRY_VERIFY(server->received().contains("$CONNECT:"));
        server->sendToClients("$CONNECTED\r\n");
        QTRY_COMPARE(result.size(), 1);

        // Left unanswered; through the relay it would wait 18.5 s.
        x->sendCommand("AT+SMTD=?\r\n", CCommand(3, &kResp, false, 500, nullptr));
        QTRY_VERIFY(server->received().contains("$SEND:AT+SMTD=?\r\n"));
        if (connectionLost) {
            server->dropClients();
            QTRY_COMPARE(down.size(), 1);
            // Reports a failure and starts the new connection. It is up before the common open
            // below, which can then send its request.
            x->open();   // reconnects
            QTRY_VERIFY(x->isConnected() && server->clientCount() == 1);
        } else {
            server->sendToClients("$DISCONNECTED\r\n");
            QTRY_COMPARE(down.size(), 1);
        }
        // Drops the first session's bytes; otherwise the old "$CONNECT:" would satisfy the next
        // check before the new request is out.
        server->takeReceived();
        x->open();
        QTRY_VERIFY(server->received().contains("$CONNECT:"));
        server->sendToClients("$CONNECTED\r\n");
        // The lost-connection row has an extra failed result from its reconnecting open, so the
        // count differs between rows. The last result must be a success in both.
        QTRY_VERIFY(result.size() >= 2 && result.last().at(0).toBool());

        x->sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 500, nullptr));
        QTRY_VERIFY(server->received().contains("$SEND:$HW?\r\n"));
        server->sendToClients("$ANSWER;$HW:Brennix_4\r\n");
        // The abandoned command would hold the queue for up to 18.5 s, so an answer within 1 s
        // shows that it was dropped. Type 0 belongs to the new command, 3 to the old one.
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 1000);
        const QAnswerBuffer answer = answers.at(0).at(0).value<QAnswerBuffer>();
        QCOMPARE(answer.type, 0);
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.firstLine().paramString(0), QStringLiteral("Brennix_4"));
    }

    // A receiver may delete the exchanger from any of its signals, even one
    // raised while the socket is still inside its own signal.
    void receiverDeletingTheExchanger_data()
    {
        QTest::addColumn<QString>("signal");

        QTest::addRow("answer unwrapped from $ANSWER") << QStringLiteral("answer");
        QTest::addRow("raw data of $ANSWER") << QStringLiteral("raw");
        QTest::addRow("connection result") << QStringLiteral("result");
        QTest::addRow("lost TCP connection") << QStringLiteral("disconnected");
    }

    void receiverDeletingTheExchanger()
    {
        QFETCH(QString, signal);

        QTcpExchanger *raw = connectedExchanger();
        QVERIFY(raw);
        // Turns null when the object is destroyed, which is how the test learns of it. A scoped
        // pointer would delete the exchanger a second time.
        QPointer<QTcpExchanger> x(raw);
        int calls = 0;
        auto deleteIt = [&] {
            ++calls;
            delete x.data();
        };
        if (signal == QLatin1String("answer"))
            connect(x, &QAbstractExchanger::SignalGotAnswer, this, deleteIt);
        else if (signal == QLatin1String("raw"))
            connect(x, &QAbstractExchanger::SignalGotRawData, this, deleteIt);
        else if (signal == QLatin1String("result"))
            connect(x, &QAbstractExchanger::SignalConnectionResult, this, deleteIt);
        else
            connect(x, &QAbstractExchanger::SignalDisconnected, this, deleteIt);

        x->open();   // a session, so that losing the connection is reported
        // Since the connection is up, open only sends the request; a signal here would have
        // deleted the exchanger before the lines below use it.
        QCOMPARE(calls, 0);
        waitForBytes(1);
        // Two commands and three answer lines, so that work is still left when the first signal
        // deletes the exchanger.
        x->sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 5000, nullptr));
        x->sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 5000, nullptr));
        if (signal == QLatin1String("disconnected"))
            server->dropClients();
        else
            server->sendToClients("$CONNECTED\r\n$ANSWER;$HW:1;$HW:2\r\n$ANSWER;$HW:3\r\n");
        QTRY_VERIFY(x.isNull());
        // The socket's own code runs on after the signal and the deferred
        // deletion happens here; the sanitizer build sees any use after free.
        QTest::qWait(100);
        // One call means that no further signal was raised from the rest of the received data.
        QCOMPARE(calls, 1);
    }

    void endlessServerLineStaysBounded()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        QSignalSpy result(x.data(), &QAbstractExchanger::SignalConnectionResult);
        const QByteArray block(64 * 1024, 'Z');
        for (int i = 0; i < 16; ++i) {   // 1 MiB without a line end
            server->sendToClients(block);
            QTest::qWait(5);
            // Checked after each block, not just at the end. The limit allows one block of 64 KiB
            // on top of twice the longest line.
            QVERIFY(x->bufferedServerBytes() <= 2 * CCommandProcessor::kMaxLineBytes + 64 * 1024);
        }
        // The line end closes the overlong line, and the next line must be understood as usual:
        // dropping the excess may not cost the session start.
        server->sendToClients("\r\n$CONNECTED\r\n");
        QTRY_COMPARE(result.size(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), true);
        QVERIFY(x->bufferedServerBytes() <= CCommandProcessor::kMaxLineBytes);
    }

    void sendWhileDownWritesNothing()
    {
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        server->shutdown();
        QTRY_VERIFY(!x->isConnected());
        // Empties the log after the shutdown, so the count of 1 belongs to this one sendRaw.
        g_messages.clear();
        x->sendRaw("AT+X\r\n");
        QCOMPARE(g_messages.count("Try to send data while socket is not connected!"), 1);
    }

    void passwordNeverReachesTheLog()
    {
        // Set before the exchanger exists, so its whole life runs with this setting. The messages
        // expected below include the byte counts of what was sent.
        qputenv("QDEBUG", "1");
        QScopedPointer<QTcpExchanger> x(connectedExchanger());
        QVERIFY(x);
        x->open();
        server->sendToClients("$CONNECTED\r\n");
        // Puts the password into a device command as well, so both ways it leaves the program are
        // covered.
        x->sendCommand(QStringLiteral("AT+SMSD=%1,host,1\r\n").arg(kPassword).toUtf8(),
                       CCommand(3, &kResp, false, 50, nullptr));
        QTRY_VERIFY(server->received().contains("host,1"));
        // The count takes in the whole line: "$CONNECT:" has 9 bytes, "81,4,0," 7, the password 6
        // and the line end 2, which makes 24. For "$SEND:" it is 6 + 23 = 29.
        QVERIFY(g_messages.contains(QStringLiteral("Send command to server:  \"$CONNECT:\" 24")));
        QVERIFY(g_messages.contains(QStringLiteral("Send command to server:  \"$SEND:\" 29")));
        QVERIFY(g_messages.contains(QStringLiteral("Tracker is connected")));
        // Checked after the expected messages were found, since an empty log would pass this loop
        // without proving anything.
        for (const QString &m : qAsConst(g_messages))
            QVERIFY2(!m.contains(kPassword), qPrintable(m));
    }
};

QTEST_MAIN(tst_QTcpExchanger)
#include "tst_QTcpExchanger.moc"
