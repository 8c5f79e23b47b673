/*
 * Frames text lines in a byte buffer and splits the front one into fields. extractLine comes
 * first, because it sets the length that currentLine, matchPrefix and dropLine work with; a
 * successful matchPrefix then fills the params that the getters read. findLine is static and
 * changes no buffer, so a caller with a buffer of its own can share the same framing rules.
 */
#include "link/CAnswerLine.h"

#include "link/SAnswerPrefix.h"

CAnswerLine::CAnswerLine(const QByteArray &bytes)
    : raw(bytes)
{
}

int CAnswerLine::findLine(const QByteArray &data, int from, int *start, int *end, int resumeAt,
                          ELeadingJunk junk)
{
    const char *p = data.constData();
    const int size = data.size();
    int i = from;
    if (resumeAt > from && resumeAt <= size) {
        *start = from;
        i = resumeAt;
    } else {
        // Bytes are judged as signed: 0x80-0xFF count as junk too, but only
        // while they lead; inside a line they stay.
        while (i < size) {
            const signed char c = static_cast<signed char>(p[i]);
            if (c > 0x1F || c == '\r' || c == '\n')
                break;
            if (c < 0 && junk == JUNK_CONTROL_ONLY)
                break;
            ++i;
        }
        *start = i;
        if (i == size)
            return BUFFER_EMPTY;
    }
    for (; i < size; ++i) {
        const char c = p[i];
        if (c == '\0' || c == '\n' || c == '\r') {
            *end = i;
            return LINE_READY;
        }
    }
    return LINE_INCOMPLETE;
}

int CAnswerLine::extractLine()
{
    int start = 0;
    int end = 0;
    const int result = findLine(raw, 0, &start, &end);
    if (start > 0)
        raw.remove(0, start);
    if (result != LINE_READY)
        return result;
    // With "\x01$OK\n" start is 1 and end is 4: the junk byte is gone by now, and the line is
    // raw[0, 3).
    lineLen = end - start;
    // Overwritten so that the next call drops it as leading junk instead of
    // seeing the same line end again.
    raw[lineLen] = '\0';
    return LINE_READY;
}

QByteArray CAnswerLine::currentLine() const
{
    return raw.left(lineLen);
}

void CAnswerLine::dropLine()
{
    raw.remove(0, lineLen);
}

// On a mismatch params keep the fields of the last match.
int CAnswerLine::matchPrefix(const SAnswerPrefix *prefix)
{
    if (!prefix)
        return 1;
    const QByteArray line = currentLine();
    if (!line.startsWith(prefix->text))
        return 1;
    // "$ERR:5,x" after the prefix "$ERR:" gives "5" and "x"; a line that is only the prefix still
    // gives one empty field.
    params = line.mid(prefix->text.size()).split(prefix->separator);
    return 0;
}

const QByteArray *CAnswerLine::field(int i) const
{
    // As unsigned, -1 becomes a huge number, so one comparison rejects both ends.
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(params.size()))
        return nullptr;
    return &params.at(i);
}

int CAnswerLine::param(unsigned i, QByteArray &out) const
{
    if (params.isEmpty())
        return PARAM_NO_FIELDS;
    if (i >= static_cast<unsigned>(params.size()))
        return PARAM_OUT_OF_RANGE;
    out = params.at(static_cast<int>(i));
    return PARAM_OK;
}

QString CAnswerLine::paramString(int i) const
{
    const QByteArray *f = field(i);
    if (!f)
        return QString();
    const int nul = f->indexOf('\0');
    return QString::fromUtf8(nul < 0 ? *f : f->left(nul));
}

int CAnswerLine::paramInt(int i, bool *ok) const
{
    const QByteArray *f = field(i);
    if (!f) {
        if (ok)
            *ok = false;
        return 0;
    }
    // Text that is no decimal number gives 0 with *ok false, as a missing field does.
    return f->toInt(ok, 10);
}

unsigned int CAnswerLine::paramHex(int i) const
{
    const QByteArray *f = field(i);
    // "1F" gives 31; a missing or unreadable field gives 0.
    return f ? f->toUInt(nullptr, 16) : 0u;
}

QStringList CAnswerLine::paramsFrom(int n) const
{
    QStringList out;
    for (int i = n; field(i); ++i)
        out << paramString(i);
    return out;
}
