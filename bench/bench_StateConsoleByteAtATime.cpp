// What a tracker that streams a long unfinished line costs the GUI thread
// while the console page is shown, against the same bytes while it is not
// (then only the link's own processor frames them), through the whole tool:
// fake link, processor, worker, controller and current state.
//
//   bench_StateConsoleByteAtATime [--rounds N] [--bytes N]
//
// The line (64 KiB by default, as much as the console keeps) goes out in one
// read, in 64-byte reads and one byte per read, then CR LF and an answer the
// tool waits for. A run whose answer is lost, or whose console does not show
// the line whole, exits with status 1. Each way is timed --rounds times
// (default 3) and the best round is reported.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextStream>

#include <cstdio>

#include "controller/IBrennixWorker.h"
#include "tests/support/CControllerRig.h"

namespace {

const QString kShown = QStringLiteral("appendConsoleData ");
const QByteArray kAnswer = QByteArrayLiteral("+RESP:STID,81");

// Feeds line in reads of chunkSize bytes, then a line end and the answer to
// a command sent just before; nanoseconds taken, or -1 when the answer (or,
// with the console shown, the line) did not arrive.
qint64 deliver(CControllerRig &rig, const QByteArray &line, int chunkSize, bool consoleShown)
{
    if (consoleShown)
        rig.config->consoleModeChanged(true);
    QPointer<QFakeExchanger> link = rig.link();
    // The tracker keeps quiet: the answer comes from here, after the line.
    rig.config->worker->sendCommand(QStringLiteral("STID"), QString());
    if (!link || rig.config->worker->commandsInFlight() != 1)
        return -1;
    rig.gui->calls.clear();

    QElapsedTimer clock;
    clock.start();
    for (int at = 0; at < line.size(); at += chunkSize)
        link->deliverNow(line.mid(at, chunkSize));
    link->deliverNow("\r\n" + kAnswer + "\r\n");
    const qint64 ns = clock.nsecsElapsed();

    const QStringList shown = rig.gui->callsStartingWith(kShown);
    if (consoleShown)
        rig.config->consoleModeChanged(false);
    if (rig.config->worker->commandsInFlight() != 0)
        return -1;
    if (consoleShown
        && shown != QStringList({kShown + QString::fromLatin1(line), kShown + QString::fromLatin1(kAnswer)}))
        return -1;
    return ns;
}

QString ms(qint64 ns)
{
    return QString::number(ns / 1e6, 'f', 3).rightJustified(10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int rounds = 3;
    int bytes = StateConsole::kMaxLineBytes;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--bytes") && i + 1 < args.size())
            bytes = qBound(1, args.at(++i).toInt(), int(StateConsole::kMaxLineBytes));
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--bytes N]\n", argv[0]);
            return 2;
        }
    }
    // The tool logs every state change; the figures are what matters here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << text << '\n';
    });

    CControllerRig rig(4);
    if (!rig.connectAndRead()) {
        out << "the emulated tracker was not read\n";
        return 1;
    }
    rig.tracker->setSilentFor(QStringLiteral("STID"));

    // No line end inside, and no junk byte at its front to be skipped.
    const QByteArray line(bytes, 'A');
    const int chunkSizes[] = {bytes, 64, 1};
    const char *names[] = {"one read", "64-byte reads", "one byte per read"};
    // [chunk size][hidden, shown]
    qint64 best[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 3; ++k) {
            for (int shown = 0; shown < 2; ++shown) {
                const qint64 ns = deliver(rig, line, chunkSizes[k], shown == 1);
                if (ns < 0) {
                    out << "answer or console line lost with " << chunkSizes[k] << "-byte reads, console "
                        << (shown ? "shown" : "hidden") << "\n";
                    return 1;
                }
                if (best[k][shown] < 0 || ns < best[k][shown])
                    best[k][shown] = ns;
            }
        }
    }

    out << "unfinished line of " << bytes << " bytes through link, worker and controller, best of " << rounds
        << " rounds (ms)\n";
    out << "                     baseline: console hidden   console shown   ratio shown/hidden\n";
    for (int k = 0; k < 3; ++k) {
        out << QString::fromLatin1(names[k]).leftJustified(20) << ms(best[k][0]) << "                "
            << ms(best[k][1]) << "   "
            << QString::number(double(best[k][1]) / qMax<qint64>(best[k][0], 1), 'f', 1).rightJustified(10)
            << "\n";
    }
    return 0;
}
