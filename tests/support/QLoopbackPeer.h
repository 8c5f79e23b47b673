#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;
class QTrackerEmulator;

// The far end of a link on 127.0.0.1: takes one connection at a time (one
// that comes while another is up is ended at once), keeps
// what arrives, writes what it is given and hangs up on demand. With a
// tracker emulator attached, the emulator answers instead.
class QLoopbackPeer : public QObject
{
    Q_OBJECT

public:
    explicit QLoopbackPeer(QObject *parent = nullptr);
    ~QLoopbackPeer() override;

    bool listen();
    quint16 port() const;

    // Bytes received on every connection, in order.
    QByteArray received;
    int connectionsAccepted() const { return m_accepted; }
    // Connections ended at once because another was up.
    int connectionsRefused() const { return m_refused; }
    // Connections that the other side ended.
    int hangUpsSeen() const { return m_hangUpsSeen; }
    bool isConnected() const;

    void write(const QByteArray &bytes);
    // Ends the current connection from this side.
    void hangUp();
    void attachTracker(QTrackerEmulator *tracker);

private:
    void onNewConnection();

    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_socket;
    QPointer<QTrackerEmulator> m_tracker;
    int m_accepted = 0;
    int m_refused = 0;
    int m_hangUpsSeen = 0;
};
