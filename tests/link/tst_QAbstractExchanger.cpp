/*
 * Sends commands through a fake exchanger, feeds it scripted device bytes and checks which signals
 * come out, in what order and with what content. A test typically attaches an EventLog, sends,
 * delivers, and then waits with QTRY_COMPARE, because the fake hands over bytes and link events
 * from the event loop and not inside the call. For one delivery the order is the answers, then the
 * command end if no command is left waiting, then the raw bytes. Time-outs, lost links and
 * deletion of the exchanger are checked in the same way.
 */
#include <QPointer>
#include <QThread>
#include <QtTest>

#include "link/CCommandProcessor.h"
#include "tests/support/QFakeExchanger.h"

namespace {

const SAnswerPrefix kHw{"$HW:", ','};
const SAnswerPrefix kSw{"$SW:", ','};
const SAnswerPrefix kResp{"+RESP:", ','};

// Every signal of an exchanger, in the order it came.
struct EventLog
{
    // One short text per signal: "answer 3/2" is an answer of type 3 with status 2, the status a
    // time-out gives.
    QStringList events;
    // The full lists, since the texts in events keep just the answer types.
    QList<TAnswersList> ends;

    // The lambdas capture this and run directly inside the emit, so the texts are stored in order
    // of emission. The log must stay at its address while signals can still come; a copy would
    // receive nothing.
    void attach(QAbstractExchanger *x)
    {
        QObject::connect(x, &QAbstractExchanger::SignalGotAnswer, [this](const QAnswerBuffer &a) {
            events << QStringLiteral("answer %1/%2").arg(a.type).arg(a.status);
        });
        QObject::connect(x, &QAbstractExchanger::SignalGotRawData, [this](const QByteArray &d) {
            events << QStringLiteral("raw ") + QString::fromLatin1(d);
        });
        QObject::connect(x, &QAbstractExchanger::SignalCommandEnd, [this](const TAnswersList &l) {
            QStringList types;
            for (const QAnswerBuffer &a : l)
                types << QString::number(a.type);
            events << QStringLiteral("end ") + types.join(',');
            ends << l;
        });
        QObject::connect(x, &QAbstractExchanger::SignalConnectionResult,
                         [this](bool ok) { events << QStringLiteral("open %1").arg(ok); });
        QObject::connect(x, &QAbstractExchanger::SignalDisconnected,
                         [this] { events << QStringLiteral("disconnected"); });
    }
};

} // namespace

// Takes the end of a command through a slot connected by name, as code that
// spells the signal from the class's list of signals does.
class CommandEndReceiver : public QObject
{
    Q_OBJECT

public:
    QList<TAnswersList> ends;

public slots:
    void slotCommandEnd(TAnswersList list) { ends << list; }
};

// QtTest runs the private slots as separate tests, and a slot ending in _data fills the table for
// its namesake. The exchanger is created inside each test, so no queue or half-received line
// carries over.
class tst_QAbstractExchanger : public QObject
{
    Q_OBJECT

private slots:
    void answersThenOneCommandEnd()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 2000, nullptr));
        x.sendCommand("$SW?\r\n", CCommand(1, &kSw, false, 2000, nullptr));
        // Both commands go out at once; the second does not wait for the answer to the first.
        QCOMPARE(x.sent, (QByteArrayList{"$HW?\r\n", "$SW?\r\n"}));
        x.deliver("$HW:a\r\n$SW:b\r\n");
        QTRY_COMPARE(log.events, (QStringList{"answer 0/0", "answer 1/0", "end 0,1",
                                              "raw $HW:a\r\n$SW:b\r\n"}));

        // The list starts afresh for the next command.
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 2000, nullptr));
        x.deliver("$HW:c\r\n");
        QTRY_COMPARE(log.ends.size(), 2);
        // A list that was not emptied would hold three answers here, two from the first chain and
        // one new.
        QCOMPARE(log.ends.at(1).size(), 1);
        QCOMPARE(log.ends.at(1).at(0).firstLine().paramString(0), QStringLiteral("c"));
    }

    // The exchanger must look for waiting commands after the answer's receivers have run. Here a
    // receiver queues a follow-up, so the first answer ends nothing and both answers arrive in one
    // list.
    void commandSentFromTheAnswerDefersTheEnd()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        connect(&x, &QAbstractExchanger::SignalGotAnswer, this, [&x](const QAnswerBuffer &a) {
            // Without this check the answer to the follow-up would send yet another command and
            // the chain would not end.
            if (a.type == 0)
                x.sendCommand("$SW?\r\n", CCommand(1, &kSw, false, 2000, nullptr));
        });
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 2000, nullptr));
        x.deliver("$HW:a\r\n");
        QTRY_COMPARE(log.events, (QStringList{"answer 0/0", "raw $HW:a\r\n"}));
        x.deliver("$SW:b\r\n");
        QTRY_COMPARE(log.events, (QStringList{"answer 0/0", "raw $HW:a\r\n", "answer 1/0", "end 0,1",
                                              "raw $SW:b\r\n"}));
    }

    void longChainKeepsABoundedList()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        // Three times the limit, so the list has to drop old answers twice over. With a limit of
        // 10, types 0 to 29 would be sent and 20 to 29 kept.
        const int chain = QAbstractExchanger::kMaxKeptAnswers * 3;
        int sent = 1;
        connect(&x, &QAbstractExchanger::SignalGotAnswer, this, [&](const QAnswerBuffer &) {
            // sent is both the count so far and the type of the next command, so types run from 0
            // to chain - 1. Raising it after the send is fine because the scripted reply waits for
            // the event loop and cannot re-enter this lambda.
            if (sent < chain) {
                x.sendCommand("AT+X=?\r\n", CCommand(sent, &kResp, false, 2000, nullptr));
                ++sent;
            }
        });
        // Must be set before the first send, as each reply here is what triggers the next command.
        x.setPeer([&x](const QByteArray &) { x.deliver("+RESP:X,1\r\n"); });
        x.sendCommand("AT+X=?\r\n", CCommand(0, &kResp, false, 2000, nullptr));
        QTRY_COMPARE_WITH_TIMEOUT(log.ends.size(), 1, 10000);
        const TAnswersList &kept = log.ends.at(0);
        QCOMPARE(kept.size(), QAbstractExchanger::kMaxKeptAnswers);
        // The newest answers are the ones kept.
        QCOMPARE(kept.last().type, chain - 1);
        QCOMPARE(kept.first().type, chain - QAbstractExchanger::kMaxKeptAnswers);
    }

    // Bytes sent raw expect no answer, so the reply shows up as raw data alone, with no answer and
    // no command end.
    void rawSendQueuesNothing()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        x.sendRaw("AT+SMSD=?\r\n");
        QVERIFY(x.queued.isEmpty());
        x.deliver("+RESP:SMSD,1\r\n");
        QTRY_COMPARE(log.events, QStringList{"raw +RESP:SMSD,1\r\n"});

        // A pending command takes a device line only if its prefix matches.
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 2000, nullptr));
        x.deliver("+RESP:SMSD,1\r\n$HW:z\r\n");
        // One raw event from before plus answer, end and raw. The line that does not match is
        // passed over without using up the command.
        QTRY_COMPARE(log.events.size(), 4);
        QCOMPARE(log.events.mid(1), (QStringList{"answer 0/0", "end 0", "raw +RESP:SMSD,1\r\n$HW:z\r\n"}));
    }

    void unansweredCommandTimesOut()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        x.sendCommand("AT+SMSD=?\r\n", CCommand(3, &kResp, false, 150, nullptr));
        // A time-out is reported as an answer and closes the chain like a real one. No raw event
        // appears because no bytes came.
        QTRY_COMPARE_WITH_TIMEOUT(log.events, (QStringList{"answer 3/2", "end 3"}), 2000);
    }

    void timeoutStartsAtTheSendNotAtTheBuild()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        const CCommand built(3, &kResp, false, 250, nullptr);
        // Sleeps past the 250 ms limit before sending. A clock started in the constructor would
        // already have run out when the command is queued.
        QThread::msleep(300);
        x.sendCommand("AT+SMSD=?\r\n", built);
        // At 150 ms after the send the command is still within its limit, though about 450 ms have
        // passed since it was built.
        QTest::qWait(150);
        QVERIFY(log.events.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(log.events.size(), 2, 2000);
    }

    // The peer replies while sendCommand is still running. The reply must wait until the command
    // is queued, or it would find nothing to match.
    void answerScriptedInsideSendIsNotLost()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        x.setPeer([&x](const QByteArray &bytes) {
            if (bytes == "$HW?\r\n")
                x.deliver("$HW:Brennix_3\r\n");
        });
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 2000, nullptr));
        QCOMPARE(x.queued.size(), 1);
        QVERIFY(log.events.isEmpty());   // nothing before the event loop runs
        QTRY_COMPARE(log.events, (QStringList{"answer 0/0", "end 0", "raw $HW:Brennix_3\r\n"}));
    }

    // Two things are pending at the delete, undelivered bytes and a 50 ms time-out. Neither may
    // reach the log, and the 250 ms wait outlasts both.
    void deletedExchangerReportsNothing()
    {
        auto *x = new QFakeExchanger;
        EventLog log;
        log.attach(x);
        x->sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 50, nullptr));
        x->deliver("$SW:x\r\n");
        delete x;
        QTest::qWait(250);
        QVERIFY(log.events.isEmpty());
    }

    void receiverDeletingTheExchangerInsideAnAnswer()
    {
        auto *x = new QFakeExchanger;
        // Becomes null when the exchanger is destroyed, which the plain pointer x cannot show.
        QPointer<QFakeExchanger> guard(x);
        EventLog log;
        log.attach(x);
        // Connected after the log, so the answer is recorded before the delete. The exchanger must
        // not touch itself once this signal returns: the second answer, the end and the raw data
        // all stay unsent.
        connect(x, &QAbstractExchanger::SignalGotAnswer, this, [x] { delete x; });
        x->sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 2000, nullptr));
        x->sendCommand("$SW?\r\n", CCommand(1, &kSw, false, 2000, nullptr));
        x->deliver("$HW:a\r\n$SW:b\r\n");
        QTRY_VERIFY(guard.isNull());
        QTest::qWait(50);
        QCOMPARE(log.events, QStringList{"answer 0/0"});
    }

    void commandEndConnectsByName_data()
    {
        QTest::addColumn<int>("connection");

        QTest::addRow("direct") << int(Qt::DirectConnection);
        // A queued connection copies the argument by its registered type name, so this row also
        // needs that type to be known to the meta-object system.
        QTest::addRow("queued") << int(Qt::QueuedConnection);
    }

    void commandEndConnectsByName()
    {
        QFETCH(int, connection);

        // The signature as the meta-object spells it; lookups by name fall
        // back on it whenever the type name is not (yet) registered.
        const QMetaObject &meta = QAbstractExchanger::staticMetaObject;
        QStringList signatures;
        // Starting at methodOffset leaves out the methods inherited from base classes.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            if (meta.method(i).name() == "SignalCommandEnd")
                signatures << QString::fromLatin1(meta.method(i).methodSignature());
        }
        // The meta-object keeps the parameter type as the declaration spells it, so another
        // spelling of the same type would compile and still fail here.
        QCOMPARE(signatures, QStringList{"SignalCommandEnd(TAnswersList)"});

        QFakeExchanger x;
        CommandEndReceiver receiver;
        // Names are matched at run time; a mismatch makes connect return false and does not stop
        // the build.
        QVERIFY(connect(&x, SIGNAL(SignalCommandEnd(TAnswersList)), &receiver,
                        SLOT(slotCommandEnd(TAnswersList)), Qt::ConnectionType(connection)));
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 2000, nullptr));
        x.deliver("$HW:a\r\n");
        QTRY_COMPARE(receiver.ends.size(), 1);
        QCOMPARE(receiver.ends.at(0).size(), 1);
        QCOMPARE(receiver.ends.at(0).at(0).firstLine().paramString(0), QStringLiteral("a"));
    }

    void lostLinkLeavesNothingToTheNextSession()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        // One answer collected for the chain, one command left waiting with
        // half of its answer line received.
        x.sendCommand("$SW?\r\n", CCommand(1, &kSw, false, 2000, nullptr));
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 400, nullptr));
        // The tail has no line end. If it survived the loss, the next session's first line would
        // be glued to it and spoil the answer.
        x.deliver("$SW:a\r\n$HW:Bre");
        QTRY_COMPARE(log.events.size(), 2);
        x.dropLink();
        QTRY_COMPARE(log.events.last(), QStringLiteral("disconnected"));

        // The reopened link's first command is answered by its own line, at
        // once, and ends a chain of its own.
        x.sendCommand("$HW?\r\n", CCommand(7, &kHw, false, 2000, nullptr));
        x.deliver("$HW:Brennix_4\r\n");
        QTRY_COMPARE(log.events.size(), 6);
        QCOMPARE(log.events, (QStringList{"answer 1/0", "raw $SW:a\r\n$HW:Bre", "disconnected",
                                          "answer 7/0", "end 7", "raw $HW:Brennix_4\r\n"}));
        QCOMPARE(log.ends.last().at(0).firstLine().paramString(0), QStringLiteral("Brennix_4"));

        // The lost command never times out either.
        QTest::qWait(600);
        QCOMPARE(log.events.size(), 6);
    }

    void commandSentOnHearingOfTheLossIsKept()
    {
        QFakeExchanger x;
        EventLog log;
        // The queue must be emptied before the signal goes out. Emptying it afterwards would also
        // throw away the command sent here.
        connect(&x, &QAbstractExchanger::SignalDisconnected, this,
                [&x] { x.sendCommand("$HW?\r\n", CCommand(2, &kHw, false, 2000, nullptr)); });
        log.attach(&x);
        x.sendCommand("$HW?\r\n", CCommand(0, &kHw, false, 2000, nullptr));
        x.dropLink();
        // The command of type 0 vanishes with the link, giving neither an answer nor an end.
        QTRY_COMPARE(log.events, QStringList{"disconnected"});
        x.deliver("$HW:b\r\n");
        QTRY_COMPARE(log.events, (QStringList{"disconnected", "answer 2/0", "end 2", "raw $HW:b\r\n"}));
    }

    void fakeLinkEventsComeFromTheEventLoop()
    {
        QFakeExchanger x;
        EventLog log;
        log.attach(&x);
        x.setOpenResult(false);
        x.open();
        x.dropLink();
        QVERIFY(log.events.isEmpty());
        QTRY_COMPARE(log.events, (QStringList{"open 0", "disconnected"}));
        // With no result set, open is still counted in openCalls but reports nothing.
        x.clearOpenResult();
        x.open();
        QTest::qWait(20);
        QCOMPARE(log.events.size(), 2);
        QCOMPARE(x.openCalls, 2);
    }
};

QTEST_MAIN(tst_QAbstractExchanger)
#include "tst_QAbstractExchanger.moc"
