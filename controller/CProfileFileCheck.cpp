#include "controller/CProfileFileCheck.h"

#include <QFile>

// The scan below reads INI text by the rules QSettings reads it with, as far
// as they decide where a value and each of its comma-separated elements
// begin and what their first two characters are once unescaped. Where the
// rules leave room (encodings), it errs towards refusing the file.

namespace {

bool isLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The character a one-letter escape stands for; 0 for none.
char simpleEscape(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"': return '"';
    case '?': return '?';
    case '\'': return '\'';
    case '\\': return '\\';
    default: return 0;
    }
}

// One logical line: a line end inside double quotes does not end it, a
// backslash takes the next byte with it, and a ';' outside quotes ends it
// (at the front of a line it starts a comment, skipped as a whole).
struct SIniLine
{
    int start = 0;
    int end = 0;
    int equals = -1;   // the first '=' outside quotes, or -1
};

bool readLine(const QByteArray &data, int &pos, SIniLine &line)
{
    const char *d = data.constData();
    const int size = data.size();
    int i = pos;
    while (i < size && isLineSpace(d[i]))
        ++i;
    line.start = i;
    line.equals = -1;
    bool quoted = false;
    bool ended = false;
    while (i < size && !ended) {
        const char c = d[i++];
        switch (c) {
        case '=':
            if (!quoted && line.equals < 0)
                line.equals = i - 1;
            break;
        case '\n':
        case '\r':
            if (i == line.start + 1) {
                ++line.start;
            } else if (!quoted) {
                --i;
                ended = true;
            }
            break;
        case '\\':
            if (i < size) {
                const char next = d[i++];
                if (i < size && ((next == '\n' && d[i] == '\r') || (next == '\r' && d[i] == '\n')))
                    ++i;
            }
            break;
        case '"':
            quoted = !quoted;
            break;
        case ';':
            if (i == line.start + 1) {
                while (i < size && d[i] != '\n' && d[i] != '\r')
                    ++i;
                while (i < size && isLineSpace(d[i]))
                    ++i;
                line.start = i;
            } else if (!quoted) {
                --i;
                ended = true;
            }
            break;
        default:
            break;
        }
    }
    pos = i;
    line.end = i;
    return line.end > line.start;
}

// The first two characters of one element of a value.
struct SElementHead
{
    ushort c[2] = {0, 0};
    int n = 0;

    void put(ushort ch)
    {
        if (n < 2)
            c[n++] = ch;
    }
    // Read from a byte of 0x80 or more. QSettings reads a file that begins
    // with a byte-order mark as UTF-8 and then drops a byte-order mark at the
    // front of each run of plain bytes, so such bytes may vanish: they never
    // count as the first character, and as the second they count as one
    // that is not "@".
    void putHigh()
    {
        if (n > 0)
            put(0xFFFD);
    }
    // "@@" is how a text that starts with "@" is written; a single "@" is a
    // type marker, whatever follows.
    bool marked() const { return n > 0 && c[0] == '@' && (n == 1 || c[1] != '@'); }
};

bool valueHasTypeMarker(const char *d, int from, int to)
{
    SElementHead head;
    bool quoted = false;
    int i = from;
    const auto skipBlanks = [&] {
        while (i < to && isBlank(d[i]))
            ++i;
    };

    skipBlanks();
    while (i < to) {
        const char c = d[i];
        if (c == '\\') {
            if (++i >= to)
                break;
            const char e = d[i++];
            if (const char plain = simpleEscape(e)) {
                head.put(uchar(plain));
            } else if (e == 'x') {
                if (i < to && hexValue(d[i]) >= 0) {
                    // Only the low 16 bits of a long escape become the character.
                    uint v = 0;
                    while (i < to && hexValue(d[i]) >= 0)
                        v = (v << 4) + uint(hexValue(d[i++]));
                    head.put(ushort(v & 0xFFFF));
                }
            } else if (e >= '0' && e <= '7') {
                uint v = uint(e - '0');
                while (i < to && d[i] >= '0' && d[i] <= '7')
                    v = (v << 3) + uint(d[i++] - '0');
                head.put(ushort(v & 0xFFFF));
            } else if (e == '\n' || e == '\r') {
                // A continued line: its line end pair adds nothing.
                if (i < to && (d[i] == '\n' || d[i] == '\r') && d[i] != e)
                    ++i;
            }
            // Any other escaped byte is dropped.
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = !quoted;
            if (!quoted)
                skipBlanks();
            continue;
        }
        if (c == ',' && !quoted) {
            if (head.marked())
                return true;
            head = SElementHead();
            ++i;
            skipBlanks();
            continue;
        }
        if (uchar(c) >= 0x80)
            head.putHigh();
        else
            head.put(uchar(c));
        ++i;
    }
    return head.marked();
}

} // namespace

CProfileFileCheck::EResult CProfileFileCheck::checkFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return FILE_OK;
    if (!file.open(QIODevice::ReadOnly))
        return FILE_UNREADABLE;
    // One byte more than allowed tells an oversized file without reading it whole.
    return checkBytes(file.read(kMaxBytes + 1));
}

CProfileFileCheck::EResult CProfileFileCheck::checkBytes(const QByteArray &data)
{
    if (data.size() > kMaxBytes)
        return FILE_TOO_LARGE;
    int pos = 0;
    SIniLine line;
    while (readLine(data, pos, line)) {
        // Section lines hold no value, but a line with an '=' is checked
        // whatever it begins with: QSettings decodes the values of every
        // section, and whether it takes a line for a section header can
        // depend on a byte-order mark in front of it.
        if (line.equals >= 0 && valueHasTypeMarker(data.constData(), line.equals + 1, line.end))
            return FILE_TYPE_MARKER;
    }
    return FILE_OK;
}
