/*
 * Support code for fuzz targets: start-up, failed checks, a reference line splitter and scratch
 * file paths. A failed check prints its rule to stderr and aborts, which ends the process at the
 * input being run. The application object and the scratch folder are function statics, so they
 * carry over from one input to the next.
 */
#include "FuzzSupport.h"

#include <QTemporaryDir>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

void dropMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // This handler replaces Qt's own output, so a fatal message has to be printed here or its text
    // is lost.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

QByteArray printable(const QByteArray &bytes)
{
    QByteArray out;
    for (char c : bytes.left(200)) {
        // Bytes from 0x80 fail this test whether char is signed or not, so they are escaped: 0xFF
        // becomes \xff.
        if (c >= 0x20 && c < 0x7F)
            out += c;
        else
            out += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return bytes.size() > 200 ? out + "..." : out;
}

} // namespace

void fuzzSetUp(int *argc, char ***argv)
{
    static QCoreApplication *app = nullptr;
    if (!app)
        app = new QCoreApplication(*argc, *argv);
    qInstallMessageHandler(dropMessages);
}

void fuzzCheck(bool ok, const char *rule)
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", rule);
    std::abort();
}

void fuzzCheckEqual(const QByteArrayList &got, const QByteArrayList &expected, const char *rule)
{
    if (got == expected)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", rule);
    // Runs to the longer list: with 2 got and 3 expected, the last row shows "(none)" as got.
    for (int i = 0; i < qMax(got.size(), expected.size()); ++i) {
        const QByteArray a = i < got.size() ? printable(got.at(i)) : QByteArray("(none)");
        const QByteArray b = i < expected.size() ? printable(expected.at(i)) : QByteArray("(none)");
        std::fprintf(stderr, "%s %d: got %s, expected %s\n", a == b ? "  " : "!!", i, a.constData(),
                     b.constData());
    }
    std::abort();
}

QByteArrayList frameLines(const QByteArray &stream, QByteArray *tail)
{
    QByteArrayList lines;
    QByteArray line;
    bool inLine = false;
    for (char c : stream) {
        const uchar u = uchar(c);
        const bool ends = c == '\0' || c == '\r' || c == '\n';
        // "\x01AB\x02C\0\nD" gives the line "AB\x02C" and the tail "D": control bytes are dropped
        // only before a line starts, and the LF after the NUL adds no empty line.
        if (!inLine) {
            if (c == '\r' || c == '\n')
                continue;   // an empty line
            if (u < 0x20 || u >= 0x80)
                continue;   // junk in front of a line
            inLine = true;
            line = QByteArray(1, c);
            continue;
        }
        if (ends) {
            lines << line;
            inLine = false;
            continue;
        }
        line += c;
    }
    if (tail)
        *tail = inLine ? line : QByteArray();
    return lines;
}

QString fuzzScratchPath(const QString &name)
{
    // Made on first use and kept for the whole run, as the application
    // object is.
    static QTemporaryDir *folder = [] {
        auto *made = new QTemporaryDir;
        fuzzCheck(made->isValid(), "a temporary folder can be made");
        return made;
    }();
    return folder->filePath(name);
}
