#pragma once

#include <QByteArrayList>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;
class QTrackerEmulator;

// A relay server on 127.0.0.1. On its own it only records what clients send
// and sends what a test scripts; with a tracker emulator attached it speaks
// the relay protocol: "$CONNECT:" and "$SEND:" are acknowledged, "$CONNECTED"
// follows a request for the attached tracker's id, "$SEND:" bytes go to the
// tracker, the tracker's lines come back in "$ANSWER" and its link loss as
// "$DISCONNECTED".
class QRelayServerEmulator : public QObject
{
    Q_OBJECT

public:
    explicit QRelayServerEmulator(QObject *parent = nullptr);
    ~QRelayServerEmulator() override;

    // Listens on 127.0.0.1 only; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // Stops listening and drops every client; listen again to restart.
    void shutdown();
    // Closes every client connection but keeps listening.
    void dropClients();
    int clientCount() const;

    // Bytes to every connected client, as they are.
    void sendToClients(const QByteArray &bytes);
    // Every byte received from clients since the last take.
    QByteArray takeReceived();
    QByteArray received() const { return m_received; }

    void attachTracker(QTrackerEmulator *tracker, int trackerId);
    // Whether "$CONNECTED" answers a connect request for the tracker's id.
    void setTrackerOnline(bool online) { m_trackerOnline = online; }
    // Every client line, without its line end, in order.
    QByteArrayList lines;

signals:
    void signalClientConnected();
    void signalClientGone();
    void signalReceived();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *client);
    void handleLine(QTcpSocket *client, const QByteArray &line);
    void onTrackerOutput(const QByteArray &bytes);
    void onTrackerLinkLost();

    QTcpServer m_server;
    quint16 m_port = 0;
    QList<QPointer<QTcpSocket>> m_clients;
    QByteArray m_received;
    QMap<QTcpSocket *, QByteArray> m_pending;   // per client, an unfinished line

    QPointer<QTrackerEmulator> m_tracker;
    int m_trackerId = 0;
    bool m_trackerOnline = true;
    QPointer<QTcpSocket> m_linkedClient;   // the client put through to the tracker
};
