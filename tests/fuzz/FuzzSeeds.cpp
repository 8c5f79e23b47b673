// Writes the seed corpus of every fuzz target from the project's own
// generators: the tracker emulator's answers, profiles as the tool writes
// them and the factory profiles, SD-box records and images.
//
//   fuzz_seeds <folder>     one subfolder per target, named after it

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "CSdBoxImage.h"
#include "controller/CProfileSettings.h"
#include "tests/support/QTrackerEmulator.h"

namespace {

// Set once in main before the first generator runs. writeSeed puts its folders below it.
QString g_root;

// A literal with the NUL bytes inside it, without its closing one.
template<int N>
QByteArray literal(const char (&text)[N])
{
    // N counts the closing NUL, so "a\0b" has N = 4 and gives 3 bytes. Building a QByteArray from
    // the bare pointer would stop at the first NUL.
    return QByteArray(text, N - 1);
}

// Creates the target's folder on first use and replaces a seed of the same name, so a repeated run
// does not pile up files. A short write counts as a failure.
bool writeSeed(const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString folder = g_root + QLatin1Char('/') + target;
    if (!QDir().mkpath(folder))
        return false;
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// What the emulated tracker of a type answers to each command line.
QByteArrayList trackerAnswers(int hwType, const QByteArrayList &commands)
{
    QTrackerEmulator tracker(hwType);
    QByteArrayList answers;
    // The lambda appends to the last entry of the list, so an empty entry has to be added before
    // each feed. Without it, last() would be called on an empty list. A command that gets no
    // answer keeps its empty entry.
    QObject::connect(&tracker, &QTrackerEmulator::signalOutput,
                     [&answers](const QByteArray &bytes) { answers.last() += bytes; });
    for (const QByteArray &command : commands) {
        answers << QByteArray();
        tracker.feed(command + "\r\n");
    }
    return answers;
}

// The order matters: workerSeeds uses the position in this list as the first byte of a seed, and
// "password-refused" relies on the SUPW command being number 8.
const QByteArrayList kCommands{"$HW?", "$SW?", "AT+STID=?", "AT+SMSD=?", "AT+SMSD=1234,10.0.0.1,21289,BRX",
                               "AT+SRBT=1234,", "AT+STAT=1d00,0,0", "$LD?", "AT+SUPW=1234,4321"};

bool processorSeeds()
{
    bool ok = true;
    int n = 0;
    for (int type : {3, 4, 5}) {
        const QByteArrayList answers = trackerAnswers(type, kCommands);
        const QByteArray all = answers.join();
        // Reads: whole, a byte at a time, 3 and 16 bytes; commands of every kind.
        const uchar cuts[] = {0, 1, 0x08, 0x3C};
        const uchar picks[] = {0x00, 0x1B, 0xE4, 0x55};
        for (int i = 0; i < 4; ++i) {
            QByteArray seed;
            seed += char(cuts[i]);
            // Shifting by the type pairs the read sizes with different picks: type 3 starts at
            // picks[3], type 4 at picks[0] and type 5 at picks[1]. Over the three types this makes
            // twelve seeds.
            seed += char(picks[(i + type) % 4]);
            ok &= writeSeed("fuzz_CCommandProcessor", QStringLiteral("emulator-%1").arg(++n), seed + all);
        }
    }
    const QByteArray header("\x01\xE4", 2);
    // literal() is needed because the text contains a NUL, which would otherwise cut off
    // everything after "$SW:b".
    ok &= writeSeed("fuzz_CCommandProcessor", "junk-and-ends",
                    header + literal("\x01\xFF$HW:a\r\n\r\n\x1F$SW:b\0 +RESP:c\n$ERR:7\r\n$OK"));
    ok &= writeSeed("fuzz_CCommandProcessor", "multi-line",
                    QByteArray("\x05\x24", 2) + "ST:IF,1\r\nST:NV,2\r\n+RESP:STAT,OK\r\n$LD:1,2,3\r\n$OK\r\n$ERR:4\r\n");
    return ok;
}

bool relaySeeds()
{
    bool ok = true;
    const QByteArrayList answers = trackerAnswers(4, kCommands);
    QByteArray session("$CONNECT:OK\r\n$CONNECTED\r\n$SEND:OK\r\n");
    for (const QByteArray &answer : answers) {
        // Turns an answer of several lines into one relay line: "A\r\nB\r\n" splits into "A\r",
        // "B\r" and an empty part, trimming drops the CR, and the result is "$ANSWER;A;B\r\n".
        QByteArrayList lines = answer.split('\n');
        for (QByteArray &line : lines)
            line = line.trimmed();
        lines.removeAll(QByteArray());
        session += "$ANSWER;" + lines.join(';') + "\r\n";
    }
    session += "$DISCONNECTED\r\n";
    // Adding '\0' as a single char puts a real NUL byte in front, where the string literal "\0"
    // would add nothing.
    ok &= writeSeed("fuzz_QTcpExchanger", "session-whole", '\0' + session);
    ok &= writeSeed("fuzz_QTcpExchanger", "session-small-writes", '\x03' + session);
    ok &= writeSeed("fuzz_QTcpExchanger", "semicolons", QByteArray("\x07", 1) + "$ANSWER\r\n$ANSWER;;x\r\n$ANSWER;a;b;c\n");
    return ok;
}

bool workerSeeds()
{
    bool ok = true;
    for (int type : {3, 4, 5}) {
        const QByteArrayList answers = trackerAnswers(type, kCommands);
        for (int kind = 0; kind < answers.size(); ++kind)
            ok &= writeSeed("fuzz_QBrennixWorker", QStringLiteral("type%1-kind%2").arg(type).arg(kind),
                            char(kind) + answers.at(kind));
    }
    // The first byte is 0, the position of "$HW?" in kCommands. QByteArray(1, 0) makes one NUL
    // byte, not an empty array.
    ok &= writeSeed("fuzz_QBrennixWorker", "module-variant", QByteArray(1, 0) + "$HW:Brennix_4_mini,1,QTL2\r\n");
    ok &= writeSeed("fuzz_QBrennixWorker", "password-refused", QByteArray(1, 8) + "+RESP:SUPW,ERROR PERMISION\r\n");
    return ok;
}

bool profileSeeds()
{
    bool ok = true;
    for (int type : {3, 4}) {
        QFile factory(QStringLiteral(":/factory_settings/FactorySettings/BRENNIX_%1.brennix").arg(type));
        // && keeps writeSeed from running when the resource can't be opened, so no empty seed is
        // left behind.
        ok &= factory.open(QIODevice::ReadOnly)
              && writeSeed("fuzz_CProfileFile", QStringLiteral("factory-%1").arg(type), factory.readAll());
    }
    QTemporaryDir dir;
    const QString name = dir.filePath("written.brennix");
    {
        // The inner block destroys the profile before the file is read back, since settings kept
        // by QSettings may reach the disk only then.
        CProfileSettings profile(name);
        const QMap<QString, QString> values = QTrackerEmulator::defaultSettings(4);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            profile.setValue(value.key(), value.value());
        // QSettings gives a leading "@" a special meaning in INI files and escapes it, so this
        // value puts the escaped form into the corpus.
        profile.setValue("S485", "@text");
        profile.setValue("SGDT", QString::fromUtf8("интернет,,"));
    }
    QFile written(name);
    ok &= written.open(QIODevice::ReadOnly) && writeSeed("fuzz_CProfileFile", "written", written.readAll());
    return ok;
}

bool sdBoxSeeds()
{
    bool ok = true;
    for (quint32 word : {0u, 7u, 1000u})
        ok &= writeSeed("fuzz_SDBox", QStringLiteral("payload-%1").arg(word), CSdBoxImage::samplePayload(word));
    ok &= writeSeed("fuzz_SDBox", "payload-long-line", CSdBoxImage::longLinePayload());
    QByteArray image;
    for (quint32 word = 0; word < 6; ++word)
        image += CSdBoxImage::sector(word, CSdBoxImage::samplePayload(word));
    ok &= writeSeed("fuzz_SDBox", "image-six-records", image);
    // A record of another index in the middle: a gap in the output.
    QByteArray gap = image;
    // Replaces the fourth of the six records, which starts at 3 * kSectorSize, with one built for
    // a number far outside the run 0 to 5.
    gap.replace(3 * CSdBoxImage::kSectorSize, CSdBoxImage::kSectorSize,
                CSdBoxImage::sector(0x400003 + 1, CSdBoxImage::samplePayload(9)));
    ok &= writeSeed("fuzz_SDBox", "image-with-gap", gap);
    return ok;
}

// Images as the firmware tests build them: the mark, the rest of the
// header, a body; block sizes the tracker may ask for.
bool firmwareSeeds()
{
    bool ok = true;
    QByteArray image("KDFW");
    // The mark and these 16 bytes make a header of 20, and the loop adds a body of 700. Because 37
    // is odd, any 256 neighbouring body bytes are all different.
    image += QByteArray(16, '\0');
    for (int i = 0; i < 700; ++i)
        image += char((i * 37 + 11) & 0xFF);
    const quint16 sizes[] = {256, 1, 700, 0};
    // The block size goes in front, low byte first: 256 becomes 00 01 and 700 becomes BC 02. The
    // sizes cover a usual block, a single byte, the whole body at once and zero.
    for (quint16 size : sizes)
        ok &= writeSeed("fuzz_CFirmwareImage", QStringLiteral("image-block-%1").arg(size),
                        QByteArray(1, char(size & 0xFF)) + char(size >> 8) + image);
    // The explicit length 2 keeps the leading NUL. This seed stops exactly at the end of the
    // 20-byte header, and the next one is a byte shorter.
    ok &= writeSeed("fuzz_CFirmwareImage", "header-only", QByteArray("\x00\x01", 2) + image.left(20));
    ok &= writeSeed("fuzz_CFirmwareImage", "header-less-a-byte", QByteArray("\x00\x01", 2) + image.left(19));
    ok &= writeSeed("fuzz_CFirmwareImage", "no-mark", QByteArray("\x10\x00", 2) + "KDFX" + image.mid(4));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    // && skips the remaining groups once one has failed, while inside a group &= still tries every
    // seed.
    const bool ok = processorSeeds() && relaySeeds() && workerSeeds() && profileSeeds() && sdBoxSeeds()
                    && firmwareSeeds();
    if (!ok)
        std::fprintf(stderr, "cannot write the seeds below %s\n", argv[1]);
    // Exit code 1 means that a seed could not be written or a source not read, and 2 is kept for a
    // wrong command line.
    return ok ? 0 : 1;
}
