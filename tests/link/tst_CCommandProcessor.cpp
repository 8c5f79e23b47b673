/*
 * Checks CCommandProcessor, which matches a byte stream against a queue of pending commands.
 * SlotIncomingData frames the bytes into lines; a line goes first to the unsolicited descriptors,
 * if any were given, and then to the command at the head of the queue. A finished command leaves
 * the queue and is reported through SignalGotAnswer, with status 0 for success, 1 for an error
 * line and 2 for a time-out. The slots cover matching, re-entrant receivers, time-outs, the line
 * length limit, the cost of floods and the clearing calls; Recorder and describe turn the answers
 * into short strings for comparison.
 */
#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

#include <memory>

#include "link/CCommandProcessor.h"

Q_DECLARE_METATYPE(QList<CCommand>)

namespace {

const SAnswerPrefix kHw{"$HW:", ','};
const SAnswerPrefix kSw{"$SW:", ','};
const SAnswerPrefix kResp{"+RESP:", ','};
const SAnswerPrefix kSt{"ST:", ','};
const SAnswerPrefix kStatOk{"+RESP:STAT,OK", ','};
const SAnswerPrefix kLd{"$LD:", ','};
const SAnswerPrefix kSend{"$SEND", ','};
const SAnswerPrefix kConnected{"$CONNECTED", ','};
const SAnswerPrefix kAnswer{"$ANSWER", ';'};

// Generous for 1 MiB handled in linear time, far below what moving the rest
// of the chunk after every line costs (seconds). The sanitizer build runs the
// same work several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kFloodBoundMs = 4000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__. The test
// is nested because a compiler without __has_feature could not parse the call in the same
// condition.
constexpr qint64 kFloodBoundMs = 4000;
#else
constexpr qint64 kFloodBoundMs = 1000;
#endif
#else
constexpr qint64 kFloodBoundMs = 1000;
#endif

// "type/status/code:line|line", the fields of each line joined by ",".
QString describe(const QAnswerBuffer &a)
{
    // Latin-1 turns each byte into one character, so high bytes stay visible one by one in the
    // comparison.
    QStringList lines;
    for (const CAnswerLine &l : a.lines)
        lines << QString::fromLatin1(l.currentLine());
    // The lines go in last, so a percent sign in device text is not taken for a place marker.
    return QStringLiteral("%1/%2/%3:%4").arg(a.type).arg(a.status).arg(a.code).arg(lines.join('|'));
}

// Collects the answers of one processor, both as strings and as whole buffers for checks on single
// fields.
struct Recorder
{
    QStringList answers;
    QList<QAnswerBuffer> buffers;
    void attach(CCommandProcessor &p)
    {
        // The lambda holds this and the connection has no context object, so the recorder must
        // stay in place for as long as the processor can emit.
        QObject::connect(&p, &CCommandProcessor::SignalGotAnswer, [this](const QAnswerBuffer &a) {
            answers << describe(a);
            buffers << a;
        });
    }
};

} // namespace

class tst_CCommandProcessor : public QObject
{
    Q_OBJECT

private slots:
    void matchingByChunks_data()
    {
        QTest::addColumn<QList<CCommand>>("commands");
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QStringList>("answers");

        // The arguments are the answer type, the line prefix, whether several lines are collected,
        // the time-out in milliseconds and a named end marker. Prefixes go in by address, so they
        // must outlive the command.
        const CCommand hw(0, &kHw, false, 5000, nullptr);
        const CCommand sw(1, &kSw, false, 5000, nullptr);
        const CCommand resp(3, &kResp, false, 5000, nullptr);
        // With an end marker of its own, this answer is closed by "+RESP:STAT,OK" or an error
        // line, whether or not an "ST:" line came before.
        const CCommand stat(5, &kSt, true, 5000, &kStatOk);
        // Without a named marker the answer ends with "$OK" or "$ERR", and needs at least one
        // "$LD:" line as well, in either order.
        const CCommand ld(6, &kLd, true, 5000, nullptr);
        // With no prefix there are no lines to wait for, so "$OK" or "$ERR" alone closes the
        // answer.
        const CCommand block(7, nullptr, true, 5000, nullptr);
        // Single-line and without a prefix: the next line completes it, an empty one included.
        const CCommand anyLine(9, nullptr, false, 5000, nullptr);

        QTest::addRow("two answers in one chunk")
            << QList<CCommand>{hw, sw} << QByteArrayList{"$HW:a\r\n$SW:b\r\n"}
            << QStringList{"0/0/0:$HW:a", "1/0/0:$SW:b"};
        QTest::addRow("split inside the line")
            << QList<CCommand>{hw} << QByteArrayList{"$HW:", "x\r\n"} << QStringList{"0/0/0:$HW:x"};
        // CR already ends the first answer; the LF in the next read forms an empty line that must
        // not use up the second command.
        QTest::addRow("split between CR and LF")
            << QList<CCommand>{hw, sw} << QByteArrayList{"$HW:x\r", "\n$SW:y\r\n"}
            << QStringList{"0/0/0:$HW:x", "1/0/0:$SW:y"};
        QTest::addRow("no line end yet") << QList<CCommand>{hw} << QByteArrayList{"$HW:x"}
                                         << QStringList{};
        QTest::addRow("unmatched lines are dropped")
            << QList<CCommand>{hw} << QByteArrayList{"junk\r\n+RESP:A\r\n$HW:1\r\n"}
            << QStringList{"0/0/0:$HW:1"};
        QTest::addRow("leading junk bytes") << QList<CCommand>{hw} << QByteArrayList{"\xFF\x01\xFE$HW:2\n"}
                                            << QStringList{"0/0/0:$HW:2"};
        QTest::addRow("0x1F leads: dropped") << QList<CCommand>{hw} << QByteArrayList{"\x1F$HW:3\r\n"}
                                             << QStringList{"0/0/0:$HW:3"};
        QTest::addRow("0x20 leads: kept, so no match") << QList<CCommand>{hw} << QByteArrayList{" $HW:4\r\n"}
                                                       << QStringList{};
        QTest::addRow("error line ignored by a single-line command")
            << QList<CCommand>{resp} << QByteArrayList{"$ERR:5\r\n"} << QStringList{};
        QTest::addRow("one line completes one command")
            << QList<CCommand>{hw, hw} << QByteArrayList{"$HW:1\r\n"} << QStringList{"0/0/0:$HW:1"};
        QTest::addRow("multi-line state answer")
            << QList<CCommand>{stat} << QByteArrayList{"ST:IF,1\r\nST:NV,2\r\n+RESP:STAT,OK\r\n"}
            << QStringList{"5/0/0:ST:IF,1|ST:NV,2"};
        QTest::addRow("multi-line over several chunks")
            << QList<CCommand>{stat, hw} << QByteArrayList{"ST:IF,1\r", "\nST:NV", ",2\r\n+RESP:STAT,O", "K\r\n$HW:z\r\n"}
            << QStringList{"5/0/0:ST:IF,1|ST:NV,2", "0/0/0:$HW:z"};
        // The error line is not kept among the lines: only its number, 4, reaches the code, while
        // the x after the comma is ignored.
        QTest::addRow("multi-line ended by an error")
            << QList<CCommand>{ld} << QByteArrayList{"$LD:1\r\n$ERR:4,x\r\n"} << QStringList{"6/1/4:$LD:1"};
        // Error 7 is remembered, and the answer is held open until the first "$LD:" line arrives
        // in the next read.
        QTest::addRow("error before the first prefix line")
            << QList<CCommand>{ld} << QByteArrayList{"$ERR:7\r\n", "$LD:a\r\n"} << QStringList{"6/1/7:$LD:a"};
        QTest::addRow("end marker before the first prefix line")
            << QList<CCommand>{ld} << QByteArrayList{"$OK\r\n$LD:b\r\n"} << QStringList{"6/0/0:$LD:b"};
        QTest::addRow("no prefix, $OK") << QList<CCommand>{block} << QByteArrayList{"$OK\r\n"}
                                        << QStringList{"7/0/0:"};
        QTest::addRow("no prefix, $ERR") << QList<CCommand>{block} << QByteArrayList{"$ERR:3\r\n"}
                                         << QStringList{"7/1/3:"};
        // Matched by prefix, so "$OKAY" counts as "$OK".
        QTest::addRow("end marker is a prefix match") << QList<CCommand>{block} << QByteArrayList{"$OKAY\r\n"}
                                                      << QStringList{"7/0/0:"};
        // An empty number reads as 0, so status 1 and not the code marks the failure.
        QTest::addRow("error without a number") << QList<CCommand>{block} << QByteArrayList{"$ERR:\r\n"}
                                                << QStringList{"7/1/0:"};
        QTest::addRow("single-line without prefix takes any line")
            << QList<CCommand>{anyLine, hw} << QByteArrayList{"\r\nwhatever\r\n$HW:q\r\n"}
            << QStringList{"9/0/0:", "0/0/0:$HW:q"};
        // The length counts two lines of five characters and their NULs: 2 * (5 + 1) = 12.
        QTest::addRow("NUL ends a line") << QList<CCommand>{hw, sw} << QByteArrayList{QByteArray("$HW:n\0$SW:m\0", 12)}
                                         << QStringList{"0/0/0:$HW:n", "1/0/0:$SW:m"};
        QTest::addRow("named end marker alone ends the answer")
            << QList<CCommand>{stat, hw} << QByteArrayList{"+RESP:STAT,OK\r\n$HW:z\r\n"}
            << QStringList{"5/0/0:", "0/0/0:$HW:z"};
        // The error closes the state answer at once, which makes the "$HW:" command the head; the
        // "ST:" line that follows then matches nothing and is dropped.
        QTest::addRow("error ends a state answer before its first line")
            << QList<CCommand>{stat, hw} << QByteArrayList{"$ERR:9\r\nST:IF,1\r\n$HW:z\r\n"}
            << QStringList{"5/1/9:", "0/0/0:$HW:z"};
        QTest::addRow("error after state lines keeps them")
            << QList<CCommand>{stat} << QByteArrayList{"ST:IF,1\r\n$ERR:2\r\n"}
            << QStringList{"5/1/2:ST:IF,1"};
        QTest::addRow("garbage only") << QList<CCommand>{hw} << QByteArrayList{"\x01\x02\xFF", "", "\r\n\r\n"}
                                      << QStringList{};
    }

    void matchingByChunks()
    {
        QFETCH(QList<CCommand>, commands);
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, answers);

        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        // Everything is queued before the first byte comes in, as a line that finds no command
        // waiting is dropped.
        for (const CCommand &c : commands)
            processor.appendCommand(c);
        for (const QByteArray &chunk : chunks)
            processor.SlotIncomingData(chunk);
        QCOMPARE(rec.answers, answers);
    }

    void fieldsOfMatchedLines()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        processor.appendCommand(CCommand(3, &kResp, false, 5000, nullptr));
        processor.SlotIncomingData("+RESP:SMSD,,5\r\n");
        QCOMPARE(rec.buffers.size(), 1);
        // The empty field between the two commas must survive, because fields are addressed by
        // index.
        QCOMPARE(rec.buffers.at(0).firstLine().paramsFrom(0), (QStringList{"SMSD", "", "5"}));
        QVERIFY(processor.isEmpty());
    }

    void unsolicitedLinesComeFirst()
    {
        // Descriptors for lines that arrive unasked. They stay in force after a match, unlike
        // queued commands, so both "$ANSWER" lines are taken. The list is passed by address and
        // declared ahead of the processor, so it outlives it.
        const QList<CCommand> unsolicited{CCommand(2, &kConnected, false, 5000, nullptr),
                                          CCommand(4, &kAnswer, false, 5000, nullptr)};
        CCommandProcessor processor(&unsolicited, false);
        Recorder rec;
        rec.attach(processor);
        processor.appendCommand(CCommand(1, &kSend, false, 5000, nullptr));

        processor.SlotIncomingData("$CONNECTED\r\n$ANSWER;a;b\r\n$ANSWER;c\r\n$SEND:ok\r\n");
        QCOMPARE(rec.answers, (QStringList{"2/0/0:$CONNECTED", "4/0/0:$ANSWER;a;b",
                                           "4/0/0:$ANSWER;c", "1/0/0:$SEND:ok"}));
        // Each unsolicited answer carries its own line only.
        QCOMPARE(rec.buffers.at(2).lines.size(), 1);
        QCOMPARE(rec.buffers.at(2).firstLine().paramsFrom(0), (QStringList{"", "c"}));
        QVERIFY(processor.isEmpty());
    }

    void unsolicitedLineNeverReachesTheHead()
    {
        // "$SEND" is a prefix of "$SENDER"; the unsolicited descriptor takes
        // the line first, so the pending command must stay pending.
        const SAnswerPrefix sender{"$SENDER", ','};
        const QList<CCommand> unsolicited{CCommand(2, &sender, false, 5000, nullptr)};
        CCommandProcessor processor(&unsolicited, false);
        Recorder rec;
        rec.attach(processor);
        processor.appendCommand(CCommand(1, &kSend, false, 5000, nullptr));
        processor.SlotIncomingData("$SENDER:1\r\n");
        QCOMPARE(rec.answers, QStringList{"2/0/0:$SENDER:1"});
        QVERIFY(!processor.isEmpty());
    }

    void commandQueuedInsideTheAnswerGetsTheRestOfTheChunk()
    {
        CCommandProcessor processor;
        QStringList got;
        connect(&processor, &CCommandProcessor::SignalGotAnswer, this, [&](const QAnswerBuffer &a) {
            got << describe(a);
            // The head has already left the queue: the next command is
            // queued behind nothing and the rest of this chunk is its.
            QVERIFY(processor.isEmpty());
            if (a.type == 0)
                processor.appendCommand(CCommand(1, &kSw, false, 5000, nullptr));
        });
        processor.appendCommand(CCommand(0, &kHw, false, 5000, nullptr));
        processor.SlotIncomingData("$HW:a\r\n$SW:b\r\n");
        QCOMPARE(got, (QStringList{"0/0/0:$HW:a", "1/0/0:$SW:b"}));
    }

    void receiverFeedingMoreBytesDuringTheEmit()
    {
        CCommandProcessor processor;
        QStringList got;
        bool fed = false;
        // Bytes handed in during the emit have to wait behind the unread rest of the chunk.
        // Otherwise "$SW:inner" would meet the second "$HW:" command at the head, be dropped, and
        // leave the "$SW:" command pending.
        connect(&processor, &CCommandProcessor::SignalGotAnswer, this, [&](const QAnswerBuffer &a) {
            got << describe(a);
            if (!fed) {
                // Set before the nested call, so that an answer reported from within it does not
                // feed the bytes again.
                fed = true;
                processor.appendCommand(CCommand(1, &kSw, false, 5000, nullptr));
                processor.SlotIncomingData("$SW:inner\r\n");
            }
        });
        processor.appendCommand(CCommand(0, &kHw, false, 5000, nullptr));
        processor.appendCommand(CCommand(0, &kHw, false, 5000, nullptr));
        processor.SlotIncomingData("$HW:1\r\n$HW:2\r\n");
        QCOMPARE(got, (QStringList{"0/0/0:$HW:1", "0/0/0:$HW:2", "1/0/0:$SW:inner"}));
    }

    void receiverDeletingTheProcessorStopsTheLoop()
    {
        auto *processor = new CCommandProcessor;
        QPointer<CCommandProcessor> guard(processor);
        int answers = 0;
        connect(processor, &CCommandProcessor::SignalGotAnswer, this, [&](const QAnswerBuffer &) {
            ++answers;
            // The receiver frees the sender inside its own emit, so the processor may not touch
            // its members after the signal without checking that it still exists. "$HW:2" is left
            // unanswered.
            delete processor;
        });
        processor->appendCommand(CCommand(0, &kHw, false, 5000, nullptr));
        processor->appendCommand(CCommand(0, &kHw, false, 5000, nullptr));
        processor->SlotIncomingData("$HW:1\r\n$HW:2\r\n");
        QCOMPARE(answers, 1);
        QVERIFY(guard.isNull());
    }

    void timeoutIsMeasuredFromTheSend()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        QElapsedTimer clock;
        clock.start();
        processor.appendCommand(CCommand(3, &kResp, false, 500, nullptr));
        // A single-line command ignores the error line, and the line must not restart its time-out
        // either.
        processor.SlotIncomingData("$ERR:5\r\n");

        QTest::qWait(450);
        QVERIFY(rec.answers.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(rec.answers.size(), 1, 2000);
        const qint64 at = clock.elapsed();
        // The lower bound shows that the full 500 ms were granted; the upper one leaves 400 ms for
        // the coarse tick and a busy machine.
        QVERIFY2(at > 500 && at < 900, qPrintable(QString::number(at)));
        // Status 2 with code 0 and no lines: the ignored "$ERR:5" left no trace.
        QCOMPARE(rec.answers.at(0), QStringLiteral("3/2/0:"));
        QVERIFY(processor.isEmpty());
    }

    void oneExpiryPerTick()
    {
        CCommandProcessor processor;
        QList<qint64> at;
        QElapsedTimer clock;
        connect(&processor, &CCommandProcessor::SignalGotAnswer, this,
                [&](const QAnswerBuffer &) { at << clock.elapsed(); });
        clock.start();
        // Both run out while the first is still the head; the second must
        // not wait for a time-out of its own after becoming the head.
        processor.appendCommand(CCommand(0, &kHw, false, 200, nullptr));
        processor.appendCommand(CCommand(1, &kSw, false, 200, nullptr));
        QTRY_COMPARE_WITH_TIMEOUT(at.size(), 2, 2000);
        const qint64 gap = at.at(1) - at.at(0);
        // Expiring both in one tick would give a gap near 0, and starting the second time-out only
        // at the head would give 200 ms or more. The window from 50 to 180 excludes both.
        QVERIFY2(gap >= 50 && gap < 180, qPrintable(QString::number(gap)));
    }

    void expiredAnswerKeepsWhatItCollected()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        processor.appendCommand(CCommand(6, &kLd, true, 150, nullptr));
        processor.SlotIncomingData("$ERR:7\r\n");
        QVERIFY(rec.answers.isEmpty());
        // The time-out replaces the error status by 2, but the code 7 picked up earlier stays,
        // since no "$LD:" line came to complete the answer.
        QTRY_COMPARE_WITH_TIMEOUT(rec.answers, QStringList{"6/2/7:"}, 2000);

        // The same processor is used again: a time-out must leave it able to start the next
        // command.
        processor.appendCommand(CCommand(5, &kSt, true, 150, &kStatOk));
        processor.SlotIncomingData("ST:IF,1\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(rec.answers.size(), 2, 2000);
        QCOMPARE(rec.answers.at(1), QStringLiteral("5/2/0:ST:IF,1"));
    }

    void idleTicksDoNothingAndLateLinesAreDropped()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        QTest::qWait(250);
        processor.SlotIncomingData("$HW:late\r\n");
        QTest::qWait(150);
        QVERIFY(rec.answers.isEmpty());
        QCOMPARE(processor.bufferedBytes(), 0);
    }

    void reportingProcessorHasNoTimeouts()
    {
        const QList<CCommand> unsolicited{CCommand(2, &kConnected, false, 5000, nullptr)};
        // The second argument, true, selects the reporting mode: lines outside the unsolicited
        // list are announced through SignalUnknownCmd, and queued commands do not expire.
        CCommandProcessor processor(&unsolicited, true);
        Recorder rec;
        rec.attach(processor);
        int unknown = 0;
        // The count of 2 below also shows that the empty lines between CR and LF go unreported.
        connect(&processor, &CCommandProcessor::SignalUnknownCmd, this, [&] { ++unknown; });
        processor.appendCommand(CCommand(0, &kHw, false, 50, nullptr));
        processor.SlotIncomingData("$CONNECTED\r\nother\r\n$HW:1\r\n");
        QCOMPARE(unknown, 2);   // "other" and "$HW:1": neither is unsolicited
        // Although reported as unknown, "$HW:1" still completes the queued command.
        QCOMPARE(rec.answers, (QStringList{"2/0/0:$CONNECTED", "0/0/0:$HW:1"}));

        processor.appendCommand(CCommand(0, &kHw, false, 50, nullptr));
        QTest::qWait(300);
        QCOMPARE(rec.answers.size(), 2);
        QVERIFY(!processor.isEmpty());
    }

    void endlessLineKeepsMemoryBoundedAndTheNextLineParses()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        processor.appendCommand(CCommand(0, &kHw, false, 60000, nullptr));

        // Both expects and hides the warning: the test fails if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Receive buffer overflow"));
        const QByteArray block(16 * 1024, 'A');
        for (int i = 0; i < 64; ++i) {   // 1 MiB without a line end
            processor.SlotIncomingData(block);
            QVERIFY2(processor.bufferedBytes() <= CCommandProcessor::kMaxLineBytes,
                     qPrintable(QString::number(processor.bufferedBytes())));
        }
        // The tail of the overlong line must not pass for a line of its own.
        processor.SlotIncomingData(QByteArray(CCommandProcessor::kMaxLineBytes + 10, 'B'));
        // Looks like an answer but is still the tail of the overlong line; skipping lasts up to
        // the CR in the next read.
        processor.SlotIncomingData("$HW:tail");
        processor.SlotIncomingData("\r\n$HW:good\r\n");
        QCOMPARE(rec.answers, QStringList{"0/0/0:$HW:good"});
        QCOMPARE(processor.bufferedBytes(), 0);
    }

    // A relay server may hand over far more than a line in one read. When
    // the read that follows an overlong line is itself longer than the line
    // was, the lines in it must be framed from their own first byte on.
    void largeReadAfterAnOverlongLineIsFramedFromItsStart()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        processor.appendCommand(CCommand(0, &kHw, false, 60000, nullptr));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Receive buffer overflow"));
        processor.SlotIncomingData(QByteArray(CCommandProcessor::kMaxLineBytes + 1, 'A'));
        QCOMPARE(processor.bufferedBytes(), 0);

        // Eleven bytes times kMaxLineBytes / 8 is about 1.4 times the limit, so the read is longer
        // than a line may be, though the lines in it are short.
        const QByteArray filler = QByteArray("+RESP:X,1\r\n").repeated(CCommandProcessor::kMaxLineBytes / 8);
        processor.SlotIncomingData("A\r\n$HW:next\r\n" + filler);
        QCOMPARE(rec.answers, QStringList{"0/0/0:$HW:next"});
        QCOMPARE(processor.bufferedBytes(), 0);
    }

    void longLineBelowTheLimitIsKept()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        processor.appendCommand(CCommand(0, &kHw, false, 60000, nullptr));
        // With the four bytes of "$HW:" the line comes to kMaxLineBytes - 6.
        const QByteArray value(CCommandProcessor::kMaxLineBytes - 10, 'v');
        processor.SlotIncomingData("$HW:" + value.left(30000));
        processor.SlotIncomingData(value.mid(30000) + "\r\n");
        QCOMPARE(rec.buffers.size(), 1);
        QCOMPARE(rec.buffers.at(0).firstLine().paramString(0).size(), value.size());
    }

    // A peer flooding short lines, bare line ends or junk must cost time in
    // proportion to the bytes: the whole flood arrives in one read.
    void floodOfShortLinesTakesLinearTime_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<bool>("taken");

        QTest::addRow("bare LF") << QByteArray("\n") << false;
        QTest::addRow("CR LF") << QByteArray("\r\n") << false;
        // Given by count and character, since a literal would be cut at the NUL.
        QTest::addRow("NUL bytes") << QByteArray(1, '\0') << false;
        QTest::addRow("short unmatched lines") << QByteArray("+RESP:X,1\r\n") << false;
        QTest::addRow("short unsolicited lines") << QByteArray("$CONNECTED\r\n") << true;
    }

    void floodOfShortLinesTakesLinearTime()
    {
        QFETCH(QByteArray, unit);
        QFETCH(bool, taken);

        const QList<CCommand> unsolicited{CCommand(2, &kConnected, false, 5000, nullptr)};
        CCommandProcessor processor(&unsolicited, false);
        int unsolicitedAnswers = 0;
        QStringList headAnswers;
        connect(&processor, &CCommandProcessor::SignalGotAnswer, this, [&](const QAnswerBuffer &a) {
            if (a.type == 2)
                ++unsolicitedAnswers;
            else
                headAnswers << describe(a);
        });
        processor.appendCommand(CCommand(0, &kHw, false, 60000, nullptr));
        // Whole units in 1 MiB: the 12-byte "$CONNECTED" lines give 1048576 / 12 = 87381, and as
        // many answers.
        const int units = (1 << 20) / unit.size();
        // The first "$HW:" line proves that the waiting command survived the flood; the unfinished
        // one after it leaves four bytes in the buffer.
        const QByteArray flood = unit.repeated(units) + "$HW:after\r\n$HW:";

        QElapsedTimer clock;
        clock.start();
        processor.SlotIncomingData(flood);
        const qint64 ms = clock.elapsed();

        QVERIFY2(ms < kFloodBoundMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QCOMPARE(unsolicitedAnswers, taken ? units : 0);
        QCOMPARE(headAnswers, QStringList{"0/0/0:$HW:after"});
        QCOMPARE(processor.bufferedBytes(), 4);
    }

    // A faulty device or a hostile relay server can send a line as long as
    // the processor keeps, one byte per read; it must still be framed whole
    // and the answer after it must still arrive.
    void lineArrivingAByteAtATimeIsFramedWhole()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        // Ten minutes, so that a slow run of single-byte reads does not end in a time-out.
        processor.appendCommand(CCommand(0, &kHw, false, 600000, nullptr));
        processor.appendCommand(CCommand(1, &kSw, false, 600000, nullptr));

        // 4 + (kMaxLineBytes - 5) + 1 gives exactly kMaxLineBytes, a length that must still be
        // kept. The closing w differs from the filler, so a lost last byte shows.
        QByteArray line = "$HW:" + QByteArray(CCommandProcessor::kMaxLineBytes - 5, 'v') + 'w';
        for (int i = 0; i < line.size(); ++i)
            processor.SlotIncomingData(line.mid(i, 1));
        QCOMPARE(processor.bufferedBytes(), CCommandProcessor::kMaxLineBytes);
        QVERIFY(rec.buffers.isEmpty());
        processor.SlotIncomingData("\r\n$SW:after\r\n");

        QCOMPARE(rec.buffers.size(), 2);
        QCOMPARE(rec.buffers.at(0).firstLine().currentLine(), line);
        QCOMPARE(rec.answers.at(1), QStringLiteral("1/0/0:$SW:after"));
        QCOMPARE(processor.bufferedBytes(), 0);
    }

    // Remembering how far an unfinished line was searched must not lose a
    // line end or a line start, wherever the reads split the stream.
    void answersDoNotDependOnHowTheStreamIsSplit_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("answers");

        QTest::addRow("lines after junk") << QByteArray("\x01\x02$HW:a\r\n\xFF$SW:b\n")
                                          << QStringList{"0/0/0:$HW:a", "1/0/0:$SW:b"};
        // The answers end with CR, NUL, LF and CR in turn; the explicit length carries the text
        // past the NUL.
        QTest::addRow("every line end") << QByteArray("$HW:a\r$SW:b\0$HW:c\n$SW:d\r\n", 24)
                                        << QStringList{"0/0/0:$HW:a", "1/0/0:$SW:b", "0/0/0:$HW:c",
                                                       "1/0/0:$SW:d"};
        // The 0x1F is stripped as leading junk, and the final z has no line end, so neither
        // changes the answers.
        QTest::addRow("unmatched lines between") << QByteArray("x\r\n$HW:a\r\n\r\nyy\n\x1F$SW:b\r\nz")
                                                 << QStringList{"0/0/0:$HW:a", "1/0/0:$SW:b"};
        QTest::addRow("high bytes inside a line") << QByteArray("\xC3\xA9$HW:\xC3\xA9\r\n$SW:\x80\r\n")
                                                  << QStringList{QString::fromLatin1("0/0/0:$HW:\xC3\xA9"),
                                                                 QString::fromLatin1("1/0/0:$SW:\x80")};
    }

    void answersDoNotDependOnHowTheStreamIsSplit()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, answers);

        // The whole stream in one read comes first, then reads of 1, 2, 3 and 5 bytes, which put
        // the split at different places inside line ends and prefixes.
        for (int chunk : {int(stream.size()), 1, 2, 3, 5}) {
            CCommandProcessor processor;
            Recorder rec;
            rec.attach(processor);
            // Two pairs cover the row with four answers; in the other rows the second pair stays
            // pending.
            for (int i = 0; i < 2; ++i) {
                processor.appendCommand(CCommand(0, &kHw, false, 60000, nullptr));
                processor.appendCommand(CCommand(1, &kSw, false, 60000, nullptr));
            }
            for (int at = 0; at < stream.size(); at += chunk)
                processor.SlotIncomingData(stream.mid(at, chunk));
            // Not QCOMPARE, so that the message can name the read size that failed.
            QVERIFY2(rec.answers == answers,
                     qPrintable(QStringLiteral("%1-byte reads: ").arg(chunk) + rec.answers.join(' ')));
        }
    }

    void clearedBufferForgetsTheUnfinishedLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("overflow");

        // Fifteen bytes, more than the eleven that follow the clearing; the next row is shorter,
        // with three.
        QTest::addRow("half line") << QByteArray("$ANSWER;partial") << false;
        // Shorter than what follows the clearing: how far the old line was
        // searched must not carry over into the new bytes.
        QTest::addRow("a few bytes") << QByteArray("$AN") << false;
        // Leaves the processor skipping the rest of a line, a state that the clearing has to end
        // as well.
        QTest::addRow("overlong line") << QByteArray(CCommandProcessor::kMaxLineBytes + 1, 'A') << true;
    }

    void clearedBufferForgetsTheUnfinishedLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, overflow);

        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        if (overflow)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Receive buffer overflow"));
        processor.SlotIncomingData(before);
        processor.clearReceiveBuffer();
        QCOMPARE(processor.bufferedBytes(), 0);

        // Neither glued to the old bytes nor skipped as the old line's tail;
        // a new link often starts with a line end of its own.
        processor.appendCommand(CCommand(0, &kHw, false, 60000, nullptr));
        processor.SlotIncomingData("\r\n$HW:new\r\n");
        QCOMPARE(rec.answers, QStringList{"0/0/0:$HW:new"});
    }

    void clearedQueueForgetsPendingCommands()
    {
        CCommandProcessor processor;
        Recorder rec;
        rec.attach(processor);
        processor.appendCommand(CCommand(0, &kHw, false, 100, nullptr));
        processor.appendCommand(CCommand(1, &kSw, false, 60000, nullptr));
        QCOMPARE(processor.pendingCommands().size(), 2);
        QCOMPARE(processor.pendingCommands().at(1).answer.type, 1);
        processor.clearCommands();
        QVERIFY(processor.isEmpty());
        QCOMPARE(processor.pendingCommands().size(), 0);
        processor.SlotIncomingData("$HW:x\r\n$SW:y\r\n");
        QTest::qWait(300);   // the dropped 100 ms command must not time out either
        QVERIFY(rec.answers.isEmpty());
    }
};

// An application object is needed here: time-outs and qWait run on the event loop.
QTEST_MAIN(tst_CCommandProcessor)
#include "tst_CCommandProcessor.moc"
