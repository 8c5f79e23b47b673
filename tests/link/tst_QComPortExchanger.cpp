/*
 * Drives QComPortExchanger over a pseudo-terminal pair: the exchanger opens the tool's end, and a
 * plain QSerialPort plays the tracker on the peer end. The port list and the presence check are
 * injected through CSerialPortAccess, so the tests decide which ports exist. Commands are checked
 * as bytes read at the peer, and answers, results and disconnections through signal spies. The
 * port works in its own thread, so outcomes are awaited with QTRY macros, and a fixed wait is used
 * where nothing should happen.
 */
#include <QFileInfo>
#include <QMutex>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "link/CCommandProcessor.h"
#include "link/QComPortExchanger.h"
#include "tests/support/QSocatPty.h"

// Lets the port list travel through QTest's data columns and QFETCH, which store values as
// QVariant.
Q_DECLARE_METATYPE(QList<CSerialPortAccess::SPort>)

namespace {

// Descriptions that mark a port as the tracker's. Their order here gives no priority; the
// portChoice rows show that the order of the ports decides.
const QStringList kDescriptions{"STMicroelectronics Virtual COM Port", "USB Serial Device"};
// What an answer line starts with, and the character between its parameters: "$HW:a,b" gives "a"
// and "b".
const SAnswerPrefix kHw{"$HW:", ','};

// The port thread logs from its own thread, where QTest's ignoreMessage does
// not reach: collect the messages here instead.
QMutex g_messagesLock;
// Guarded by g_messagesLock and not cleared between tests, so a count covers the whole run. A
// second test that provokes the same warning would upset the count of the first.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void collectMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        // Held for the append alone. The previous handler is called after the release, so it
        // cannot stall on this lock if it logs something itself.
        QMutexLocker lock(&g_messagesLock);
        g_messages << text;
    }
    // Warnings are kept for countMessages and not passed on; other types still reach the handler
    // that was there before.
    if (type != QtWarningMsg)
        g_previous(type, context, text);
}

int countMessages(const QString &text)
{
    QMutexLocker lock(&g_messagesLock);
    return g_messages.count(text);
}

CSerialPortAccess ptyAccess(const QString &path)
{
    CSerialPortAccess access;
    // The first entry has a foreign description and no device behind it, so a successful open also
    // shows that the exchanger passed over it. The path is copied into the lambda and stays fixed.
    access.listPorts = [path] {
        return QList<CSerialPortAccess::SPort>{{QStringLiteral("/nonexistent/ttyUSB9"), QStringLiteral("Other")},
                                               {path, QStringLiteral("USB Serial Device")}};
    };
    access.isPresent = [](const QString &name) { return QFileInfo::exists(name); };
    return access;
}

// Lists the tracker on whatever pseudo-terminal *path names at the moment, as
// a tracker that comes back on another port after a reboot.
CSerialPortAccess movingPtyAccess(const std::shared_ptr<QString> &path)
{
    CSerialPortAccess access;
    // The shared pointer is captured, not the text, so each listing reads the path afresh and a
    // test can move the tracker between two opens.
    access.listPorts = [path] {
        return QList<CSerialPortAccess::SPort>{{*path, QStringLiteral("USB Serial Device")}};
    };
    access.isPresent = [](const QString &name) { return QFileInfo::exists(name); };
    return access;
}

} // namespace

class tst_QComPortExchanger : public QObject
{
    Q_OBJECT

private:
    // The tracker's end of the line.
    bool openPeer(QSerialPort &peer, const QSocatPty &pty)
    {
        peer.setPortName(pty.peerPath());
        return peer.open(QIODevice::ReadWrite);
    }

    QByteArray readPeer(QSerialPort &peer, int bytes)
    {
        QByteArray got;
        // Up to 50 waits of 100 ms, about 5 s, ending as soon as enough bytes are in. The result
        // may be longer than asked for, or shorter on a timeout, so callers compare the content or
        // the size.
        for (int i = 0; i < 50 && got.size() < bytes; ++i) {
            if (peer.bytesAvailable() || peer.waitForReadyRead(100))
                got += peer.readAll();
        }
        return got;
    }

private slots:
    void initTestCase()
    {
        g_previous = qInstallMessageHandler(collectMessages);
    }

    void cleanupTestCase()
    {
        // Put back before the program ends; g_previous is valid from initTestCase on, which QTest
        // runs before the tests.
        qInstallMessageHandler(g_previous);
    }

    void portChoice_data()
    {
        QTest::addColumn<QList<CSerialPortAccess::SPort>>("ports");
        QTest::addColumn<QString>("chosen");

        using P = CSerialPortAccess::SPort;
        // COM7 wins as the first matching port, although its description comes second in
        // kDescriptions.
        QTest::addRow("port order decides")
            << QList<P>{{"COM7", "USB Serial Device"}, {"COM3", "STMicroelectronics Virtual COM Port"}}
            << "COM7";
        QTest::addRow("skips others") << QList<P>{{"ttyS0", "ttyS0"}, {"ttyACM0", "STMicroelectronics Virtual COM Port"}}
                                      << "ttyACM0";
        QTest::addRow("case matters") << QList<P>{{"COM4", "usb serial device"}} << QString();
        // A description that merely contains a known one does not match. A null QString stands for
        // no port found.
        QTest::addRow("whole text only") << QList<P>{{"COM5", "USB Serial Device (COM5)"}} << QString();
        QTest::addRow("no ports") << QList<P>{} << QString();
    }

    void portChoice()
    {
        QFETCH(QList<CSerialPortAccess::SPort>, ports);
        QFETCH(QString, chosen);

        CSerialPortAccess access;
        access.listPorts = [ports] { return ports; };
        access.isPresent = [](const QString &) { return true; };
        QComPortExchanger x(kDescriptions, nullptr, access);
        QCOMPARE(x.findComPort(), chosen);
    }

    void noPortMeansAFailedOpen()
    {
        CSerialPortAccess access;
        access.listPorts = [] { return QList<CSerialPortAccess::SPort>{}; };
        access.isPresent = [](const QString &) { return false; };
        QComPortExchanger x(kDescriptions, nullptr, access);
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        x.open();
        // Awaited, not compared at once: the result may come from the port thread after open has
        // returned.
        QTRY_COMPARE(result.size(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), false);

        // Created after the failed open, so it records just what close and sendRaw cause.
        QSignalSpy down(&x, &QAbstractExchanger::SignalDisconnected);
        x.close();   // closing a port that never opened reports nothing
        x.sendRaw("$HW?\r\n");
        QTest::qWait(100);
        QCOMPARE(down.size(), 0);
    }

    void commandAndSplitAnswerOverAPseudoTerminal()
    {
        QSocatPty pty;
        QVERIFY(pty.start());
        QSerialPort peer;
        QVERIFY(openPeer(peer, pty));

        QComPortExchanger x(kDescriptions, nullptr, ptyAccess(pty.toolPath()));
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy answers(&x, &QAbstractExchanger::SignalGotAnswer);
        x.open();
        QTRY_COMPARE(result.size(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), true);

        // The arguments that matter here are the type 0, the expected prefix and the 3000 ms
        // timeout, which is long enough to outlast the pause between the two halves of the answer.
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 3000, nullptr));
        QCOMPARE(readPeer(peer, 6), QByteArray("$HW?\r\n"));
        peer.write("$HW:Bren");
        QVERIFY(peer.waitForBytesWritten(1000));
        // Time for the first half to arrive. Without a line end it must not count as an answer
        // yet.
        QTest::qWait(100);
        QCOMPARE(answers.size(), 0);
        peer.write("nix_3,1,SIMCOM\r\n");
        QVERIFY(peer.waitForBytesWritten(1000));
        QTRY_COMPARE(answers.size(), 1);
        const QAnswerBuffer answer = answers.at(0).at(0).value<QAnswerBuffer>();
        QCOMPARE(answer.status, 0);
        // The halves join to "$HW:Brennix_3,1,SIMCOM"; the prefix goes and the rest splits at the
        // commas into three parameters.
        QCOMPARE(answer.firstLine().paramsFrom(0), (QStringList{"Brennix_3", "1", "SIMCOM"}));

        // A second open while open: only the warning, no result.
        x.open();
        QTRY_COMPARE(countMessages("Port is already open!"), 1);
        QTest::qWait(100);
        QCOMPARE(result.size(), 1);
    }

    void peerGoingAwayGivesOneDisconnection()
    {
        QSocatPty pty;
        QVERIFY(pty.start());
        QComPortExchanger x(kDescriptions, nullptr, ptyAccess(pty.toolPath()));
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy down(&x, &QAbstractExchanger::SignalDisconnected);
        x.open();
        QTRY_COMPARE(result.size(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), true);

        // Takes the pseudo-terminal away under the open port. The 3 s limit leaves room for the
        // exchanger to find the loss by itself.
        pty.stop();
        QTRY_COMPARE_WITH_TIMEOUT(down.size(), 1, 3000);
        QTest::qWait(1300);   // more than one presence check later
        QCOMPARE(down.size(), 1);

        // Writing to the lost port goes nowhere and reports nothing.
        x.sendRaw("$HW?\r\n");
        x.close();
        QTest::qWait(100);
        QCOMPARE(down.size(), 1);
    }

    void closeReportsAndReopens()
    {
        QSocatPty pty;
        QVERIFY(pty.start());
        QSerialPort peer;
        QVERIFY(openPeer(peer, pty));
        QComPortExchanger x(kDescriptions, nullptr, ptyAccess(pty.toolPath()));
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy down(&x, &QAbstractExchanger::SignalDisconnected);
        x.open();
        QTRY_COMPARE(result.size(), 1);
        x.close();
        QTRY_COMPARE(down.size(), 1);

        // Closed: written bytes are dropped.
        x.sendRaw("lost\r\n");
        QTest::qWait(100);
        // Nothing is expected, so this read uses up its waiting time. It also shows that "lost"
        // was not kept for the next open.
        QCOMPARE(readPeer(peer, 1).size(), 0);

        x.open();
        QTRY_COMPARE(result.size(), 2);
        QCOMPARE(result.at(1).at(0).toBool(), true);
        x.sendRaw("AT+STID=?\r\n");
        QCOMPARE(readPeer(peer, 11), QByteArray("AT+STID=?\r\n"));
    }

    void reopenedLinkAnswersItsFirstCommandAtOnce_data()
    {
        QTest::addColumn<bool>("portLost");

        QTest::addRow("closed and opened again") << false;
        QTest::addRow("port lost, tracker back on another port") << true;
    }

    void reopenedLinkAnswersItsFirstCommandAtOnce()
    {
        QFETCH(bool, portLost);

        auto path = std::make_shared<QString>();
        // Held by pointer because the lost-port row replaces both ends with new ones halfway
        // through.
        std::unique_ptr<QSocatPty> pty(new QSocatPty);
        QVERIFY(pty->start());
        *path = pty->toolPath();
        std::unique_ptr<QSerialPort> peer(new QSerialPort);
        QVERIFY(openPeer(*peer, *pty));

        QComPortExchanger x(kDescriptions, nullptr, movingPtyAccess(path));
        QSignalSpy result(&x, &QAbstractExchanger::SignalConnectionResult);
        QSignalSpy down(&x, &QAbstractExchanger::SignalDisconnected);
        QSignalSpy answers(&x, &QAbstractExchanger::SignalGotAnswer);
        QSignalSpy raw(&x, &QAbstractExchanger::SignalGotRawData);
        x.open();
        QTRY_COMPARE(result.size(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), true);

        // The lost link's command, half of its answer line received.
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 5000, nullptr));
        QCOMPARE(readPeer(*peer, 6), QByteArray("$HW?\r\n"));
        peer->write("$HW:Bre");
        QVERIFY(peer->waitForBytesWritten(1000));
        // The half line must have reached the exchanger before the link goes; otherwise there
        // would be no leftover to test for.
        QTRY_COMPARE(raw.size(), 1);

        if (portLost) {
            pty->stop();
            QTRY_COMPARE_WITH_TIMEOUT(down.size(), 1, 3000);
            // The old peer port is dropped before its terminal pair, and both are new before the
            // second open, as after a reboot on another port.
            peer.reset(new QSerialPort);
            pty.reset(new QSocatPty);
            QVERIFY(pty->start());
            *path = pty->toolPath();
            QVERIFY(openPeer(*peer, *pty));
        } else {
            x.close();
            QTRY_COMPARE(down.size(), 1);
        }
        x.open();
        QTRY_COMPARE(result.size(), 2);
        QCOMPARE(result.at(1).at(0).toBool(), true);

        // Type 7 tells this command from the lost one of type 0. A leftover half line would give
        // "$HW:Bre$HW:Brennix_4", and a leftover command would take the answer for itself.
        x.sendCommand("$HW?\r\n", CCommand(7, &kHw, false, 5000, nullptr));
        QCOMPARE(readPeer(*peer, 6), QByteArray("$HW?\r\n"));
        peer->write("$HW:Brennix_4,2,SIMCOM\r\n");
        QVERIFY(peer->waitForBytesWritten(1000));
        // The limit of 1 s is well below the 5 s timeout of the first command, so waiting for that
        // one to expire would fail here.
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 1000);
        const QAnswerBuffer answer = answers.at(0).at(0).value<QAnswerBuffer>();
        QCOMPARE(answer.type, 7);
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.firstLine().paramsFrom(0), (QStringList{"Brennix_4", "2", "SIMCOM"}));
    }

    void destroyingTheExchangerReleasesThePortAtOnce()
    {
        QSocatPty pty;
        QVERIFY(pty.start());
        QSerialPort peer;
        QVERIFY(openPeer(peer, pty));
        // On the heap, so that the moment of destruction is chosen by the test.
        auto *x = new QComPortExchanger(kDescriptions, nullptr, ptyAccess(pty.toolPath()));
        QSignalSpy result(x, &QAbstractExchanger::SignalConnectionResult);
        x->open();
        QTRY_COMPARE(result.size(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), true);

        // While the tool holds the port, nobody else may open it.
        QSerialPort other;
        // QSerialPort opens with exclusive access, which makes a second open of the same name a
        // probe for whether the exchanger still holds the port.
        other.setPortName(pty.toolPath());
        QVERIFY(!other.open(QIODevice::ReadWrite));

        delete x;
        // No event loop in between: the port is closed and its thread gone
        // before the delete returns.
        QVERIFY2(other.open(QIODevice::ReadWrite), qPrintable(other.errorString()));

        // Bytes from the tracker now reach the new owner and nothing else.
        peer.write("$HW:late\r\n");
        QVERIFY(peer.waitForBytesWritten(1000));
        QTRY_VERIFY(other.bytesAvailable() || other.waitForReadyRead(50));
        QCOMPARE(other.readAll(), QByteArray("$HW:late\r\n"));
    }
};

QTEST_MAIN(tst_QComPortExchanger)
#include "tst_QComPortExchanger.moc"
