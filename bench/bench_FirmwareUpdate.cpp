// Sends a firmware image through the whole tool (controller, worker, serial
// thread, command processor) over a pseudo-terminal to the tracker emulator,
// which acknowledges every block at once, and sets the rate against the
// floor of the same link: the same blocks written to the pseudo-terminal and
// acknowledged by a bare peer, with no tool in between.
//
//   bench_FirmwareUpdate [--size BYTES] [--block BYTES] [--rounds N]
//
// Blocks go out one at a time, each after the previous "$OK", so the rate
// is set by round trips; the processor's 100 ms tick must not show in it.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include "tests/support/CControllerRig.h"
#include "tests/support/QSocatPty.h"
#include "tests/support/QTrackerEmulator.h"
#include "tests/support/TestWait.h"

namespace {

QByteArray imageBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + 7) & 0xFF);
    bytes.replace(0, 4, "KDFW");
    return bytes;
}

// The floor: blocks of the same size written to the tool's end and
// acknowledged by the peer once the whole block is there. Bytes per second,
// or -1 when the link failed.
double rawRate(int size, int block)
{
    QSocatPty pty;
    if (!pty.start(120))
        return -1;
    QSerialPort tool, peer;
    tool.setPortName(pty.toolPath());
    peer.setPortName(pty.peerPath());
    if (!tool.open(QIODevice::ReadWrite) || !peer.open(QIODevice::ReadWrite))
        return -1;
    const QByteArray bytes = imageBytes(size);
    int sent = 0, pending = 0, acked = 0;
    QByteArray ack;
    // A block is its ten header bytes and its payload; the peer answers
    // each one once it is all there, as the tracker does.
    const int header = 10;
    QObject::connect(&peer, &QSerialPort::readyRead, [&] {
        pending += int(peer.readAll().size());
        while (acked < size && pending >= header + qMin(block, size - acked)) {
            pending -= header + qMin(block, size - acked);
            acked += qMin(block, size - acked);
            peer.write("$OK\r\n");
        }
    });
    auto sendNext = [&] {
        const int length = qMin(block, size - sent);
        tool.write(QByteArray("$LD=0,0,0,") + bytes.mid(sent, length));
        sent += length;
    };
    QObject::connect(&tool, &QSerialPort::readyRead, [&] {
        ack += tool.readAll();
        while (ack.contains("$OK\r\n")) {
            ack.remove(0, ack.indexOf("$OK\r\n") + 5);
            if (sent < size)
                sendNext();
        }
    });
    QElapsedTimer timer;
    timer.start();
    sendNext();
    if (!waitUntil([&] { return acked >= size && sent >= size; }, 600000))
        return -1;
    return size / (timer.nsecsElapsed() / 1e9);
}

// The update through the tool, from the request to the reboot command.
double updateRate(int size, int block, int *faults)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bench.kdbin")));
    const QByteArray bytes = imageBytes(size);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
        return -1;
    file.close();

    CControllerRig rig(4);
    QTrackerEmulator &tracker = *rig.tracker;
    tracker.ldBlockSizeField = QByteArray::number(block, 16);
    // Only the blocks are timed; the reboot's reconnection is not.
    tracker.setLinkLossAfter(QStringLiteral("SRBT"), false);
    if (!rig.useSerial() || !rig.connectAndRead(20000))
        return -1;

    QElapsedTimer timer;
    timer.start();
    rig.config->updateFw(file.fileName());
    if (!waitUntil([&] { return tracker.timesReceived(QStringLiteral("SRBT")) == 1; }, 600000))
        return -1;
    const double seconds = timer.nsecsElapsed() / 1e9;
    *faults = tracker.firmwareFaults + (tracker.firmware == bytes ? 0 : 1);
    return size / seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Image bytes."), QStringLiteral("n"),
                                        QStringLiteral("1048576"));
    const QCommandLineOption blockOption(QStringLiteral("block"), QStringLiteral("Block bytes the tracker asks for."),
                                         QStringLiteral("n"), QStringLiteral("256"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Runs of each; the best counts."),
                                          QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({sizeOption, blockOption, roundsOption});
    parser.addHelpOption();
    parser.process(app);
    const int size = qMax(20, parser.value(sizeOption).toInt());
    const int block = qBound(1, parser.value(blockOption).toInt(), 0xFFFF);
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    // The tool logs every state change; the figures are what matters here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << text << '\n';
    });

    QTextStream out(stdout);
    double bestRaw = 0, bestUpdate = 0;
    for (int round = 0; round < rounds; ++round) {
        const double raw = rawRate(size, block);
        int faults = 0;
        const double update = updateRate(size, block, &faults);
        if (raw < 0 || update < 0) {
            out << "the link failed (socat missing?)\n";
            return 1;
        }
        if (faults) {
            out << "the tracker received a wrong image\n";
            return 1;
        }
        bestRaw = std::max(bestRaw, raw);
        bestUpdate = std::max(bestUpdate, update);
    }
    const int blocks = (size + block - 1) / block;
    out << "image " << size << " bytes in " << blocks << " blocks of " << block << "\n";
    out << "baseline: bare pseudo-terminal, block and acknowledgement: " << qRound(bestRaw) << " bytes/s ("
        << qRound(bestRaw / block) << " blocks/s)\n";
    out << "update through the tool: " << qRound(bestUpdate) << " bytes/s (" << qRound(bestUpdate / block)
        << " blocks/s)\n";
    out << "ratio update/baseline: " << QString::number(bestUpdate / bestRaw, 'f', 2) << "\n";
    return 0;
}
