#pragma once

#include <QAbstractSocket>
#include <QMap>

#include "link/QBrennixAbstractExchanger.h"
#include "link/SDeviceIdentity.h"

class CCommandProcessor;
class QTcpSocket;

// The tracker through a relay server: one TCP connection, device bytes
// wrapped in "$SEND:" messages, the tracker's lines unwrapped from "$ANSWER".
class QTcpExchanger : public QBrennixAbstractExchanger
{
    Q_OBJECT

public:
    // Types of the server-level descriptors.
    enum EServerAnswer {
        SERVER_CONNECT = 0,
        SERVER_SEND = 1,
        SERVER_CONNECTED = 2,
        SERVER_DISCONNECTED = 3,
        SERVER_ANSWER = 4,
    };

    static constexpr unsigned kServerTimeoutMs = 5000;
    // The relay adds its own round trip to every device command.
    static constexpr unsigned kRelayExtraMs = 18000;

    QTcpExchanger(const QString &host, quint16 port, const SDeviceIdentity &identity);
    ~QTcpExchanger() override;

    void open() override;
    void close() override;
    void sendRaw(const QByteArray &data) override;
    void sendCommand(const QByteArray &data, const CCommand &cmd) override;

    bool isConnected() const;
    // Tests shorten the relay's extra time-out rather than wait 18 s.
    void setRelayExtraMs(unsigned ms) { relayExtraMs = ms; }
    // Bytes of an unfinished server line held for the next read.
    int bufferedServerBytes() const;
    // Server messages whose reply is still awaited.
    int pendingServerCommands() const;

private slots:
    void slotSocketConnected();
    void slotSocketDisconnected();
    void slotSocketError(QAbstractSocket::SocketError error);
    void slotSocketIncomingData();
    void slotCmdProcessorGotAnswer(const QAnswerBuffer &answer);

private:
    typedef void (QTcpExchanger::*THandler)(const QAnswerBuffer &);

    void connectSignals();
    void connectToServer();
    void writeToServer(const QString &text);
    void sendServerCommand(const QString &text, const CCommand &descriptor);
    void fillAnswerHandlers();
    // One SignalDisconnected per lost relay session.
    void reportLinkLoss();

    void handleConnectAnswer(const QAnswerBuffer &answer);
    void handleSendAnswer(const QAnswerBuffer &answer);
    void handleConnectedAnswer(const QAnswerBuffer &answer);
    void handleDisconnectedAnswer(const QAnswerBuffer &answer);
    void handleRelayAnswer(const QAnswerBuffer &answer);

    QString host;
    int port = 0;
    quint16 hwType = 0;
    quint16 hwSubType = 0;
    int trackerId = 0;
    QString password;
    QTcpSocket *socket = nullptr;
    CCommandProcessor *serverProcessor = nullptr;
    QMap<int, THandler> answerHandlers;
    unsigned relayExtraMs = kRelayExtraMs;
    bool connectRequested = false;   // a connect request went out on this TCP connection
    bool trackerLinked = false;      // "$CONNECTED" was reported on it
    int insideSocketSignal = 0;      // depth of our slots on the socket's signals
};
