/*
 * Checks the answer buffer, which parses device lines into parameters, and the command descriptor,
 * which carries an empty answer, flags and a time-out clock. Both are used directly as values,
 * with no exchanger or event loop, so the tests differ only in the data they build. The expiry
 * tests depend on the clock inside the command, which starts at construction and again at
 * restartTimer.
 */
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include "link/CCommand.h"
#include "link/QAnswerBuffer.h"
#include "link/SAnswerPrefix.h"

namespace {

const SAnswerPrefix kResp{"+RESP:", ','};
const SAnswerPrefix kSt{"ST:", ','};

} // namespace

// The answer buffer and the command descriptor.
class tst_QAnswerBuffer : public QObject
{
    Q_OBJECT

private slots:
    void newBufferIsEmptyAndAnswered()
    {
        const QAnswerBuffer answer(5);
        QCOMPARE(answer.type, 5);
        QCOMPARE(answer.code, 0);
        QCOMPARE(answer.status, 0);
        QVERIFY(answer.lines.isEmpty());

        // With no lines, firstLine still gives a line that can be read: text is empty, numbers are
        // 0 and param returns 2.
        const CAnswerLine none = answer.firstLine();
        QCOMPARE(none.paramString(0), QString());
        QCOMPARE(none.paramInt(0), 0);
        QByteArray out("x");
        QCOMPARE(none.param(0, out), 2);
    }

    void addedLinesAreParsedInOrder()
    {
        QAnswerBuffer answer(3);
        answer.addLine("+RESP:SMSD,1,2", &kResp);
        answer.addLine("+RESP:SASD", &kResp);
        QCOMPARE(answer.lines.size(), 2);
        QCOMPARE(answer.firstLine().paramsFrom(0), (QStringList{"SMSD", "1", "2"}));
        QCOMPARE(answer.lines.at(1).paramsFrom(0), QStringList{"SASD"});
        // The stored bytes include a closing zero: 14 characters plus 1 makes 15. The length is
        // given because the constructor would otherwise stop at the zero.
        QCOMPARE(answer.lines.at(0).raw, QByteArray("+RESP:SMSD,1,2\0", 15));
    }

    void copiesDoNotShareChanges()
    {
        QAnswerBuffer a(1);
        a.addLine("ST:IF,1", &kSt);
        QAnswerBuffer b = a;
        // Writes through the copy, down to a single parameter, so sharing at any level would
        // change a as well.
        b.lines[0].params[1] = "9";
        b.status = 2;
        QCOMPARE(a.firstLine().paramString(1), QStringLiteral("1"));
        QCOMPARE(a.status, 0);
    }

    void descriptorFlags_data()
    {
        QTest::addColumn<bool>("withPrefix");
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("flags");

        // A prefix adds 1 and multi-line adds 2, so both together give 3.
        QTest::addRow("single-line with prefix") << true << false << 1;
        QTest::addRow("single-line without prefix") << false << false << 0;
        QTest::addRow("multi-line with prefix") << true << true << 3;
        QTest::addRow("multi-line without prefix") << false << true << 2;
    }

    void descriptorFlags()
    {
        QFETCH(bool, withPrefix);
        QFETCH(bool, multiLine);
        QFETCH(int, flags);

        const CCommand cmd(7, withPrefix ? &kResp : nullptr, multiLine, 2000, nullptr);
        QCOMPARE(int(cmd.flags), flags);
        QCOMPARE(cmd.answer.type, 7);
        QCOMPARE(cmd.timeoutMs, 2000u);
        QCOMPARE(cmd.multiLine, multiLine);
        QVERIFY(cmd.endMarker == nullptr);
    }

    void expiryIsStrictlyAfterTheTimeout()
    {
        CCommand cmd(0, &kResp, false, 80, nullptr);
        QVERIFY(!cmd.isExpired());
        QThread::msleep(120);
        QVERIFY(cmd.isExpired());
        cmd.restartTimer();
        QVERIFY(!cmd.isExpired());

        // A limit of 0 does not mean endless waiting; the command expires as soon as one
        // millisecond has been counted.
        const CCommand zero(0, &kResp, false, 0, nullptr);
        QThread::msleep(2);
        QVERIFY(zero.isExpired());
    }

    // The time-out is set to the elapsed time read just before and after the
    // check: when both reads agree, the check saw exactly that time, so
    // "elapsed == time-out" and "elapsed == time-out + 1" are both met
    // without depending on how long anything sleeps.
    void expiryAtExactlyTheTimeout()
    {
        CCommand cmd(0, &kResp, false, 0, nullptr);
        bool sawEqual = false;
        bool sawOneMore = false;
        QElapsedTimer guard;
        guard.start();
        // Repeats until both cases were caught within a single millisecond, and gives up after 5
        // seconds so that a busy machine cannot hang the test.
        while (!(sawEqual && sawOneMore) && guard.elapsed() < 5000) {
            const qint64 before = cmd.timer.elapsed();
            cmd.timeoutMs = quint32(before);
            const bool atTimeout = cmd.isExpired();
            // At 0 ms there is no smaller limit, and 0 - 1 would wrap to a huge unsigned value.
            // That round can prove the equal case alone.
            cmd.timeoutMs = quint32(before > 0 ? before - 1 : 0);
            const bool pastTimeout = cmd.isExpired();
            // The clock moved on, so the checks may have seen different times and their results
            // prove nothing.
            if (cmd.timer.elapsed() != before)
                continue;   // a millisecond passed during the checks
            QVERIFY2(!atTimeout, qPrintable(QStringLiteral("expired at %1 ms of %1").arg(before)));
            sawEqual = true;
            if (before > 0) {
                QVERIFY2(pastTimeout, qPrintable(QStringLiteral("not expired at %1 ms of %2")
                                                     .arg(before)
                                                     .arg(before - 1)));
                sawOneMore = true;
            }
        }
        QVERIFY(sawEqual);
        QVERIFY(sawOneMore);
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(tst_QAnswerBuffer)
#include "tst_QAnswerBuffer.moc"
