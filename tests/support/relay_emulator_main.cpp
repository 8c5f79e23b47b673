// A relay server with an emulated tracker behind it, on 127.0.0.1, so the
// tool can be tried without a tracker (work mode 1).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "tests/support/QRelayServerEmulator.h"
#include "tests/support/QTrackerEmulator.h"

// Parses the options, builds one emulated tracker and one relay server, joins them by the tracker
// id and then serves until the process is ended. Bad or missing options end it with code 2, a port
// that cannot be opened with code 1; otherwise the event loop's result is returned. The start line
// and the coming and going of clients are written to standard output, errors to standard error.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Relay server on 127.0.0.1 with an emulated Brennix tracker behind it."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port to listen on."),
                                        QStringLiteral("port"), QStringLiteral("20500"));
    const QCommandLineOption idOption(QStringLiteral("id"), QStringLiteral("The tracker id."),
                                      QStringLiteral("id"), QStringLiteral("123456"));
    const QCommandLineOption typeOption(QStringLiteral("type"), QStringLiteral("Hardware type: 3, 4 or 5."),
                                        QStringLiteral("type"), QStringLiteral("4"));
    const QCommandLineOption passwordOption(QStringLiteral("password"),
                                            QStringLiteral("The tracker's password (required)."),
                                            QStringLiteral("password"));
    parser.addOptions({portOption, idOption, typeOption, passwordOption});
    parser.process(app);

    QTextStream out(stdout);
    bool portOk = false;
    bool idOk = false;
    bool typeOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    const int trackerId = parser.value(idOption).toInt(&idOk);
    const int hwType = parser.value(typeOption).toInt(&typeOk);
    // The port is parsed as a uint and checked here, before the cast to quint16 further down;
    // 65536 would otherwise turn into 0. The password has no default, so leaving it out ends the
    // run as well.
    if (!portOk || port > 65535 || !idOk || !typeOk || hwType < 3 || hwType > 5
        || !parser.isSet(passwordOption) || parser.value(passwordOption).isEmpty()) {
        std::fputs("Give --password, and a valid --port, --id and --type (3, 4 or 5); see --help.\n", stderr);
        return 2;
    }

    // The server is handed a plain pointer to the tracker. Declared first, the tracker is
    // destroyed after the server and so outlives it.
    QTrackerEmulator tracker(hwType);
    tracker.trackerId = trackerId;
    tracker.password = parser.value(passwordOption);
    QRelayServerEmulator server;
    server.attachTracker(&tracker, trackerId);
    if (!server.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // Qt::endl flushes, so the line shows at once even when the output goes to a pipe.
    QObject::connect(&server, &QRelayServerEmulator::signalClientConnected, [&out] {
        out << "Tool connected" << Qt::endl;
    });
    QObject::connect(&server, &QRelayServerEmulator::signalClientGone, [&out] {
        out << "Tool disconnected" << Qt::endl;
    });
    out << "Relay server on 127.0.0.1:" << server.port() << ", tracker id " << trackerId
        << ", hardware type " << hwType << ". Ctrl+C ends it." << Qt::endl;
    return app.exec();
}
