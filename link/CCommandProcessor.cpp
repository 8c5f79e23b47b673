/*
 * Turns chunks of bytes into finished answers. SlotIncomingData appends a chunk, takeLine cuts
 * lines from it, and a line goes to the first unsolicited descriptor it matches or else to the
 * command at the head of the queue. That command leaves through gotFullAnswer once its flags are
 * 0, or through SlotTimeout when it has waited too long. A receiver may destroy the processor
 * during an emit, so no member may be touched afterwards without a check.
 */
#include "link/CCommandProcessor.h"

#include <QPointer>
#include <QtDebug>

#include "app/Log.h"

const SAnswerPrefix CCommandProcessor::okMarker{QByteArrayLiteral("$OK"), ','};
const SAnswerPrefix CCommandProcessor::errorLine{QByteArrayLiteral("$ERR:"), ','};

namespace {

constexpr int kTickMs = 100;

bool isTimeoutDebugOn()
{
    return isDebugLogOn() && !qEnvironmentVariableIsEmpty("QCOM_EXCH");
}

int lineEndIndex(const QByteArray &data)
{
    const char *p = data.constData();
    for (int i = 0; i < data.size(); ++i) {
        if (p[i] == '\0' || p[i] == '\n' || p[i] == '\r')
            return i;
    }
    return -1;
}

} // namespace

CCommandProcessor::CCommandProcessor(const QList<CCommand> *unsolicited, bool reportUnknown,
                                     QObject *parent)
    : QObject(parent)
    , reportUnknown(reportUnknown)
{
    // Queued connections can carry an answer only if its type is registered.
    qRegisterMetaType<QAnswerBuffer>("QAnswerBuffer");
    connect(&timer, SIGNAL(timeout()), this, SLOT(SlotTimeout()));
    if (unsolicited)
        this->unsolicited = *unsolicited;
    // With reportUnknown set no tick runs, so pending commands do not expire.
    if (!reportUnknown)
        timer.start(kTickMs);
}

void CCommandProcessor::appendCommand(const CCommand &cmd)
{
    commandsList.append(cmd);
}

bool CCommandProcessor::isEmpty() const
{
    return commandsList.isEmpty();
}

int CCommandProcessor::bufferedBytes() const
{
    return received.size() - readPos;
}

void CCommandProcessor::clearReceiveBuffer()
{
    // The indexes refer to positions in received, so they must be reset with it.
    received.clear();
    readPos = 0;
    searchedTo = 0;
    skippingLine = false;
}

void CCommandProcessor::clearCommands()
{
    commandsList.clear();
}

void CCommandProcessor::skipOverlongLine(QByteArray &data)
{
    const int end = lineEndIndex(data);
    if (end < 0) {
        data.clear();
        return;
    }
    // The line end itself stays: at most it ends an empty line, which is ignored.
    data.remove(0, end);
    skippingLine = false;
}

bool CCommandProcessor::takeLine(QByteArray &line)
{
    int start = 0;
    int end = 0;
    const int result = CAnswerLine::findLine(received, readPos, &start, &end, searchedTo);
    // Moves past leading junk even when no whole line follows.
    readPos = start;
    if (result != CAnswerLine::LINE_READY) {
        // With "$O" buffered this becomes 2, and after "K\n" arrives the search goes on at index
        // 2.
        searchedTo = result == CAnswerLine::LINE_INCOMPLETE ? received.size() : 0;
        return false;
    }
    line = received.mid(start, end - start);
    readPos = end + 1;
    searchedTo = 0;
    return true;
}

void CCommandProcessor::SlotIncomingData(const QByteArray &data)
{
    QPointer<CCommandProcessor> alive(this);
    QByteArray bytes = data;
    if (skippingLine)
        skipOverlongLine(bytes);
    received.append(bytes);

    // The line leaves the buffer before anything is emitted, and the buffer
    // is read afresh for each line, so a receiver that feeds or clears this
    // processor again cannot make us take the wrong bytes afterwards.
    QByteArray lineBytes;
    while (takeLine(lineBytes)) {
        // "$OK\r\n" yields "$OK" and then an empty line between CR and LF, which must not reach a
        // command.
        if (lineBytes.isEmpty())
            continue;

        // takeLine cut the line end off, and extractLine needs one to find the line.
        CAnswerLine line(lineBytes + '\0');
        line.extractLine();

        bool taken = false;
        for (const CCommand &u : qAsConst(unsolicited)) {
            if (!u.prefix || line.matchPrefix(u.prefix) != 0)
                continue;
            // Filled as a copy, so the descriptor stays empty for its next match.
            QAnswerBuffer answer = u.answer;
            answer.addLine(lineBytes, u.prefix);
            taken = true;
            emit SignalGotAnswer(answer);
            if (!alive)
                return;
            break;
        }
        if (taken)
            continue;
        if (reportUnknown) {
            emit SignalUnknownCmd();
            if (!alive)
                return;
        }
        if (commandsList.isEmpty())
            continue;

        // Work on the queue's own element; nothing is emitted until
        // gotFullAnswer, which takes it out of the queue first.
        CCommand &head = commandsList.first();
        // A single-line command is complete after its first match, while a multi-line one goes on
        // collecting matching lines until its end marker.
        if (head.prefix && line.matchPrefix(head.prefix) == 0) {
            head.answer.addLine(lineBytes, head.prefix);
            head.flags &= ~CCommand::PREFIX_PENDING;
        }
        if (head.multiLine && (head.flags & CCommand::END_MARKER_PENDING)) {
            const SAnswerPrefix *end = head.endMarker ? head.endMarker : &okMarker;
            if (line.matchPrefix(end) == 0) {
                head.answer.code = 0;
                head.flags &= ~CCommand::END_MARKER_PENDING;
            } else if (line.matchPrefix(&errorLine) == 0) {
                head.answer.status = QAnswerBuffer::STATUS_ERROR;
                // "$ERR:7" gives code 7; text that is no number gives 0.
                head.answer.code = line.paramInt(0);
                head.flags &= ~CCommand::END_MARKER_PENDING;
            }
            // A named end marker closes its answer whatever came before it:
            // a state answer may hold no line at all, and would otherwise
            // wait for one until it timed out.
            if (head.endMarker && !(head.flags & CCommand::END_MARKER_PENDING))
                head.flags &= ~CCommand::PREFIX_PENDING;
        }
        // A command with neither prefix nor multiLine has flags 0 from the start, so the first
        // non-empty line that no descriptor took completes it, with no lines stored.
        if (head.flags == 0 && !gotFullAnswer())
            return;
    }

    if (readPos >= received.size())
        received.clear();
    else
        received.remove(0, readPos);
    // Follows the cut at the front: with readPos 10 and searchedTo 14, the next search resumes at
    // 4.
    searchedTo = searchedTo > readPos ? searchedTo - readPos : 0;
    readPos = 0;

    // Checked after the whole lines are gone, so the limit applies to the unfinished rest and not
    // to the size of a chunk.
    if (received.size() > kMaxLineBytes) {
        qWarning() << "Receive buffer overflow: dropped" << received.size()
                   << "bytes of a line without an end";
        received.clear();
        searchedTo = 0;
        skippingLine = true;
    }
}

bool CCommandProcessor::gotFullAnswer()
{
    QPointer<CCommandProcessor> alive(this);
    // Copied and dequeued before the emit, because the receiver may append or clear commands.
    const QAnswerBuffer answer = commandsList.takeFirst().answer;
    emit SignalGotAnswer(answer);
    return !alive.isNull();
}

void CCommandProcessor::SlotTimeout()
{
    if (commandsList.isEmpty())
        return;
    // Only the oldest command is checked, so at most one times out per tick and those behind it
    // wait their turn.
    CCommand &head = commandsList.first();
    if (!head.isExpired())
        return;
    head.answer.status = QAnswerBuffer::STATUS_TIMEOUT;
    if (isTimeoutDebugOn())
        qDebug() << "Error timeout: " << head.answer.type;
    gotFullAnswer();
}
