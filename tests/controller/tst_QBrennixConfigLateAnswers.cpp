/*
 * Sends a command while the controller is in its ready state and checks where the answer goes: to
 * the state if that visit is still running, or into a "Late answer dropped" log line if the state
 * has been left since, even when the same state was entered again. The first test runs every kind
 * of command with and without such a revisit and reads the outcome from recorded window calls and
 * the log. The second lets a query's answer arrive in the middle of a chain of writes and compares
 * the whole wire traffic.
 */
#include <QtTest>

#include "controller/QBrennixWorker.h"
#include "tests/support/CControllerRig.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/TestWait.h"

namespace {

const QString kPassword = QStringLiteral("1234");

// The double space and the quotes are what qDebug produces when a QString is streamed after a text
// that ends in a space.
QString lateLine(const QString &command)
{
    return QStringLiteral("Late answer dropped. Cmd:  \"%1\"").arg(command);
}

// The rig over the fake link, with a type-4 tracker, read and ready.
struct SSession : CControllerRig
{
    bool start()
    {
        if (!connectAndRead())
            return false;
        // Drops the traffic of connecting and reading, so a later comparison of the wire holds
        // just what the test itself caused.
        tracker->wire.clear();
        return true;
    }

    bool isReady() const { return isIn(config->stateReadyWork); }

    // Ready, then through the write state with nothing to write and back:
    // the same state, a later visit.
    void revisitReadyState() { config->acceptSettings(); }
};

} // namespace

class tst_QBrennixConfigLateAnswers : public QObject
{
    Q_OBJECT

private slots:
    void answerOfAnEarlierVisitIsNotHandedOn_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("revisit");
        QTest::addColumn<QString>("handledCall");
        QTest::addColumn<QString>("logged");

        // What the ready state does with each, when it is its own.
        const QString indicatorOff = QStringLiteral("setLoading 0");
        // The ready state has no handler for a setting's answer, so this log line is the sign that
        // the answer was handed on. The other rows show it by a window call.
        const QString notDefined =
            QStringLiteral("NOT DEFINED: onBrennixCommand for state:  \"STATE_READY_WORK\"");
        QTest::addRow("execute answer, same visit") << "execute" << false << indicatorOff << "AT+SGPS=***";
        QTest::addRow("execute answer, later visit") << "execute" << true << indicatorOff << "AT+SGPS=***";
        QTest::addRow("failure, same visit") << "failure" << false << indicatorOff << "AT+SGPS=***";
        QTest::addRow("failure, later visit") << "failure" << true << indicatorOff << "AT+SGPS=***";
        QTest::addRow("setting answer, same visit") << "query" << false << notDefined << "AT+SMSD=?";
        QTest::addRow("setting answer, later visit") << "query" << true << notDefined << "AT+SMSD=?";
        QTest::addRow("password change, same visit")
            << "password" << false << "setPassword 4321" << "AT+SUPW=***";
        QTest::addRow("password change, later visit")
            << "password" << true << "setPassword 4321" << "AT+SUPW=***";
    }

    void answerOfAnEarlierVisitIsNotHandedOn()
    {
        QFETCH(QString, command);
        QFETCH(bool, revisit);
        QFETCH(QString, handledCall);
        QFETCH(QString, logged);

        SSession session;
        QVERIFY(session.start());
        auto *worker = dynamic_cast<QBrennixWorker *>(session.config->worker);
        QVERIFY(worker);
        // The tracker's value changes meanwhile: a late answer still updates it.
        session.tracker->settings.insert(QStringLiteral("SMSD"), QStringLiteral("192.0.2.99,1,X"));
        int failures = 0;
        // Starts after the session is ready and before the command goes out, so the counts below
        // belong to this command alone.
        CLogCapture log;

        if (command == QLatin1String("execute")) {
            session.config->execCommand(QStringLiteral("SGPS"), QString());
        } else if (command == QLatin1String("failure")) {
            // Silence makes the command fail, and the cap of 50 brings the failure well inside the
            // 3000 ms wait below.
            session.tracker->setSilentFor(QStringLiteral("SGPS"));
            worker->setTimeoutCap(50);
            failures = 1;
            session.config->execCommand(QStringLiteral("SGPS"), QString());
        } else if (command == QLatin1String("query")) {
            session.config->worker->sendCommand(QStringLiteral("SMSD"), QString());
        } else {
            // Kept from the window's password field, whose change would start
            // a check of its own.
            session.gui->controller = nullptr;
            session.config->setPassword(QStringLiteral("4321"));
        }
        // Nothing here runs the event loop between sending and revisiting, so the answer is still
        // outstanding when the visit changes.
        if (revisit)
            session.revisitReadyState();
        // Window calls made up to here, by the command or by the revisit, must not pass for the
        // answer's effect.
        const int callsAfterRevisit = session.gui->calls.size();

        // Accepts either outcome, dropped or handed on, so that a wrong one fails in the
        // comparisons below instead of as a timeout.
        const auto ended = [&] {
            return log.count(QStringLiteral("Error answer!!!")) == failures
                   && (log.count(lateLine(logged)) == 1
                       || session.gui->calls.mid(callsAfterRevisit).contains(handledCall)
                       || log.lines().contains(handledCall));
        };
        QVERIFY(waitUntil(ended, 3000));
        // Leaves time for a second outcome, such as an answer that is both dropped and handed on.
        QTest::qWait(20);

        const bool handed = session.gui->calls.mid(callsAfterRevisit).contains(handledCall)
                            || log.lines().contains(handledCall);
        QCOMPARE(handed, !revisit);
        QCOMPARE(log.count(lateLine(logged)), revisit ? 1 : 0);
        QVERIFY(session.isReady());
        // Checked for both rows: storing the value does not depend on the state receiving the
        // answer.
        if (command == QLatin1String("query"))
            QCOMPARE(session.config->deviceValues.value(QStringLiteral("SMSD")),
                     QStringLiteral("192.0.2.99,1,X"));
        // No password in the line that names the late command.
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(kPassword) && !line.contains(QStringLiteral("4321")),
                     qPrintable(line));
    }

    // If the query's answer, due after 30 ms, were taken for that of the SPWR write, due after 150
    // ms, SREL would go out too early. The expected wire has SREL only behind "out +RESP:SPWR,0".
    void lateAnswerDoesNotStartASecondWriteChain()
    {
        SSession session;
        QVERIFY(session.start());
        // The first write's answer is slow: long after the query's answer,
        // which comes while that write is out.
        session.tracker->setDelayFor(QStringLiteral("SMSD"), 30);
        session.tracker->setDelayFor(QStringLiteral("SPWR"), 150);
        // Sent while still in the ready state, so its answer belongs to a visit that
        // acceptSettings ends.
        session.config->worker->sendCommand(QStringLiteral("SMSD"), QString());
        session.config->commandParamsChanged(QStringLiteral("SPWR"), QStringLiteral("0"));
        session.config->commandParamsChanged(QStringLiteral("SREL"), QStringLiteral("1"));
        CLogCapture log;
        session.config->acceptSettings();
        QCOMPARE(session.stateName(), QStringLiteral("STATE_WRITE_SETTINGS"));

        QVERIFY(waitUntil([&] { return session.isReady(); }, 3000));
        // Longer than the slowest answer, so a stray second chain of writes would still reach the
        // wire before it is compared.
        QTest::qWait(200);
        // Each write goes out only once the one before it is answered; the
        // query's late answer moves nothing on.
        const QStringList expected{
            "in AT+SMSD=?", "in AT+SPWR=1234,0", "out +RESP:SMSD,192.0.2.10,21529,BRX",
            "out +RESP:SPWR,0", "in AT+SREL=1234,1", "out +RESP:SREL,1"};
        QCOMPARE(session.tracker->wire, expected);
        QCOMPARE(log.count(lateLine(QStringLiteral("AT+SMSD=?"))), 1);
        for (const QString &line : log.lines())
            QVERIFY2(!line.startsWith(QLatin1String("NOT DEFINED")), qPrintable(line));
        QCOMPARE(session.config->deviceValues.value(QStringLiteral("SMSD")),
                 QStringLiteral("192.0.2.10,21529,BRX"));
        QCOMPARE(session.gui->calls.last(), QStringLiteral("setLoading 0"));
    }
};

QTEST_GUILESS_MAIN(tst_QBrennixConfigLateAnswers)
#include "tst_QBrennixConfigLateAnswers.moc"
