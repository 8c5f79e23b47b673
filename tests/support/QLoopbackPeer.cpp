/*
 * Accepts TCP connections on the loopback address, keeps one at a time as the current socket, and
 * stores the bytes it reads before passing them to an attached tracker emulator. The emulator's
 * output and link-loss signals come back through write and hangUp, which do nothing while there is
 * no socket. Reading, accepting and counting all hang on socket signals, so an event loop must
 * run.
 */
#include "tests/support/QLoopbackPeer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "tests/support/QTrackerEmulator.h"

QLoopbackPeer::QLoopbackPeer(QObject *parent)
    : QObject(parent)
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &QLoopbackPeer::onNewConnection);
}

QLoopbackPeer::~QLoopbackPeer() = default;

bool QLoopbackPeer::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 QLoopbackPeer::port() const
{
    return m_server->serverPort();
}

bool QLoopbackPeer::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void QLoopbackPeer::write(const QByteArray &bytes)
{
    if (m_socket) {
        m_socket->write(bytes);
        m_socket->flush();
    }
}

void QLoopbackPeer::hangUp()
{
    if (!m_socket)
        return;
    // Marked before the disconnect, since disconnected may be emitted during that call; its
    // handler reads the mark to keep this ending out of m_hangUpsSeen.
    m_socket->setProperty("endedHere", true);
    m_socket->disconnectFromHost();
}

void QLoopbackPeer::attachTracker(QTrackerEmulator *tracker)
{
    m_tracker = tracker;
    connect(tracker, &QTrackerEmulator::signalOutput, this, &QLoopbackPeer::write);
    connect(tracker, &QTrackerEmulator::signalLinkLost, this, &QLoopbackPeer::hangUp);
}

void QLoopbackPeer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // A tracker takes one link: a second one is ended at once.
        if (isConnected()) {
            ++m_refused;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_accepted;
        // An ended socket can still be set here until its deferred delete has run.
        if (m_socket)
            m_socket->deleteLater();
        m_socket = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray bytes = socket->readAll();
            received += bytes;
            if (m_tracker)
                m_tracker->feed(bytes);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (!socket->property("endedHere").toBool())
                ++m_hangUpsSeen;
            socket->deleteLater();
        });
    }
}
