// SD-box images and the record payloads in them. Input: the image's bytes;
// its first 500 bytes also stand as one record payload.
//
// What must hold: the bulk decoder and line writer give the same line as
// the record-by-record decoder and converter, within the room the writer
// asks for; a sector parses the same both ways; and a whole conversion
// writes the same file on the fast path as on the record-by-record path.

#include <QFile>

#include <vector>

#include "FuzzSupport.h"
#include "sdbox/CConverterWln.h"
#include "sdbox/CSdBoxConversion.h"
#include "sdbox/SDBoxFlatRecord.h"
#include "sdbox/SDBoxSectorRecord.h"
#include "sdbox/SDBoxTlvReader.h"
#include "tests/support/CRecordingGui.h"

namespace {


QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void checkPayload(const QByteArray &payload)
{
    CConverterWln converter;
    SDBox::FlatRecord flat;
    SDBox::TlvReader::decode(reinterpret_cast<const uchar *>(payload.constData()), payload.size(), flat);
    const int room = CConverterWln::maxLineLength(flat);
    fuzzCheck(room <= CConverterWln::kLongestLine, "no line needs more room than the longest line");
    std::vector<char> out(static_cast<size_t>(room));
    const char *end = converter.writeLine(flat, out.data());
    fuzzCheck(end - out.data() <= room, "the line fits the room asked for");
    const QByteArray fast(out.data(), int(end - out.data()));

    SDBox::TlvReader reader(payload);
    const QByteArray slow = converter.convert(reader.parseAll());
    fuzzCheckEqual({fast}, {slow}, "bulk and record-by-record decoding write the same line");
}

void checkSector(const QByteArray &bytes)
{
    SDBox::SectorRecord record;
    const bool parsed = record.parse(bytes);
    SDBox::SectorView view;
    const bool viewed = SDBox::SectorRecord::parseView(reinterpret_cast<const uchar *>(bytes.constData()),
                                                       bytes.size(), view);
    fuzzCheck(parsed == viewed, "a sector is valid for both parsers or for neither");
    if (parsed) {
        fuzzCheck(record.word().word() == view.word, "both parsers read the same record word");
        fuzzCheck(record.payload() == QByteArray(reinterpret_cast<const char *>(view.payload), view.payloadLength),
                  "both parsers read the same payload");
    }
}

void checkConversion(const QByteArray &image)
{
    static quint64 n = 0;
    const QString base = fuzzScratchPath(QString::number(++n));
    {
        QFile file(base + QStringLiteral(".BB1"));
        fuzzCheck(file.open(QIODevice::WriteOnly) && file.write(image) == image.size(), "the image is written");
    }
    CRecordingGui gui;
    CSdBoxConversion fast(&gui);
    fast.setWorkerCount(0);
    const bool fastDone = fast.run(base + QStringLiteral(".BB1"), base + QStringLiteral("-fast.wln"));
    // Debug output turns the record-by-record path on.
    qputenv("QDEBUG", "1");
    CSdBoxConversion slow(&gui);
    slow.setWorkerCount(0);
    const bool slowDone = slow.run(base + QStringLiteral(".BB1"), base + QStringLiteral("-slow.wln"));
    qunsetenv("QDEBUG");

    fuzzCheck(fastDone == slowDone, "both paths succeed or fail alike");
    fuzzCheck(fast.linesWritten() == slow.linesWritten() && fast.positionsSkipped() == slow.positionsSkipped(),
              "both paths count the same lines and gaps");
    fuzzCheckEqual({readAll(base + QStringLiteral("-fast.wln"))}, {readAll(base + QStringLiteral("-slow.wln"))},
                   "both paths write the same file");
    for (const char *suffix : {".BB1", "-fast.wln", "-slow.wln"})
        QFile::remove(base + QLatin1String(suffix));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzSetUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    checkPayload(bytes.left(SDBox::SectorRecord::kMaxPayload));
    for (int at = 0; at < bytes.size(); at += SDBox::SectorRecord::kSectorSize)
        checkSector(bytes.mid(at, SDBox::SectorRecord::kSectorSize));
    checkConversion(bytes);
    return 0;
}
