/*
 * Stands between TCP clients and one tracker emulator. Each client's bytes are logged in
 * m_received and cut into lines, and once a tracker is attached the lines are handled as connect
 * or send requests. At most one client is linked at a time: its payloads are fed to the tracker,
 * and the tracker's output and link loss go back to that client alone. A connect request must
 * therefore come before a send can reach the tracker.
 */
#include "tests/support/QRelayServerEmulator.h"

#include <QTcpSocket>

#include "tests/support/QTrackerEmulator.h"

QRelayServerEmulator::QRelayServerEmulator(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &QRelayServerEmulator::onNewConnection);
}

QRelayServerEmulator::~QRelayServerEmulator()
{
    shutdown();
}

bool QRelayServerEmulator::listen(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return false;
    // Kept in a member because a closed QTcpServer reports port 0: after shutdown, port() still
    // gives the number to listen on again.
    m_port = m_server.serverPort();
    return true;
}

void QRelayServerEmulator::shutdown()
{
    m_server.close();
    dropClients();
}

void QRelayServerEmulator::dropClients()
{
    const QList<QPointer<QTcpSocket>> clients = m_clients;
    m_clients.clear();
    m_pending.clear();
    m_linkedClient.clear();
    for (const QPointer<QTcpSocket> &client : clients) {
        if (!client)
            continue;
        // abort emits disconnected; without this cut the handler would run and emit
        // signalClientGone for clients dropped from here.
        client->disconnect(this);
        client->abort();
        client->deleteLater();
    }
}

int QRelayServerEmulator::clientCount() const
{
    int n = 0;
    // Clients that disconnect by themselves stay in m_clients until dropClients, so the socket
    // state decides, not the length of the list.
    for (const QPointer<QTcpSocket> &client : m_clients)
        n += client && client->state() == QAbstractSocket::ConnectedState;
    return n;
}

void QRelayServerEmulator::sendToClients(const QByteArray &bytes)
{
    for (const QPointer<QTcpSocket> &client : qAsConst(m_clients)) {
        if (client) {
            client->write(bytes);
            client->flush();
        }
    }
}

QByteArray QRelayServerEmulator::takeReceived()
{
    const QByteArray bytes = m_received;
    m_received.clear();
    return bytes;
}

void QRelayServerEmulator::attachTracker(QTrackerEmulator *tracker, int trackerId)
{
    m_tracker = tracker;
    m_trackerId = trackerId;
    connect(tracker, &QTrackerEmulator::signalOutput, this, &QRelayServerEmulator::onTrackerOutput);
    connect(tracker, &QTrackerEmulator::signalLinkLost, this, &QRelayServerEmulator::onTrackerLinkLost);
}

void QRelayServerEmulator::onNewConnection()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        // Replies go out in several small writes; without this each waits for
        // the client's delayed acknowledgement of the one before.
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_clients.append(client);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadyRead(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            m_pending.remove(client);
            if (m_linkedClient == client)
                m_linkedClient.clear();
            emit signalClientGone();
        });
        emit signalClientConnected();
    }
}

void QRelayServerEmulator::onReadyRead(QTcpSocket *client)
{
    const QByteArray bytes = client->readAll();
    m_received += bytes;
    QByteArray &pending = m_pending[client];
    pending += bytes;
    int end;
    // TCP keeps no line borders: "$SEND:AT" and then "+STID=?\r\n" make one line, and what follows
    // the last line feed waits in pending for the next read.
    while ((end = pending.indexOf('\n')) >= 0) {
        QByteArray line = pending.left(end);
        pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
        handleLine(client, line);
    }
    emit signalReceived();
}

void QRelayServerEmulator::handleLine(QTcpSocket *client, const QByteArray &line)
{
    if (!m_tracker)
        return;
    if (line.startsWith("$CONNECT:")) {
        client->write("$CONNECT:OK\r\n");
        const QList<QByteArray> fields = line.mid(9).split(',');
        // The id is compared as unsigned, so an id of -1 is matched by 4294967295. A wrong id or
        // an offline tracker still gets the "$CONNECT:OK" above, but no "$CONNECTED".
        const bool forTracker = !fields.isEmpty() && fields.at(0).toLongLong() == static_cast<uint>(m_trackerId);
        if (forTracker && m_trackerOnline) {
            m_linkedClient = client;
            client->write("$CONNECTED\r\n");
        }
        client->flush();
        return;
    }
    if (line.startsWith("$SEND:")) {
        client->write("$SEND:OK\r\n");
        client->flush();
        // The acknowledgement goes to every sender, the payload only on behalf of the linked one.
        // onReadyRead took the line end off; feed needs it back to see a complete line.
        if (m_linkedClient == client)
            m_tracker->feed(line.mid(6) + "\r\n");
    }
}

void QRelayServerEmulator::onTrackerOutput(const QByteArray &bytes)
{
    if (!m_linkedClient)
        return;
    QByteArrayList trackerLines;
    // Several tracker lines become one relay line: "$LD:0\r\n$OK\r\n" leaves as
    // "$ANSWER;$LD:0;$OK". The empty piece after the last line feed is dropped.
    for (QByteArray l : bytes.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            trackerLines << l;
    }
    if (trackerLines.isEmpty())
        return;
    m_linkedClient->write("$ANSWER;" + trackerLines.join(';') + "\r\n");
    m_linkedClient->flush();
}

void QRelayServerEmulator::onTrackerLinkLost()
{
    if (!m_linkedClient)
        return;
    m_linkedClient->write("$DISCONNECTED\r\n");
    m_linkedClient->flush();
    // The client's socket stays open, but it needs a new "$CONNECT:" before its payloads are
    // passed on again.
    m_linkedClient.clear();
}
