// What a peer that sends a long unfinished line one byte per read costs the
// GUI thread, against the same bytes in one read and in 64-byte reads.
//
//   bench_CCommandProcessorByteAtATime [--rounds N] [--bytes N]
//
// The line is as long as the processor keeps (64 KiB by default) and is
// followed by a valid answer, which must still arrive: a run whose answer is
// lost exits with status 1. Each way of delivery is timed --rounds times
// (default 3) and the best round is reported.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

#include "link/CCommandProcessor.h"

namespace {

const SAnswerPrefix kHw{"$HW:", ','};

// Feeds line in chunks of chunkSize bytes, then a line end and a valid
// answer; returns the time taken, or -1 when the answer did not arrive.
qint64 deliver(const QByteArray &line, int chunkSize)
{
    CCommandProcessor processor;
    QByteArray got;
    QObject::connect(&processor, &CCommandProcessor::SignalGotAnswer,
                     [&got](const QAnswerBuffer &a) { got = a.firstLine().currentLine(); });
    processor.appendCommand(CCommand(0, &kHw, false, 600000, nullptr));

    QElapsedTimer clock;
    clock.start();
    for (int at = 0; at < line.size(); at += chunkSize)
        processor.SlotIncomingData(line.mid(at, chunkSize));
    processor.SlotIncomingData("\r\n$HW:ok\r\n");
    const qint64 ns = clock.nsecsElapsed();
    return got == "$HW:ok" ? ns : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int rounds = 3;
    int bytes = CCommandProcessor::kMaxLineBytes;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--bytes") && i + 1 < args.size())
            bytes = qBound(1, args.at(++i).toInt(), int(CCommandProcessor::kMaxLineBytes));
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--bytes N]\n", argv[0]);
            return 2;
        }
    }

    // No line end inside, and no junk byte at its front to be skipped.
    const QByteArray line(bytes, 'A');
    const int chunkSizes[] = {bytes, 64, 1};
    qint64 best[3] = {-1, -1, -1};
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 3; ++k) {
            const qint64 ns = deliver(line, chunkSizes[k]);
            if (ns < 0) {
                out << "answer lost with " << chunkSizes[k] << "-byte reads\n";
                return 1;
            }
            if (best[k] < 0 || ns < best[k])
                best[k] = ns;
        }
    }

    out << "unfinished line of " << bytes << " bytes, best of " << rounds << " rounds\n";
    out << "baseline, one read:   " << QString::number(best[0] / 1e6, 'f', 3) << " ms\n";
    out << "64-byte reads:        " << QString::number(best[1] / 1e6, 'f', 3) << " ms\n";
    out << "one byte per read:    " << QString::number(best[2] / 1e6, 'f', 3) << " ms\n";
    out << "ratio byte/baseline:  " << QString::number(double(best[2]) / qMax<qint64>(best[0], 1), 'f', 1)
        << "\n";
    return 0;
}
