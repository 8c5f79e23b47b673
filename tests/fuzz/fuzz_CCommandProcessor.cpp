// The processor's received chunks. Input: one byte that chooses how the
// stream is cut into reads, one that chooses the pending commands, then the
// stream itself.
//
// What must hold, however the stream is cut:
// - every non-empty line of the stream comes out whole and in order (a
//   descriptor that takes any line reports each one);
// - single-line commands and an unsolicited descriptor complete exactly as a
//   plain model of the matching says;
// - multi-line commands complete the same whether the stream arrives in one
//   read or in many.

#include <QList>

#include "FuzzSupport.h"
#include "link/CCommandProcessor.h"

namespace {

const SAnswerPrefix kAnyLine{"", ','};
const SAnswerPrefix kHw{"$HW:", ','};
const SAnswerPrefix kSw{"$SW:", ','};
const SAnswerPrefix kResp{"+RESP:", ','};
const SAnswerPrefix kConnected{"$CONNECTED", ','};
const SAnswerPrefix kSt{"ST:", ','};
const SAnswerPrefix kStatOk{"+RESP:STAT,OK", ','};
const SAnswerPrefix kLd{"$LD:", ','};

constexpr int kUnsolicitedType = 20;

QByteArray describe(const QAnswerBuffer &a)
{
    QByteArray text = QByteArray::number(a.type) + '/' + QByteArray::number(a.status) + '/'
                      + QByteArray::number(a.code) + ':';
    for (const CAnswerLine &line : a.lines)
        text += line.currentLine() + '|';
    return text;
}

QByteArray describe(int type, const QByteArray &line)
{
    return QByteArray::number(type) + "/0/0:" + (line.isNull() ? QByteArray() : line + '|');
}

QByteArrayList feed(const QByteArray &stream, int readSize, const QList<CCommand> &commands,
                    const QList<CCommand> *unsolicited)
{
    CCommandProcessor processor(unsolicited, false);
    QByteArrayList answers;
    QObject::connect(&processor, &CCommandProcessor::SignalGotAnswer,
                     [&answers](const QAnswerBuffer &a) { answers << describe(a); });
    for (const CCommand &c : commands)
        processor.appendCommand(c);
    if (readSize <= 0)
        readSize = qMax(1, stream.size());
    for (int at = 0; at < stream.size(); at += readSize)
        processor.SlotIncomingData(stream.mid(at, readSize));
    return answers;
}

// The single-line commands of the menu, chosen by the bits of pick.
QList<CCommand> singleLineCommands(uchar pick)
{
    const CCommand menu[] = {CCommand(0, &kHw, false, 600000, nullptr), CCommand(1, &kSw, false, 600000, nullptr),
                             CCommand(3, &kResp, false, 600000, nullptr),
                             CCommand(9, nullptr, false, 600000, nullptr)};
    QList<CCommand> commands;
    for (int i = 0; i < 8; ++i)
        commands << menu[(pick >> (2 * (i % 4))) & 3];
    return commands;
}

QList<CCommand> multiLineCommands(uchar pick)
{
    const CCommand menu[] = {CCommand(5, &kSt, true, 600000, &kStatOk), CCommand(6, &kLd, true, 600000, nullptr),
                             CCommand(7, nullptr, true, 600000, nullptr), CCommand(0, &kHw, false, 600000, nullptr)};
    QList<CCommand> commands;
    for (int i = 0; i < 6; ++i)
        commands << menu[(pick >> (2 * (i % 4))) & 3];
    return commands;
}

// Unsolicited lines first, then the head: a command without a prefix takes
// any line, one with a prefix only a line that starts with it.
QByteArrayList modelOfSingleLineMatching(const QByteArrayList &lines, QList<CCommand> commands)
{
    QByteArrayList answers;
    for (const QByteArray &line : lines) {
        if (line.startsWith(kConnected.text)) {
            answers << describe(kUnsolicitedType, line);
            continue;
        }
        if (commands.isEmpty())
            continue;
        const CCommand &head = commands.first();
        if (!head.prefix) {
            answers << describe(head.answer.type, QByteArray());
            commands.removeFirst();
        } else if (line.startsWith(head.prefix->text)) {
            answers << describe(head.answer.type, line);
            commands.removeFirst();
        }
    }
    return answers;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzSetUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Longer unfinished lines are cut by the processor's bound, which the
    // model leaves out.
    if (size < 2 || size > size_t(CCommandProcessor::kMaxLineBytes))
        return 0;
    const uchar cut = data[0];
    const uchar pick = data[1];
    const QByteArray stream(reinterpret_cast<const char *>(data + 2), int(size - 2));
    // 0: the whole stream in one read; else reads of 1 to 16 bytes, and a
    // byte per read for a quarter of the inputs.
    const int readSize = cut == 0 ? 0 : (cut & 3) == 1 ? 1 : (cut >> 2) % 16 + 1;

    const QByteArrayList lines = frameLines(stream);
    const QList<CCommand> anyLine{CCommand(kUnsolicitedType, &kAnyLine, false, 600000, nullptr)};
    QByteArrayList expected;
    for (const QByteArray &line : lines)
        expected << describe(kUnsolicitedType, line);
    fuzzCheckEqual(feed(stream, readSize, {}, &anyLine), expected, "every line comes out whole, in order");

    const QList<CCommand> connected{CCommand(kUnsolicitedType, &kConnected, false, 600000, nullptr)};
    const QList<CCommand> single = singleLineCommands(pick);
    fuzzCheckEqual(feed(stream, readSize, single, &connected), modelOfSingleLineMatching(lines, single),
                   "single-line commands complete as the model says");

    const QList<CCommand> multi = multiLineCommands(pick);
    fuzzCheckEqual(feed(stream, readSize, multi, &connected), feed(stream, 0, multi, &connected),
                   "multi-line answers do not depend on how the stream is cut");
    return 0;
}
