/*
 * Checks how CAnswerLine turns a raw receive buffer into fields. extractLine frames one line at
 * the front of raw, matchPrefix cuts a known prefix off it and splits the rest into params, and
 * the param accessors read those fields as bytes, text or numbers. dropLine then removes the
 * framed line so that the next extractLine can look at what follows. The order matters: the
 * accessors find no fields until a match has succeeded.
 */
#include <QtTest>

#include "link/CAnswerLine.h"
#include "link/SAnswerPrefix.h"

namespace {

const SAnswerPrefix kResp{"+RESP:", ','};
const SAnswerPrefix kErr{"$ERR:", ','};
const SAnswerPrefix kHw{"$HW:", ','};
// The separator is not part of this prefix: "$ANSWER;a" leaves ";a" after the cut, so its first
// field is empty.
const SAnswerPrefix kAnswer{"$ANSWER", ';'};

// A line already extracted and matched against prefix.
CAnswerLine matched(const QByteArray &line, const SAnswerPrefix &prefix)
{
    // The added NUL serves as the line end; without one extractLine would report 1, an unfinished
    // line.
    CAnswerLine l(line + '\0');
    l.extractLine();
    l.matchPrefix(&prefix);
    return l;
}

} // namespace

class tst_CAnswerLine : public QObject
{
    Q_OBJECT

private slots:
    // Each step is "<result>" or "<result>:<current line>"; after every step
    // the line is dropped, until the buffer reports 1 or 2.
    void extractionSteps_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("left");

        // After ABC is dropped the buffer holds the overwritten CR, then LF and DEF. The leading
        // NUL is skipped as junk, LF closes an empty line, and DEF has no end yet, hence 0, 0, 1.
        QTest::addRow("CR LF then incomplete") << QByteArray("ABC\r\nDEF")
                                               << QStringList{"0:ABC", "0:", "1"} << QByteArray("DEF");
        QTest::addRow("only junk") << QByteArray("\x01\x02\xFF") << QStringList{"2"} << QByteArray();
        QTest::addRow("high bytes lead") << QByteArray("\xC3\xA9$HW:x\r")
                                         << QStringList{"0:$HW:x", "2"} << QByteArray();
        QTest::addRow("high bytes inside") << QByteArray("$HW:\xC3\xA9\r")
                                           << QStringList{"0:$HW:\xC3\xA9", "2"} << QByteArray();
        QTest::addRow("lone LF is an empty line") << QByteArray("\n") << QStringList{"0:", "2"}
                                                  << QByteArray();
        // The explicit length keeps the bytes after the NUL, which the literal constructor would
        // cut off.
        QTest::addRow("NUL ends a line") << QByteArray("a\0b\n", 4) << QStringList{"0:a", "0:b", "2"}
                                         << QByteArray();
        QTest::addRow("0x1F dropped, 0x20 kept") << QByteArray("\x1F A\r") << QStringList{"0: A", "2"}
                                                 << QByteArray();
        QTest::addRow("tab and 0x7F") << QByteArray("\t\x7F" "A\r") << QStringList{"0:\x7F" "A", "2"}
                                      << QByteArray();
        QTest::addRow("empty") << QByteArray() << QStringList{"2"} << QByteArray();
        QTest::addRow("junk then incomplete") << QByteArray("\x05\x90$SW") << QStringList{"1"}
                                              << QByteArray("$SW");
    }

    void extractionSteps()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, left);

        CAnswerLine line(raw);
        QStringList got;
        // The bound stops a buffer that would report 0 forever; ten steps are more than the
        // longest row, which has three.
        for (int guard = 0; guard < 10; ++guard) {
            const int r = line.extractLine();
            if (r != 0) {
                got << QString::number(r);
                break;
            }
            got << QStringLiteral("0:") + QString::fromUtf8(line.currentLine());
            line.dropLine();
        }
        QCOMPARE(got, steps);
        QCOMPARE(line.raw, left);
    }

    void terminatorIsOverwrittenAndLengthKept()
    {
        CAnswerLine line(QByteArray("AB\r\n"));
        QCOMPARE(line.extractLine(), 0);
        // The CR at offset 2 becomes a NUL in place, so the line reads as a C string while the
        // buffer keeps its four bytes.
        QCOMPARE(line.raw, QByteArray("AB\0\n", 4));
        QCOMPARE(line.lineLen, 2);
        line.dropLine();
        // Only the two text bytes go; the NUL and the LF stay for the next extractLine to deal
        // with.
        QCOMPARE(line.raw, QByteArray("\0\n", 2));
        QCOMPARE(line.lineLen, 2);   // dropLine leaves it
    }

    void prefixMatching_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<char>("separator");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArrayList>("fields");

        QTest::addRow("tracker id") << QByteArray("+RESP:STID,81\r\n") << QByteArray("+RESP:") << ','
                                    << 0 << QByteArrayList{"STID", "81"};
        QTest::addRow("empty field kept") << QByteArray("+RESP:SMSD,,5\r") << QByteArray("+RESP:")
                                          << ',' << 0 << QByteArrayList{"SMSD", "", "5"};
        // Nothing follows the prefix, yet the split yields one empty field rather than no fields.
        QTest::addRow("bare prefix") << QByteArray("$ERR:\n") << QByteArray("$ERR:") << ',' << 0
                                     << QByteArrayList{""};
        QTest::addRow("semicolons") << QByteArray("$ANSWER;a;b\r\n") << QByteArray("$ANSWER") << ';'
                                    << 0 << QByteArrayList{"", "a", "b"};
        QTest::addRow("blanks kept") << QByteArray("$HW: a , b\n") << QByteArray("$HW:") << ',' << 0
                                     << QByteArrayList{" a ", " b"};
        QTest::addRow("prefix longer than line") << QByteArray("$HW\r\n") << QByteArray("$HW:") << ','
                                                 << 1 << QByteArrayList{};
        QTest::addRow("case differs") << QByteArray("+resp:X\r\n") << QByteArray("+RESP:") << ','
                                      << 1 << QByteArrayList{};
        // The bytes of the prefix lie on both sides of the line break; a match must not read past
        // the end of "$H".
        QTest::addRow("only inside the current line") << QByteArray("$H\r\nW:1\r\n")
                                                      << QByteArray("$HW:") << ',' << 1
                                                      << QByteArrayList{};
    }

    void prefixMatching()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, prefix);
        QFETCH(char, separator);
        QFETCH(int, result);
        QFETCH(QByteArrayList, fields);

        const SAnswerPrefix p{prefix, separator};
        CAnswerLine line(raw);
        QCOMPARE(line.extractLine(), 0);
        QCOMPARE(line.matchPrefix(&p), result);
        QCOMPARE(QByteArrayList(line.params), fields);
    }

    void failedMatchKeepsEarlierFields()
    {
        CAnswerLine line = matched("+RESP:A,1", kResp);
        // A failed match must leave params as they were. The return value alone tells whether the
        // fields belong to the last prefix tried.
        QCOMPARE(line.matchPrefix(&kHw), 1);
        QCOMPARE(line.params, (QList<QByteArray>{"A", "1"}));
    }

    // Result 2 stands for a line with no fields at all, 3 for an index past the last field, and 0
    // for success. The output argument is written on success only, which the "untouched" value
    // proves.
    void paramReportsMissingFields()
    {
        CAnswerLine unmatched(QByteArray("x\r"));
        unmatched.extractLine();
        QByteArray out("untouched");
        QCOMPARE(unmatched.param(0, out), 2);
        QCOMPARE(out, QByteArray("untouched"));

        const CAnswerLine line = matched("+RESP:A,B", kResp);
        QCOMPARE(line.param(5, out), 3);
        QCOMPARE(out, QByteArray("untouched"));
        QCOMPARE(line.param(1, out), 0);
        QCOMPARE(out, QByteArray("B"));
    }

    void numericAccessors_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<bool>("intOk");
        QTest::addColumn<uint>("asHex");

        // The same digits read in base 10 and base 16: "12" gives 12 from paramInt and 0x12, that
        // is 18, from paramHex.
        QTest::addRow("error code") << QByteArray("$ERR:12") << 0 << 12 << true << 0x12u;
        QTest::addRow("not a number") << QByteArray("$ERR:x1") << 0 << 0 << false << 0u;
        QTest::addRow("hex only") << QByteArray("$ERR:1d00") << 0 << 0 << false << 0x1d00u;
        // A minus sign is valid for the signed reading but makes the unsigned hexadecimal one fall
        // back to 0.
        QTest::addRow("negative") << QByteArray("$ERR:-7") << 0 << -7 << true << 0u;
        QTest::addRow("missing field") << QByteArray("$ERR:5") << 1 << 0 << false << 0u;
        QTest::addRow("negative index") << QByteArray("$ERR:5") << -1 << 0 << false << 0u;
        QTest::addRow("empty field") << QByteArray("$ERR:,3") << 0 << 0 << false << 0u;
    }

    void numericAccessors()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, index);
        QFETCH(int, asInt);
        QFETCH(bool, intOk);
        QFETCH(uint, asHex);

        const CAnswerLine l = matched(line, kErr);
        // Starts as the opposite of the expected flag, so paramInt has to write it in both
        // outcomes.
        bool ok = !intOk;
        QCOMPARE(l.paramInt(index, &ok), asInt);
        QCOMPARE(ok, intOk);
        QCOMPARE(l.paramInt(index), asInt);
        QCOMPARE(l.paramHex(index), asHex);
    }

    void textAccessors_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("texts");

        QTest::addRow("from 1 with empty last") << QByteArray("+RESP:SMSD,1,") << 1
                                                << QStringList{"1", ""};
        QTest::addRow("from 0") << QByteArray("+RESP:A,B") << 0 << QStringList{"A", "B"};
        QTest::addRow("past the end") << QByteArray("+RESP:A,B") << 2 << QStringList{};
        QTest::addRow("negative") << QByteArray("+RESP:A,B") << -1 << QStringList{};
        // Six bytes decode to three characters, so the text accessors must decode UTF-8 and not
        // take one character per byte.
        QTest::addRow("UTF-8") << QByteArray("+RESP:MSG1,\xD0\x9F\xD1\x80\xD0\xB8") << 1
                               << QStringList{QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8")};
    }

    void textAccessors()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, from);
        QFETCH(QStringList, texts);

        const CAnswerLine l = matched(line, kResp);
        QCOMPARE(l.paramsFrom(from), texts);
        // Field from + i must agree with entry i of the list: with from = 1, entry 0 is field 1.
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(l.paramString(from + i), texts.at(i));
    }

    void paramStringStopsAtNul()
    {
        CAnswerLine line;
        // Set directly, since extractLine would have ended the line at the NUL and no field could
        // hold one.
        line.params = {QByteArray("ab\0cd", 5)};
        QCOMPARE(line.paramString(0), QStringLiteral("ab"));
        QCOMPARE(line.paramString(1), QString());
    }
};

QTEST_APPLESS_MAIN(tst_CAnswerLine)
#include "tst_CAnswerLine.moc"
