/*
 * Starts the clock on construction and notes in flags what is still awaited; the answer is
 * complete once flags are 0.
 */
#include "link/CCommand.h"

CCommand::CCommand(int type, const SAnswerPrefix *prefix, bool multiLine, unsigned timeoutMs,
                   const SAnswerPrefix *endMarker)
    : multiLine(multiLine)
    , timeoutMs(timeoutMs)
    , flags((prefix ? PREFIX_PENDING : 0) | (multiLine ? END_MARKER_PENDING : 0))
    , prefix(prefix)
    , endMarker(endMarker)
    , answer(type)
{
    timer.start();
}

void CCommand::restartTimer()
{
    timer.restart();
}

bool CCommand::isExpired() const
{
    // Strictly greater: at exactly timeoutMs the command still counts as waiting.
    return static_cast<quint64>(timer.elapsed()) > static_cast<quint64>(timeoutMs);
}
