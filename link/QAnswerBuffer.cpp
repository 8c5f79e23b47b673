/*
 * Collects the lines of one answer, each stored already framed and split into its fields.
 */
#include "link/QAnswerBuffer.h"

QAnswerBuffer::QAnswerBuffer(int type)
    : type(type)
{
}

CAnswerLine QAnswerBuffer::firstLine() const
{
    return lines.isEmpty() ? CAnswerLine() : lines.first();
}

void QAnswerBuffer::addLine(const QByteArray &line, const SAnswerPrefix *prefix)
{
    CAnswerLine answerLine(line);
    // extractLine reports a line only when it finds an end byte.
    answerLine.raw.append('\0');
    answerLine.extractLine();
    answerLine.matchPrefix(prefix);
    lines.append(answerLine);
}
