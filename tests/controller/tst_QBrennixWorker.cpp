/*
 * Drives a QBrennixWorker through its command, link and password operations and checks both ends:
 * the bytes and command descriptors that reach a QFakeExchanger, and the calls that come back to a
 * CRecordingReceiver. Test functions without a table call the worker directly, while the two big
 * tables go through runOperation, so that one row can name an operation, its arguments and the
 * expected outcome. Replies are injected with deliver() and link loss with dropLink(); results
 * arrive through the event loop, so they are awaited with QTRY_COMPARE. The qWait pauses do the
 * opposite job: they give an unwanted resend or report time to appear before its absence is
 * checked. Each test and each table row starts with a fresh receiver, worker and exchanger.
 */
#include <QtTest>

#include <functional>

#include "app/SHwVersion.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"
#include "controller/QBrennixWorker.h"
#include "link/SAnswerPrefix.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/QFakeExchanger.h"

namespace {

// Writes down every call the worker makes, one text per call.
class CRecordingReceiver : public IBrennixWorkerReceiver
{
public:
    // The cast prints the flag as 0 or 1, so the expected texts read "connectionResult 0" and
    // "connectionResult 1".
    void connectionResult(bool ok) override { calls << QStringLiteral("connectionResult %1").arg(int(ok)); }
    void disconnected() override { calls << QStringLiteral("disconnected"); }
    void errorAnswer() override { calls << QStringLiteral("errorAnswer"); }
    void hwVersion(const SHwVersion &hw) override
    {
        calls << QStringLiteral("hwVersion %1.%2").arg(hw.hwType).arg(hw.hwSubType);
    }
    void swVersion(const SSwVersion &sw) override
    {
        calls << QStringLiteral("swVersion sPro=%1 swVer=%2 fwVer=%3")
                     .arg(sw.sPro)
                     .arg(sw.swVer)
                     .arg(sw.fwVer);
    }
    void trackerId(const STrackerId &id) override
    {
        calls << QStringLiteral("trackerId %1 %2.%3").arg(id.trackerId).arg(id.hwType).arg(id.hwSubType);
    }
    // Field 0 of the answer is the command name, which already arrives as cmd, so only the fields
    // from 1 on are listed. The bar between them keeps empty fields visible:
    // "+RESP:CALM,OFF,,INP1" becomes "commandAnswer CALM [OFF||INP1]". The two-argument arg()
    // fills both places in one pass, so a percent sign inside cmd is not taken for a placeholder.
    void commandAnswer(const QString &cmd, const QAnswerBuffer &answer) override
    {
        calls << QStringLiteral("commandAnswer %1 [%2]")
                     .arg(cmd, answer.firstLine().paramsFrom(1).join(QLatin1Char('|')));
    }
    void gotExecuteCommand() override { calls << QStringLiteral("gotExecuteCommand"); }
    // Unlike commandAnswer, every field from 0 on is kept, since here the first field tells the
    // lines apart. Fields are joined with bars and lines with spaces, so two lines give
    // "[IF|1310||5 NV|2]".
    void statAnswer(const QAnswerBuffer &answer) override
    {
        QStringList lines;
        for (const CAnswerLine &line : answer.lines)
            lines << line.paramsFrom(0).join(QLatin1Char('|'));
        calls << QStringLiteral("statAnswer [%1]").arg(lines.join(QLatin1Char(' ')));
    }
    // Received bytes go to their own list and leave no entry in calls. The tests can therefore
    // compare calls exactly without naming the raw chunk that accompanies each reply.
    void rawData(const QByteArray &data) override { raw << data; }
    void ldRequestAnswer(const quint16 &blockSize) override
    {
        calls << QStringLiteral("ldRequestAnswer %1").arg(blockSize);
    }
    void ldSendAnswer() override { calls << QStringLiteral("ldSendAnswer"); }
    void setPasswordUserResult(bool ok) override
    {
        calls << QStringLiteral("setPasswordUserResult %1").arg(int(ok));
    }

    // Entries stand in the order of arrival, and the tests compare the whole list, so an extra,
    // missing or swapped call fails them.
    QStringList calls;
    QByteArrayList raw;
};

// The worker's command operations, so that a table row can name one.
enum EOperation {
    OP_HW,
    OP_SW,
    OP_TRACKER_ID,
    OP_SETTING,
    OP_EXECUTE,
    OP_STAT,
    OP_LD_REQUEST,
    OP_LD_BLOCK,
    OP_SET_USER_PASSWORD,
};

// Runs one operation; args carries its arguments (command and parameters,
// three masks, an offset and a block, or a new password).
void runOperation(IBrennixWorker &worker, int operation, const QStringList &args,
                  const QByteArray &block = QByteArray())
{
    // There is no default branch: a value outside EOperation sends nothing. args.value() yields an
    // empty string for an absent argument, so operations without arguments can be given an empty
    // list.
    switch (operation) {
    case OP_HW: worker.requestHwVersion(); break;
    case OP_SW: worker.requestSwVersion(); break;
    case OP_TRACKER_ID: worker.requestTrackerId(); break;
    case OP_SETTING: worker.sendCommand(args.value(0), args.value(1)); break;
    case OP_EXECUTE: worker.sendExecuteCommand(args.value(0), args.value(1)); break;
    case OP_STAT:
        // Base 0 lets the prefix choose the number system, so a row may write "0x1D00" or "0".
        // Text that is no number becomes 0, which answersReachTheReceiver relies on when it passes
        // the same arguments to every operation.
        worker.requestStat(args.value(0).toUInt(nullptr, 0), args.value(1).toUInt(nullptr, 0),
                           args.value(2).toUInt(nullptr, 0));
        break;
    case OP_LD_REQUEST: worker.requestLd(); break;
    // Only the offset comes from args; the data comes in as bytes, because a block may hold values
    // that would not survive a trip through QString.
    case OP_LD_BLOCK: worker.sendLdBlock(args.value(0).toUInt(nullptr, 0), block); break;
    case OP_SET_USER_PASSWORD: worker.setUserPassword(args.value(0)); break;
    }
}

// Byte i has the value i modulo 256, so a block of 256 holds each byte value exactly once, among
// them NUL, CR, LF and the comma. A sender that stripped or escaped the data would change it
// visibly.
QByteArray countingBlock(int size)
{
    QByteArray block;
    for (int i = 0; i < size; ++i)
        block.append(char(i & 0xFF));
    return block;
}

} // namespace

// Test class whose private slots QtTest runs one by one. A slot named like another with "_data"
// appended fills the table for it, and the test then runs once per row.
class tst_QBrennixWorker : public QObject
{
    Q_OBJECT

private:
    // The test owns all three objects. They are created by init() and deleted by cleanup(); the
    // worker is only given pointers to the other two.
    CRecordingReceiver *receiver = nullptr;
    QBrennixWorker *worker = nullptr;
    QFakeExchanger *exchanger = nullptr;

private slots:
    // QtTest calls this before every test function and again before every table row, so no
    // password, time-out cap or pending command carries over from one row to the next.
    void init()
    {
        receiver = new CRecordingReceiver;
        worker = new QBrennixWorker(receiver);
        exchanger = new QFakeExchanger;
        worker->setExchanger(exchanger);
    }

    // Runs even when a failed comparison has left the test early. The worker goes first, while the
    // receiver and exchanger it was given still exist. Deleting a null exchanger does nothing,
    // which deletedExchangerIsForgotten depends on.
    void cleanup()
    {
        delete worker;
        delete exchanger;
        delete receiver;
    }

    // Each row pairs one operation with the exact bytes it must send and the descriptor queued
    // with them: answer type, prefix, whether several lines belong to the answer, end marker and
    // time-out.
    void commandBytesAndDescriptor_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("prefix");   // empty: none
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QByteArray>("endMarker");   // empty: the default
        QTest::addColumn<int>("timeoutMs");

        const QStringList none;
        // Values must follow the column order and have exactly the column's type, hence int()
        // around the enumerators and QByteArray() around byte texts. A bare literal such as "5809"
        // is stored as a QString, which is right for the password column only.
        QTest::addRow("hardware version") << int(OP_HW) << none << "5809" << QByteArray("$HW?\r\n")
                                          << 0 << QByteArray("$HW:") << false << QByteArray() << 500;
        QTest::addRow("software version") << int(OP_SW) << none << "5809" << QByteArray("$SW?\r\n")
                                          << 1 << QByteArray("$SW:") << false << QByteArray() << 500;
        QTest::addRow("tracker id") << int(OP_TRACKER_ID) << none << "5809"
                                    << QByteArray("AT+STID=?\r\n") << 2 << QByteArray("+RESP:")
                                    << false << QByteArray() << 1000;
        // Empty parameters turn a setting command into a query: "=?" replaces the password and the
        // values. With parameters, as in the next row, the password comes first and the values
        // follow after a comma.
        QTest::addRow("setting query ignores the password")
            << int(OP_SETTING) << QStringList{"SMSD", ""} << "5809" << QByteArray("AT+SMSD=?\r\n")
            << 3 << QByteArray("+RESP:") << false << QByteArray() << 2000;
        QTest::addRow("setting write")
            << int(OP_SETTING) << QStringList{"SMSD", "1,2"} << "5809"
            << QByteArray("AT+SMSD=5809,1,2\r\n") << 3 << QByteArray("+RESP:") << false
            << QByteArray() << 2000;
        // Three commas as parameters are passed on untouched, so together with the one after the
        // password four commas go out.
        QTest::addRow("setting write, empty fields kept")
            << int(OP_SETTING) << QStringList{"TSID", ",,,"} << "1" << QByteArray("AT+TSID=1,,,,\r\n")
            << 3 << QByteArray("+RESP:") << false << QByteArray() << 2000;
        QTest::addRow("setting write in UTF-8")
            << int(OP_SETTING) << QStringList{"SGDT", QString::fromUtf8("интернет,,")} << "5809"
            << QByteArray("AT+SGDT=5809,\xd0\xb8\xd0\xbd\xd1\x82\xd0\xb5\xd1\x80\xd0\xbd\xd0\xb5\xd1\x82,,\r\n")
            << 3 << QByteArray("+RESP:") << false << QByteArray() << 2000;
        // An execute command has no query form. With empty parameters it still carries the
        // password and the comma after it, where a setting command would send "=?".
        QTest::addRow("execute without parameters keeps the comma")
            << int(OP_EXECUTE) << QStringList{"SRBT", ""} << "5809" << QByteArray("AT+SRBT=5809,\r\n")
            << 4 << QByteArray("+RESP:") << false << QByteArray() << 2000;
        QTest::addRow("execute with parameters")
            << int(OP_EXECUTE) << QStringList{"SCLR", "1"} << "77" << QByteArray("AT+SCLR=77,1\r\n")
            << 4 << QByteArray("+RESP:") << false << QByteArray() << 2000;
        // Masks are sent in hexadecimal without a "0x" and without padding: 0x1D00 goes out as
        // 1d00 and 0 as 0. The answer is a run of "ST:" lines that ends at its own marker,
        // "+RESP:STAT,OK".
        QTest::addRow("state request, lower-case hexadecimal")
            << int(OP_STAT) << QStringList{"0x1D00", "0", "0"} << "5809"
            << QByteArray("AT+STAT=1d00,0,0\r\n") << 5 << QByteArray("ST:") << true
            << QByteArray("+RESP:STAT,OK") << 2000;
        QTest::addRow("state request, wide masks")
            << int(OP_STAT) << QStringList{"0xABCDEF01", "0x10", "0xFFFFFFFF"} << "5809"
            << QByteArray("AT+STAT=abcdef01,10,ffffffff\r\n") << 5 << QByteArray("ST:") << true
            << QByteArray("+RESP:STAT,OK") << 2000;
        QTest::addRow("block-size request") << int(OP_LD_REQUEST) << none << "5809"
                                            << QByteArray("$LD?\r\n") << 6 << QByteArray("$LD:")
                                            << true << QByteArray() << 2000;
        // The block header holds offset, length and checksum, all in upper-case hexadecimal:
        // offset 4096 is 1000, nine bytes are 9, and the checksum of "123456789" is BB3D. The data
        // follows the last comma directly, with no CR LF after it.
        QTest::addRow("firmware block, check string")
            << int(OP_LD_BLOCK) << QStringList{"4096", "123456789"} << "5809"
            << QByteArray("$LD=1000,9,BB3D,123456789") << 7 << QByteArray() << true << QByteArray()
            << 5000;
        QTest::addRow("firmware block at offset 0")
            << int(OP_LD_BLOCK) << QStringList{"0", "A"} << "5809" << QByteArray("$LD=0,1,30C0,A")
            << 7 << QByteArray() << true << QByteArray() << 5000;
        // "*256" stands for countingBlock(256), which the test puts in its place. The length 256
        // appears as 100, and the data must go out unchanged even though it contains CR, LF and
        // NUL.
        QTest::addRow("firmware block of 256 bytes")
            << int(OP_LD_BLOCK) << QStringList{"0xABC00", "*256"} << "5809"
            << QByteArray("$LD=ABC00,100,BAD3,") + countingBlock(256) << 7 << QByteArray() << true
            << QByteArray() << 5000;
        QTest::addRow("set user password")
            << int(OP_SET_USER_PASSWORD) << QStringList{"1234"} << "5809"
            << QByteArray("AT+SUPW=5809,1234\r\n") << 8 << QByteArray("+RESP:SUPW") << false
            << QByteArray() << 2000;

        // Line breaks would end the command early and start another one.
        QTest::addRow("CR LF in parameters is removed")
            << int(OP_SETTING) << QStringList{"SMSD", "a\r\nAT+SRBT=5809,\r\n"} << "5809"
            << QByteArray("AT+SMSD=5809,aAT+SRBT=5809,\r\n") << 3 << QByteArray("+RESP:") << false
            << QByteArray() << 2000;
        // The length 5 is given explicitly because the text contains a NUL, at which a plain C
        // string would end.
        QTest::addRow("NUL in the command name is removed")
            << int(OP_SETTING) << QStringList{QString::fromLatin1("SM\0SD", 5), "1"} << "5809"
            << QByteArray("AT+SMSD=5809,1\r\n") << 3 << QByteArray("+RESP:") << false
            << QByteArray() << 2000;
        QTest::addRow("LF in the password is removed")
            << int(OP_EXECUTE) << QStringList{"SRBT", ""} << "58\n09" << QByteArray("AT+SRBT=5809,\r\n")
            << 4 << QByteArray("+RESP:") << false << QByteArray() << 2000;
        // Line breaks are removed before the parameters are tested for being empty. Here nothing
        // remains, so the command becomes a query and carries no password.
        QTest::addRow("parameters of line breaks only become a query")
            << int(OP_SETTING) << QStringList{"SMSD", "\r\n"} << "5809" << QByteArray("AT+SMSD=?\r\n")
            << 3 << QByteArray("+RESP:") << false << QByteArray() << 2000;
        QTest::addRow("CR in the stored password of a password change")
            << int(OP_SET_USER_PASSWORD) << QStringList{"1234"} << "58\r09"
            << QByteArray("AT+SUPW=5809,1234\r\n") << 8 << QByteArray("+RESP:SUPW") << false
            << QByteArray() << 2000;
    }

    void commandBytesAndDescriptor()
    {
        QFETCH(int, operation);
        QFETCH(QStringList, args);
        QFETCH(QString, password);
        QFETCH(QByteArray, bytes);
        QFETCH(int, type);
        QFETCH(QByteArray, prefix);
        QFETCH(bool, multiLine);
        QFETCH(QByteArray, endMarker);
        QFETCH(int, timeoutMs);

        // The second argument doubles as the block's data; operations other than OP_LD_BLOCK
        // ignore it.
        QByteArray block = args.value(1).toUtf8();
        if (block == "*256")
            block = countingBlock(256);
        worker->setPassword(password);
        // ignoreMessage has to be set up before the call, and it also demands the message: the
        // test fails if no such warning is logged. So each row with a CR, LF or NUL in its
        // password or arguments also proves that the removal is reported.
        if (password.contains(QLatin1Char('\r')) || password.contains(QLatin1Char('\n'))
            || args.join(QString()).contains(QRegularExpression(QStringLiteral("[\\r\\n\\x00]"))))
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Removed CR, LF or NUL")));
        runOperation(*worker, operation, args, block);

        // Comparing with a list of one shows that the bytes went out in a single send and that
        // nothing followed them.
        QCOMPARE(exchanger->sent, QByteArrayList{bytes});
        QCOMPARE(exchanger->queued.size(), 1);
        const CCommand &command = exchanger->queued.first();
        QCOMPARE(command.answer.type, type);
        // A firmware block has no prefix and its pointer is null, which the table writes as an
        // empty byte array. The end marker is compared in the same way below.
        QCOMPARE(command.prefix ? command.prefix->text : QByteArray(), prefix);
        if (command.prefix)
            QCOMPARE(command.prefix->separator, ',');
        QCOMPARE(command.multiLine, multiLine);
        QCOMPARE(command.endMarker ? command.endMarker->text : QByteArray(), endMarker);
        QCOMPARE(int(command.timeoutMs), timeoutMs);
    }

    // Each row gives an operation, the device's reply and the calls the receiver must get for it.
    // Malformed replies are included: in these rows they lead to a result with zeros rather than
    // to errorAnswer.
    void answersReachTheReceiver_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("calls");

        // Wraps a single call text in a QStringList, the type of the calls column.
        const auto one = [](const char *call) { return QStringList{QString::fromUtf8(call)}; };

        // In the hardware answer the first field is the model and the third the module. The model
        // sets the number before the dot. The module decides the number after it only for the type
        // 4 models, where a missing or empty module counts as 0 and an unknown one makes the whole
        // version 0.0. Model names are matched with regard to case.
        QTest::addRow("Brennix_3, any module") << int(OP_HW) << QByteArray("$HW:Brennix_3,x,ANY\r\n")
                                               << one("hwVersion 3.0");
        QTest::addRow("Brennix_4, module missing") << int(OP_HW) << QByteArray("$HW:Brennix_4\r\n")
                                                   << one("hwVersion 4.0");
        QTest::addRow("Brennix_4, module empty") << int(OP_HW) << QByteArray("$HW:Brennix_4,1,\r\n")
                                                 << one("hwVersion 4.0");
        QTest::addRow("Brennix_4, SIMCOM") << int(OP_HW) << QByteArray("$HW:Brennix_4,1,SIMCOM\r\n")
                                           << one("hwVersion 4.0");
        QTest::addRow("Brennix_4, QTL2") << int(OP_HW) << QByteArray("$HW:Brennix_4,1,QTL2\r\n")
                                         << one("hwVersion 4.1");
        QTest::addRow("Brennix_4_mini, SIMCOM2")
            << int(OP_HW) << QByteArray("$HW:Brennix_4_mini,2,SIMCOM2\r\n") << one("hwVersion 4.1");
        QTest::addRow("Brennix_4, unknown module")
            << int(OP_HW) << QByteArray("$HW:Brennix_4,1,QTL3\r\n") << one("hwVersion 0.0");
        QTest::addRow("Yarvex") << int(OP_HW) << QByteArray("$HW:Yarvex,9,SIMCOM\r\n")
                                << one("hwVersion 5.0");
        QTest::addRow("model name in other case") << int(OP_HW) << QByteArray("$HW:brennix_3\r\n")
                                                  << one("hwVersion 0.0");
        QTest::addRow("unknown model") << int(OP_HW) << QByteArray("$HW:Brennix_9,1,SIMCOM\r\n")
                                       << one("hwVersion 0.0");
        QTest::addRow("hardware answer without fields") << int(OP_HW) << QByteArray("$HW:\r\n")
                                                        << one("hwVersion 0.0");

        // The fifth field is read as hexadecimal and split before its last six digits: 63040899
        // gives 0x63 = 99 for sPro and 0x040899 = 264345 for swVer. The fourth field, fwVer, is
        // decimal.
        QTest::addRow("software version") << int(OP_SW) << QByteArray("$SW:a,b,c,12,63040899\r\n")
                                          << one("swVersion sPro=99 swVer=264345 fwVer=12");
        // With nine digits sPro is reported as 0, while swVer still comes from the last six. Extra
        // leading zeros do no harm, as the next row shows: 0063040899 gives 99 again.
        QTest::addRow("software version, more than eight digits")
            << int(OP_SW) << QByteArray("$SW:a,b,c,7,163040899\r\n")
            << one("swVersion sPro=0 swVer=264345 fwVer=7");
        QTest::addRow("software version, leading zeros")
            << int(OP_SW) << QByteArray("$SW:a,b,c,7,0063040899\r\n")
            << one("swVersion sPro=99 swVer=264345 fwVer=7");
        // Fewer than seven digits leave nothing for sPro, and all of them belong to swVer: 0xABC =
        // 2748.
        QTest::addRow("software version, three characters")
            << int(OP_SW) << QByteArray("$SW:a,b,c,7,abc\r\n") << one("swVersion sPro=0 swVer=2748 fwVer=7");
        // 65537 is 0x10001, and its low 16 bits are 1. The block size further down is treated
        // differently: a value too large for 16 bits becomes 0 there.
        QTest::addRow("software version, firmware cut to 16 bits")
            << int(OP_SW) << QByteArray("$SW:a,b,c,65537,1\r\n") << one("swVersion sPro=0 swVer=1 fwVer=1");
        QTest::addRow("software version, not numbers")
            << int(OP_SW) << QByteArray("$SW:a,b,c,x1,zz\r\n") << one("swVersion sPro=0 swVer=0 fwVer=0");
        QTest::addRow("software version, fields missing") << int(OP_SW) << QByteArray("$SW:1,2\r\n")
                                                          << one("swVersion sPro=0 swVer=0 fwVer=0");

        QTest::addRow("tracker id") << int(OP_TRACKER_ID) << QByteArray("+RESP:STID,81\r\n")
                                    << one("trackerId 81 0.0");
        QTest::addRow("tracker id not a number")
            << int(OP_TRACKER_ID) << QByteArray("+RESP:STID,8x1\r\n") << one("trackerId 0 0.0");
        QTest::addRow("tracker id missing") << int(OP_TRACKER_ID) << QByteArray("+RESP:STID\r\n")
                                            << one("trackerId 0 0.0");

        QTest::addRow("setting answer") << int(OP_SETTING) << QByteArray("+RESP:SMSD,1.2.3.4,21289,BRX\r\n")
                                        << one("commandAnswer SMSD [1.2.3.4|21289|BRX]");
        QTest::addRow("setting answer with empty fields")
            << int(OP_SETTING) << QByteArray("+RESP:CALM,OFF,,INP1\r\n")
            << one("commandAnswer CALM [OFF||INP1]");
        QTest::addRow("setting answer without values") << int(OP_SETTING)
                                                       << QByteArray("+RESP:SMSD\r\n")
                                                       << one("commandAnswer SMSD []");
        // The name handed to the receiver comes from the reply, not from the command that was
        // sent: the test sends SMSD and the receiver is told SASD.
        QTest::addRow("setting answer naming another command")
            << int(OP_SETTING) << QByteArray("+RESP:SASD,x\r\n") << one("commandAnswer SASD [x]");

        QTest::addRow("execute answer") << int(OP_EXECUTE) << QByteArray("+RESP:SRBT,OK\r\n")
                                        << one("gotExecuteCommand");

        // The closing "+RESP:STAT,OK" line only ends the answer; it is not among the lines given
        // to the receiver.
        QTest::addRow("state answer")
            << int(OP_STAT) << QByteArray("ST:IF,1310,,5\r\nST:NV,2\r\n+RESP:STAT,OK\r\n")
            << one("statAnswer [IF|1310||5 NV|2]");

        // The block size is the seventh field, in hexadecimal: 100 means 256. In the next row
        // 12345 is 74565, which would become 0x2345 = 9029 if it were cut to 16 bits. The "$OK"
        // line completes the answer.
        QTest::addRow("block size") << int(OP_LD_REQUEST) << QByteArray("$LD:0,1,2,3,4,5,100\r\n$OK\r\n")
                                    << one("ldRequestAnswer 256");
        // Cut to 16 bits it would be a wrong size: none instead.
        QTest::addRow("block size above 16 bits")
            << int(OP_LD_REQUEST) << QByteArray("$LD:0,1,2,3,4,5,12345\r\n$OK\r\n")
            << one("ldRequestAnswer 0");
        QTest::addRow("block size at 16 bits")
            << int(OP_LD_REQUEST) << QByteArray("$LD:0,1,2,3,4,5,FFFF\r\n$OK\r\n")
            << one("ldRequestAnswer 65535");
        QTest::addRow("block size not hexadecimal")
            << int(OP_LD_REQUEST) << QByteArray("$LD:0,1,2,3,4,5,1G\r\n$OK\r\n")
            << one("ldRequestAnswer 0");
        QTest::addRow("block size missing") << int(OP_LD_REQUEST) << QByteArray("$LD:0,1\r\n$OK\r\n")
                                            << one("ldRequestAnswer 0");
        QTest::addRow("block size too wide")
            << int(OP_LD_REQUEST) << QByteArray("$LD:0,1,2,3,4,5,123456789\r\n$OK\r\n")
            << one("ldRequestAnswer 0");

        QTest::addRow("block accepted") << int(OP_LD_BLOCK) << QByteArray("$OK\r\n")
                                        << one("ldSendAnswer");

        // The result is 1 unless the reply carries one of the refusal texts, which are compared
        // letter by letter. "ERROR PERMISION" with one S is such a text; the two-S spelling and a
        // missing result field both give 1.
        QTest::addRow("password accepted") << int(OP_SET_USER_PASSWORD)
                                           << QByteArray("+RESP:SUPW,OK\r\n")
                                           << one("setPasswordUserResult 1");
        QTest::addRow("password: invalid request")
            << int(OP_SET_USER_PASSWORD) << QByteArray("+RESP:SUPW,INVALID REQUEST\r\n")
            << one("setPasswordUserResult 0");
        QTest::addRow("password: no permission")
            << int(OP_SET_USER_PASSWORD) << QByteArray("+RESP:SUPW,ERROR PERMISION\r\n")
            << one("setPasswordUserResult 0");
        QTest::addRow("password: refusal text spelled right is not a refusal")
            << int(OP_SET_USER_PASSWORD) << QByteArray("+RESP:SUPW,ERROR PERMISSION\r\n")
            << one("setPasswordUserResult 1");
        QTest::addRow("password: no result field") << int(OP_SET_USER_PASSWORD)
                                                    << QByteArray("+RESP:SUPW\r\n")
                                                    << one("setPasswordUserResult 1");
    }

    void answersReachTheReceiver()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, calls);

        worker->setPassword(QStringLiteral("5809"));
        // One argument list serves every operation. "SMSD" is the command name for settings and
        // execute commands, the new password for OP_SET_USER_PASSWORD, and 0 where a number is
        // wanted, so blocks go to offset 0 and all masks are 0.
        runOperation(*worker, operation, {"SMSD", "", "0"}, QByteArray("x"));
        exchanger->deliver(reply);
        QTRY_COMPARE(receiver->calls, calls);
        // The reply must also have been passed on as raw bytes, in one piece and with its line
        // ends.
        QCOMPARE(receiver->raw, QByteArrayList{reply});
    }

    void unansweredCommandIsSentThreeTimesThenReported()
    {
        worker->requestHwVersion();
        // Three attempts of 500 ms each take about 1.5 s, so 4 s leaves room for a slow machine.
        // The 800 ms pause below exceeds one time-out, so a fourth attempt would be seen.
        QTRY_COMPARE_WITH_TIMEOUT(receiver->calls, QStringList{"errorAnswer"}, 4000);
        QCOMPARE(exchanger->sent, QByteArrayList({"$HW?\r\n", "$HW?\r\n", "$HW?\r\n"}));
        // Nothing more is sent after the report.
        QTest::qWait(800);
        QCOMPARE(exchanger->sent.size(), 3);
        QCOMPARE(receiver->calls, QStringList{"errorAnswer"});
    }

    void answerOnTheSecondAttemptEndsTheRetries()
    {
        worker->requestSwVersion();
        // The second send comes after the first time-out of 500 ms. Only then is the answer
        // delivered, and the pause after it is longer than another time-out would be.
        QTRY_COMPARE_WITH_TIMEOUT(exchanger->sent.size(), 2, 2000);
        exchanger->deliver("$SW:a,b,c,3,1\r\n");
        QTRY_COMPARE(receiver->calls, QStringList{"swVersion sPro=0 swVer=1 fwVer=3"});
        QTest::qWait(800);
        QCOMPARE(exchanger->sent.size(), 2);
        QCOMPARE(receiver->calls.size(), 1);
    }

    void errorLinesCountAsFailedAttempts()
    {
        // A block waits 5000 ms for its answer, so time-outs alone would take far too long here.
        // An "$ERR" line ends the attempt at once.
        worker->sendLdBlock(0, "abc");
        const QByteArray block = exchanger->sent.value(0);
        for (int attempt = 1; attempt <= 3; ++attempt) {
            exchanger->deliver("$ERR:3\r\n");
            // The resend has to be out before the next error line is delivered, otherwise that
            // line would meet no pending attempt. After the third failure there is no resend to
            // wait for.
            if (attempt < 3)
                QTRY_COMPARE(exchanger->sent.size(), attempt + 1);
        }
        QTRY_COMPARE(receiver->calls, QStringList{"errorAnswer"});
        QCOMPARE(exchanger->sent, QByteArrayList({block, block, block}));
    }

    void aNewSendStartsItsOwnAttempts()
    {
        // Two failures of the first command, then a second command fails
        // twice: it still gets its third attempt.
        worker->sendLdBlock(0, "a");
        // The first block fails once and is accepted on its second send. The second block then
        // makes sends three, four and five, with two failures. Were failures added up across
        // commands, the third in all would already bring errorAnswer, and the fifth send would
        // never come.
        exchanger->deliver("$ERR:1\r\n");
        QTRY_COMPARE(exchanger->sent.size(), 2);
        exchanger->deliver("$OK\r\n");
        QTRY_COMPARE(receiver->calls, QStringList{"ldSendAnswer"});

        worker->sendLdBlock(1, "b");
        exchanger->deliver("$ERR:1\r\n");
        QTRY_COMPARE(exchanger->sent.size(), 4);
        exchanger->deliver("$ERR:1\r\n");
        QTRY_COMPARE(exchanger->sent.size(), 5);
        exchanger->deliver("$OK\r\n");
        QTRY_COMPARE(receiver->calls, QStringList({"ldSendAnswer", "ldSendAnswer"}));
        // Sends three and five are the first and last attempt of the second block, so a resend
        // repeats the bytes of its own command.
        QCOMPARE(exchanger->sent.at(4), exchanger->sent.at(2));
    }

    void staleFailureNeverResendsANewerCommand()
    {
        // The hardware query fails first while a setting query, sent after it,
        // is still pending: only the hardware query may go out again.
        worker->requestHwVersion();
        worker->sendCommand(QStringLiteral("SMSD"), QString());
        // The hardware query times out after 500 ms and the setting query after 2000 ms. Within
        // the 1500 ms allowed, the third send can only be due to the hardware query.
        QTRY_COMPARE_WITH_TIMEOUT(exchanger->sent.size(), 3, 1500);
        QCOMPARE(exchanger->sent,
                 QByteArrayList({"$HW?\r\n", "AT+SMSD=?\r\n", "$HW?\r\n"}));

        // Both are then answered, in the order the exchanger now waits for.
        exchanger->deliver("+RESP:SMSD,1\r\n$HW:Yarvex\r\n");
        QTRY_COMPARE(receiver->calls, QStringList({"commandAnswer SMSD [1]", "hwVersion 5.0"}));
        QTest::qWait(700);
        QCOMPARE(exchanger->sent.size(), 3);
    }

    void commandsOfALostLinkAreNeitherResentNorReported_data()
    {
        QTest::addColumn<QByteArray>("lateReply");   // empty: none comes
        QTest::addRow("no answer") << QByteArray();
        QTest::addRow("late answer") << QByteArray("$HW:Brennix_3\r\n");
    }

    void commandsOfALostLinkAreNeitherResentNorReported()
    {
        QFETCH(QByteArray, lateReply);

        // The cap cuts the hardware query's 500 ms to 100 ms. Three attempts would then end after
        // about 300 ms, so the 400 ms pause below is enough to expose both a resend and an error
        // report.
        worker->setTimeoutCap(100);
        worker->requestHwVersion();
        exchanger->dropLink();
        QTRY_COMPARE(receiver->calls, QStringList{"disconnected"});
        if (!lateReply.isEmpty())
            exchanger->deliver(lateReply);
        QTest::qWait(400);
        QCOMPARE(exchanger->sent.size(), 1);
        QCOMPARE(receiver->calls, QStringList{"disconnected"});

        // The lost command is not waited for: the reopened link's command of
        // the same kind gets its own answer.
        worker->requestHwVersion();
        // The reply names another model than the late one, so "hwVersion 5.0" can only come from
        // this delivery; the late reply would read 3.0.
        exchanger->deliver("$HW:Yarvex\r\n");
        QTRY_COMPARE(receiver->calls, QStringList({"disconnected", "hwVersion 5.0"}));

        // Commands sent on the reopened link count their attempts as usual.
        worker->requestSwVersion();
        QTRY_COMPARE_WITH_TIMEOUT(receiver->calls.last(), QStringLiteral("errorAnswer"), 2000);
        QCOMPARE(exchanger->sent.count("$SW?\r\n"), 3);
        // The cap is still in force after the link was lost: the software query's usual 500 ms is
        // queued as 100.
        QCOMPARE(exchanger->queued.last().timeoutMs, 100u);
    }

    // The listed passwords cannot be sent as one field: a comma would split it, and a line break
    // would end the command early. Here they are refused, whereas breaks in a stored password or
    // in parameters are removed and the command is sent.
    void unsendablePasswordIsRefusedBeforeSending_data()
    {
        QTest::addColumn<QString>("newPassword");

        QTest::addRow("empty") << QString();
        QTest::addRow("comma") << "12,34";
        QTest::addRow("CR") << "1234\r";
        QTest::addRow("LF") << "12\n34";
        QTest::addRow("CR LF and a command") << "1\r\nAT+SRBT=1,";
    }

    void unsendablePasswordIsRefusedBeforeSending()
    {
        QFETCH(QString, newPassword);

        worker->setPassword(QStringLiteral("5809"));
        // The warning is required, not just tolerated: the test fails if it is not logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^New device password refused")));
        worker->setUserPassword(newPassword);
        // Reported from the event loop, as an answer would be.
        QVERIFY(receiver->calls.isEmpty());
        QTRY_COMPARE(receiver->calls, QStringList{"setPasswordUserResult 0"});
        QVERIFY(exchanger->sent.isEmpty());
        QVERIFY(exchanger->queued.isEmpty());
    }

    void passwordNeverReachesTheLog()
    {
        // The same six characters are part of the stored password, the accepted new one and the
        // refused one, so a single search of the log covers all three.
        const QString secret = QStringLiteral("Secr3t");
        {
            // The capture lasts to the end of this block, so it includes messages logged from the
            // event loop while the refusal is awaited.
            CLogCapture capture;
            worker->setPassword(secret);
            worker->sendCommand(QStringLiteral("SMSD"), QStringLiteral("1,2"));
            worker->sendExecuteCommand(QStringLiteral("SRBT"), QString());
            worker->setUserPassword(QStringLiteral("N3wSecr3t"));
            worker->setUserPassword(QStringLiteral("N3w,Secr3t"));
            // The line break in the password and the CR in the parameters below lead through the
            // path that logs a removal, which must not quote what it cleaned.
            worker->setPassword(secret + QStringLiteral("\r\n"));
            worker->sendCommand(QStringLiteral("SASD"), QStringLiteral("x\r"));
            worker->setUserPassword(secret);
            QTRY_COMPARE(receiver->calls, QStringList{"setPasswordUserResult 0"});
            const QStringList lines = CLogCapture::lines();
            // Without this check an empty capture would pass the search below. The masked
            // "AT+SMSD=***" line shows in addition that commands are logged, with everything after
            // the equals sign hidden.
            QVERIFY(!lines.isEmpty());
            QVERIFY2(lines.join(QLatin1Char('\n')).contains(QStringLiteral("AT+SMSD=***")),
                     qPrintable(lines.join(QLatin1Char('\n'))));
            for (const QString &line : lines)
                QVERIFY2(!line.contains(QStringLiteral("Secr3t")), qPrintable(line));
        }
        // Masking applies to the log alone; the device still gets the real password.
        QVERIFY(exchanger->sent.first().contains("Secr3t"));
    }

    void rawTextGoesOutUnchangedAndIsNeverResent()
    {
        worker->sendRaw("AT+SMSD=?\r\nAT+X=\0\r\n");
        QCOMPARE(exchanger->sent, QByteArrayList{QByteArray("AT+SMSD=?\r\nAT+X=\0\r\n")});
        // Raw text creates no queue entry, so it has no time-out, no retry and no error report.
        // Incoming bytes still reach rawData, but with no command pending they cause no other
        // call.
        QVERIFY(exchanger->queued.isEmpty());
        exchanger->deliver("+RESP:SMSD,1\r\n");
        QTRY_COMPARE(receiver->raw, QByteArrayList{"+RESP:SMSD,1\r\n"});
        QTest::qWait(600);
        QVERIFY(receiver->calls.isEmpty());
        QCOMPARE(exchanger->sent.size(), 1);
    }

    void linkEventsReachTheReceiver()
    {
        // Opening fails first and then succeeds on the same exchanger, and both outcomes are
        // reported through the event loop. A failed attempt does not keep the worker from
        // connecting again.
        exchanger->setOpenResult(false);
        worker->connectDevice();
        QCOMPARE(exchanger->openCalls, 1);
        QTRY_COMPARE(receiver->calls, QStringList{"connectionResult 0"});
        exchanger->setOpenResult(true);
        worker->connectDevice();
        QTRY_COMPARE(receiver->calls, QStringList({"connectionResult 0", "connectionResult 1"}));
        exchanger->dropLink();
        QTRY_COMPARE(receiver->calls.size(), 3);
        QCOMPARE(receiver->calls.last(), QStringLiteral("disconnected"));
        worker->disconnectDevice();
        QCOMPARE(exchanger->closeCalls, 1);
    }

    void withoutAnExchangerNothingHappens()
    {
        // This worker shares the fixture's receiver but never gets an exchanger. Its calls are
        // dropped silently: not even connectionResult or errorAnswer is reported. processEvents()
        // gives any queued report its chance to arrive.
        QBrennixWorker lone(receiver);
        QCOMPARE(lone.exchanger(), static_cast<QBrennixAbstractExchanger *>(nullptr));
        lone.connectDevice();
        lone.disconnectDevice();
        lone.requestHwVersion();
        lone.sendRaw("x");
        lone.sendCommand(QStringLiteral("SMSD"), QStringLiteral("1"));
        QCoreApplication::processEvents();
        QVERIFY(receiver->calls.isEmpty());
    }

    void oldExchangerIsCutOffWhenANewOneIsSet()
    {
        worker->requestHwVersion();
        // A local exchanger is destroyed at the end of the test, before cleanup() deletes the
        // worker. That works because the worker forgets an exchanger that is deleted, as
        // deletedExchangerIsForgotten checks. Setting a new one does not delete the old one, which
        // is still used below.
        QFakeExchanger fresh;
        worker->setExchanger(&fresh);
        QCOMPARE(worker->exchanger(), &fresh);

        // The old link's late events and its pending command's time-out reach
        // nobody and resend nothing on the new link.
        exchanger->dropLink();
        exchanger->deliver("$HW:Brennix_3\r\n");
        exchanger->setOpenResult(true);
        exchanger->open();
        // Longer than the 500 ms of the hardware query left pending on the old link, so its
        // time-out falls within the pause.
        QTest::qWait(800);
        QVERIFY(receiver->calls.isEmpty());
        QVERIFY(receiver->raw.isEmpty());
        QVERIFY(fresh.sent.isEmpty());
        QCOMPARE(exchanger->sent.size(), 1);

        worker->requestTrackerId();
        fresh.deliver("+RESP:STID,5\r\n");
        QTRY_COMPARE(receiver->calls, QStringList{"trackerId 5 0.0"});
    }

    void deletedExchangerIsForgotten()
    {
        delete exchanger;
        // Cleared so that cleanup() does not delete the object a second time.
        exchanger = nullptr;
        QCOMPARE(worker->exchanger(), static_cast<QBrennixAbstractExchanger *>(nullptr));
        // There is nothing to compare here: the calls must merely return without touching the
        // deleted exchanger.
        worker->requestHwVersion();
        worker->connectDevice();
    }

    void passwordCommandsAreCountedUntilTheyEnd()
    {
        QCOMPARE(worker->userPasswordCommandsInFlight(), 0);
        worker->setPassword(QStringLiteral("5809"));
        worker->setUserPassword(QStringLiteral("4321"));
        worker->sendCommand(QStringLiteral("SMSD"), QString());
        // The setting query sent in between is pending too but does not count.
        QCOMPARE(worker->userPasswordCommandsInFlight(), 1);
        // A refused new password counts until its result is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^New device password refused")));
        worker->setUserPassword(QStringLiteral("12,34"));
        QCOMPARE(worker->userPasswordCommandsInFlight(), 2);
        QTRY_COMPARE(receiver->calls, QStringList{"setPasswordUserResult 0"});
        // The refused password leaves the count once its result has been reported, while the first
        // command still waits for its answer.
        QCOMPARE(worker->userPasswordCommandsInFlight(), 1);
        exchanger->deliver("+RESP:SUPW,OK\r\n");
        QTRY_COMPARE(receiver->calls.size(), 2);
        QCOMPARE(worker->userPasswordCommandsInFlight(), 0);

        // A resent one still counts; one that failed every attempt does not.
        exchanger->deliver("+RESP:SMSD,1\r\n");
        QList<int> countsAtSending;
        // The peer runs at each send. A count of 1 at all three sends shows that the command is
        // counted before its bytes go out and that a resend does not count it again.
        exchanger->setPeer([this, &countsAtSending](const QByteArray &) {
            countsAtSending << worker->userPasswordCommandsInFlight();
        });
        // At the usual 2000 ms, three attempts would take 6 s and outlast the 5 s that
        // QTRY_COMPARE waits by default. Capped, they take about 0.3 s.
        worker->setTimeoutCap(100);
        worker->setUserPassword(QStringLiteral("4321"));
        QTRY_COMPARE(receiver->calls.last(), QStringLiteral("errorAnswer"));
        QCOMPARE(countsAtSending, QList<int>({1, 1, 1}));
        QCOMPARE(worker->userPasswordCommandsInFlight(), 0);
        // The peer holds a reference to the local list, while the exchanger lives on until
        // cleanup(), so it must be removed before this function returns.
        exchanger->setPeer(nullptr);

        // Nothing comes for the commands of a lost or a replaced link.
        worker->setTimeoutCap(0);
        worker->setUserPassword(QStringLiteral("4321"));
        QCOMPARE(worker->userPasswordCommandsInFlight(), 1);
        exchanger->dropLink();
        QTRY_COMPARE(receiver->calls.last(), QStringLiteral("disconnected"));
        QCOMPARE(worker->userPasswordCommandsInFlight(), 0);
        worker->setUserPassword(QStringLiteral("4321"));
        QCOMPARE(worker->userPasswordCommandsInFlight(), 1);
        QFakeExchanger fresh;
        worker->setExchanger(&fresh);
        // Replacing the exchanger clears the count at once, with no event loop in between; after
        // the lost link above it is read only once the disconnection has been reported.
        QCOMPARE(worker->userPasswordCommandsInFlight(), 0);
    }

    // The checksum of empty data is 0 and a zero byte leaves it at 0. The values for "123456789",
    // "A" and the 256-byte block are the ones that appear in the firmware block rows of
    // commandBytesAndDescriptor_data.
    void crc16_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("crc");

        QTest::addRow("check string") << QByteArray("123456789") << 0xBB3D;
        QTest::addRow("empty") << QByteArray() << 0;
        QTest::addRow("one zero byte") << QByteArray(1, '\0') << 0;
        QTest::addRow("A") << QByteArray("A") << 0x30C0;
        QTest::addRow("two 0xFF bytes") << QByteArray("\xff\xff") << 0xB001;
        QTest::addRow("bytes 0 to 255") << countingBlock(256) << 0xBAD3;
    }

    void crc16()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, crc);
        // QCOMPARE needs the same type on both sides, hence the conversion to the column's int.
        QCOMPARE(int(QBrennixWorker::crc16(data)), crc);
    }
};

// Creates a QCoreApplication without any GUI, which provides the event loop the tests wait on. The
// moc include after it is needed because the Q_OBJECT class is declared in a source file rather
// than a header.
QTEST_GUILESS_MAIN(tst_QBrennixWorker)
#include "tst_QBrennixWorker.moc"
