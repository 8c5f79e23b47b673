// The relay server's lines, through a real TCP connection on 127.0.0.1.
// Input: one byte that chooses how the server cuts its writes, then what the
// server sends.
//
// What must hold: every "$ANSWER" line hands its fields after the first to
// the device side as lines of their own, in order; "$CONNECTED" reports the
// link and asks for the software version; "$DISCONNECTED" after it reports
// the loss; nothing else reaches the device side.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "FuzzSupport.h"
#include "link/QTcpExchanger.h"
#include "link/SDeviceIdentity.h"

namespace {

// Every input ends with these, so that the link is down again and the last
// line is whole when the next input starts.
const QByteArray kClose("\n$DISCONNECTED\n$ANSWER;fuzz-end\n");
const QByteArray kEndLine("fuzz-end\r\n");
const QByteArray kVersionRequest("$SEND:$SW?\r\n");

struct SRelay
{
    QTcpServer server;
    QTcpSocket *peer = nullptr;
    QTcpExchanger *link = nullptr;
    QByteArrayList deviceLines;
    int connected = 0;
    int lost = 0;
};

SRelay *relay = nullptr;

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct SExpected
{
    QByteArrayList deviceLines;
    int connected = 0;
    int lost = 0;
};

SExpected model(const QByteArray &stream)
{
    SExpected e;
    bool linked = false;
    for (const QByteArray &line : frameLines(stream)) {
        if (line.startsWith("$CONNECTED")) {
            ++e.connected;
            linked = true;
        } else if (line.startsWith("$DISCONNECTED")) {
            if (linked)
                ++e.lost;
            linked = false;
        } else if (line.startsWith("$ANSWER")) {
            const QByteArrayList fields = line.mid(7).split(';');
            for (int i = 1; i < fields.size(); ++i)
                e.deviceLines << QString::fromUtf8(fields.at(i)).toUtf8() + "\r\n";
        }
    }
    return e;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzSetUp(argc, argv);
    relay = new SRelay;
    fuzzCheck(relay->server.listen(QHostAddress::LocalHost), "the relay server listens on 127.0.0.1");
    relay->link = new QTcpExchanger(QStringLiteral("127.0.0.1"), relay->server.serverPort(),
                                    SDeviceIdentity::forRelay(123456, QStringLiteral("1234")));
    QObject::connect(relay->link, &QAbstractExchanger::SignalGotRawData,
                     [](const QByteArray &bytes) { relay->deviceLines << bytes; });
    QObject::connect(relay->link, &QAbstractExchanger::SignalConnectionResult, [](bool ok) {
        if (ok)
            ++relay->connected;
    });
    QObject::connect(relay->link, &QAbstractExchanger::SignalDisconnected, [] { ++relay->lost; });
    fuzzCheck(waitFor([] { return relay->server.hasPendingConnections() && relay->link->isConnected(); }, 10000),
              "the relay link connects");
    relay->peer = relay->server.nextPendingConnection();
    // Small writes go out at once instead of waiting for the acknowledgement
    // of the one before.
    relay->peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 16384)
        return 0;
    const int writeSize = data[0] == 0 ? int(size) : data[0] % 32 + 1;
    const QByteArray stream = QByteArray(reinterpret_cast<const char *>(data + 1), int(size - 1)) + kClose;
    const SExpected expected = model(stream);

    relay->deviceLines.clear();
    relay->connected = 0;
    relay->lost = 0;
    relay->peer->readAll();
    for (int at = 0; at < stream.size(); at += writeSize) {
        relay->peer->write(stream.mid(at, writeSize));
        // Separate reads on the tool's side, as far as TCP keeps them apart.
        if (writeSize < 8)
            relay->peer->flush();
    }
    const int ends = int(expected.deviceLines.count(kEndLine));
    fuzzCheck(waitFor([ends] { return relay->deviceLines.count(kEndLine) >= ends; }, 10000),
              "the last line of the input reaches the device side");
    fuzzCheckEqual(relay->deviceLines, expected.deviceLines, "\"$ANSWER\" fields become device lines");
    fuzzCheck(relay->connected == expected.connected, "every \"$CONNECTED\" reports the link");
    fuzzCheck(relay->lost == expected.lost, "\"$DISCONNECTED\" reports the loss of a reported link");

    const QByteArray requests = kVersionRequest.repeated(expected.connected);
    QByteArray written;
    waitFor([&] {
        written += relay->peer->readAll();
        return written.size() >= requests.size();
    }, 5000);
    fuzzCheck(written == requests, "each \"$CONNECTED\" asks for the software version once");
    return 0;
}
