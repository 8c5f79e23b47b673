// Converts an SD-box image through the same code as the controller's convert
// operation and sets it against the physical floor: reading the image once
// front to back and writing as many bytes as the conversion wrote.
//
//   bench_CSdBoxConversion [--make-ring [--long-lines]] [--workers N] [--rounds N] <image> <output>
//
// --make-ring first writes a full, wrapped ring of realistic records to
// <image> (2 GiB, 0x400000 sectors); with --long-lines every record is a
// full payload whose line is about as long as lines get (over 2 KiB), the
// case that tests the memory bound. Run twice or after --make-ring for a
// warm cache; the image is read once before timing anyway. --rounds repeats
// conversion and baseline and reports the best of each.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <vector>

#include <unistd.h>

#include "CHeadlessGui.h"
#include "CSdBoxImage.h"
#include "app/Log.h"
#include "sdbox/CSdBoxConversion.h"

namespace {

constexpr qint64 kBlock = 512 * 1024;

// Peak resident memory in KiB since the last reset, from the kernel.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

bool resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

bool readWhole(const QString &path, qint64 *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    std::vector<char> buffer(kBlock);
    *bytes = 0;
    for (;;) {
        const qint64 got = file.read(buffer.data(), kBlock);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        *bytes += got;
    }
}

bool writeBlocks(QFile &out, const std::vector<char> &buffer, qint64 bytes)
{
    while (bytes > 0) {
        const qint64 piece = qMin(bytes, qint64(buffer.size()));
        if (out.write(buffer.data(), piece) != piece)
            return false;
        bytes -= piece;
    }
    return true;
}

// The floor: the image read sequentially, outputBytes written in blocks.
// imageBytes is what readWhole counted: a block device reports no size.
bool baseline(const QString &image, qint64 imageBytes, const QString &output, qint64 outputBytes)
{
    QFile in(image);
    QFile out(output);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    std::vector<char> buffer(kBlock, 'x');
    qint64 written = 0;
    for (;;) {
        const qint64 got = in.read(buffer.data(), kBlock);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        // As much output per image block as the conversion made on average;
        // long lines make more output than image, so it goes in pieces.
        const qint64 share = qMin(outputBytes - written, qint64(double(outputBytes) * got / imageBytes) + 1);
        if (!writeBlocks(out, buffer, share))
            return false;
        written += share;
    }
    return writeBlocks(out, buffer, outputBytes - written);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    const bool makeRing = args.removeAll(QStringLiteral("--make-ring")) > 0;
    const bool longLines = args.removeAll(QStringLiteral("--long-lines")) > 0;
    int workers = CSdBoxConversion::defaultWorkerCount();
    int rounds = 1;
    const int roundsAt = args.indexOf(QStringLiteral("--rounds"));
    if (roundsAt >= 0 && roundsAt + 1 < args.size()) {
        rounds = qMax(1, args.at(roundsAt + 1).toInt());
        args.erase(args.begin() + roundsAt, args.begin() + roundsAt + 2);
    }
    const int workersAt = args.indexOf(QStringLiteral("--workers"));
    if (workersAt >= 0 && workersAt + 1 < args.size()) {
        workers = args.at(workersAt + 1).toInt();
        args.erase(args.begin() + workersAt, args.begin() + workersAt + 2);
    }
    if (args.size() != 2) {
        out << "usage: bench_CSdBoxConversion [--make-ring [--long-lines]] [--workers N] [--rounds N] <image> <output>\n";
        return 2;
    }
    const QString image = args.at(0);
    const QString output = args.at(1);

    if (makeRing) {
        QElapsedTimer timer;
        timer.start();
        // Wrapped once and well into its second pass.
        const QByteArray longLine = CSdBoxImage::longLinePayload();
        const auto payloadOf = [&](quint32 word) {
            return longLines ? longLine : CSdBoxImage::samplePayload(word);
        };
        if (!CSdBoxImage::writeRing(image, 0x400000u + 0x1A2B3Cu, payloadOf)) {
            out << "cannot write " << image << '\n';
            return 1;
        }
        out << (longLines ? "ring of long lines" : "ring") << " written in " << timer.elapsed() << " ms\n";
    }

    qint64 imageBytes = 0;
    if (!readWhole(image, &imageBytes)) {   // warms the cache
        out << "cannot read " << image << '\n';
        return 1;
    }
    out << "image: " << image << ", " << imageBytes << " bytes; debug output "
        << (isDebugLogOn() ? "ON (slow path)" : "off") << "; workers "
        << workers << '\n';
    out.flush();

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    double bestConversion = 0;
    double bestBaseline = 0;
    qint64 peakKiB = 0;
    bool peakReset = false;
    CHeadlessGui gui;
    CSdBoxConversion conversion(&gui);
    conversion.setWorkerCount(workers);
    for (int round = 1; round <= rounds; ++round) {
        QFile::remove(output);
        // Both timed phases start with no dirty pages of earlier writes,
        // which the kernel would otherwise write back while they run.
        ::sync();
        peakReset = resetPeakResident();
        QElapsedTimer timer;
        timer.start();
        const bool converted = conversion.run(image, output);
        const double conversionSeconds = timer.nsecsElapsed() / 1e9;
        peakKiB = qMax(peakKiB, peakResidentKiB());
        if (!converted) {
            out << "conversion failed\n";
            return 1;
        }

        const QString floorFile = output + QStringLiteral(".baseline");
        ::sync();
        timer.restart();
        if (!baseline(image, imageBytes, floorFile, conversion.bytesWritten())) {
            out << "baseline failed\n";
            return 1;
        }
        const double baselineSeconds = timer.nsecsElapsed() / 1e9;
        QFile::remove(floorFile);

        out << "round " << round << ": baseline " << baselineSeconds << " s, conversion " << conversionSeconds
            << " s, ratio " << conversionSeconds / baselineSeconds << '\n';
        out.flush();
        if (round == 1 || conversionSeconds < bestConversion)
            bestConversion = conversionSeconds;
        if (round == 1 || baselineSeconds < bestBaseline)
            bestBaseline = baselineSeconds;
    }

    out << "lines: " << conversion.linesWritten() << ", skipped positions: " << conversion.positionsSkipped()
        << ", output: " << conversion.bytesWritten() << " bytes\n";
    out << "baseline (read image, write output size)" << (rounds > 1 ? ", best" : "") << ": " << bestBaseline
        << " s\n";
    out << "conversion" << (rounds > 1 ? ", best" : "") << ": " << bestConversion << " s\n";
    out << "ratio conversion/baseline: " << bestConversion / bestBaseline << '\n';
    out << "image throughput: " << imageBytes / 1048576.0 / bestConversion << " MB/s\n";
    out << "peak resident memory" << (peakReset ? " during the conversion: " : " of the process: ")
        << peakKiB / 1024.0 << " MiB\n";
    return 0;
}
