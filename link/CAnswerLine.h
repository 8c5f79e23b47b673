#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

struct SAnswerPrefix;

// A byte buffer whose front holds the current text line, and the fields of
// that line after the prefix it was last matched with. Used as the receive
// buffer of a peer and as one stored answer line.
class CAnswerLine
{
public:
    // Results of extractLine.
    enum EExtract {
        LINE_READY = 0,
        LINE_INCOMPLETE = 1,
        BUFFER_EMPTY = 2,
    };
    // Results of param.
    enum EParam {
        PARAM_OK = 0,
        PARAM_NO_FIELDS = 2,
        PARAM_OUT_OF_RANGE = 3,
    };

    CAnswerLine() = default;
    explicit CAnswerLine(const QByteArray &bytes);

    // What findLine skips in front of a line.
    enum ELeadingJunk {
        JUNK_CONTROL_AND_HIGH = 0,   // control bytes and 0x80-0xFF
        JUNK_CONTROL_ONLY = 1,       // control bytes: text shown to a person
                                     // may begin with a letter outside ASCII
    };

    // Frames the next line of data from offset from on: leading junk (control
    // bytes other than CR and LF, and 0x80-0xFF) is skipped, a NUL, CR or LF
    // ends the line. LINE_READY: the line is data[*start, *end) and its end
    // byte is at *end. Otherwise *start is where the unfinished line begins
    // (LINE_INCOMPLETE) or data.size() (BUFFER_EMPTY).
    // A resumeAt above from says that data[from, resumeAt) was searched
    // before: it begins a line and holds no line end, so the search goes on
    // from resumeAt. A line that arrives a byte at a time would otherwise be
    // searched from its first byte again for every byte.
    static int findLine(const QByteArray &data, int from, int *start, int *end, int resumeAt = 0,
                        ELeadingJunk junk = JUNK_CONTROL_AND_HIGH);

    int extractLine();
    QByteArray currentLine() const;
    void dropLine();

    // 0 on a match (params then hold the fields), 1 otherwise.
    int matchPrefix(const SAnswerPrefix *prefix);

    int param(unsigned i, QByteArray &out) const;
    QString paramString(int i) const;
    int paramInt(int i, bool *ok = nullptr) const;
    unsigned int paramHex(int i) const;
    QStringList paramsFrom(int n) const;

    QByteArray raw;
    QList<QByteArray> params;
    int lineLen = 0;

private:
    // Field i, or nullptr when there is none; a negative index is out of range.
    const QByteArray *field(int i) const;
};
