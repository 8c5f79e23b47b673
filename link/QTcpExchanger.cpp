#include "link/QTcpExchanger.h"

#include <QPointer>
#include <QTcpSocket>
#include <QtDebug>

#include "app/Log.h"
#include "link/CCommandProcessor.h"

namespace {

const SAnswerPrefix &connectPrefix()
{
    static const SAnswerPrefix prefix{QByteArrayLiteral("$CONNECT:"), ','};
    return prefix;
}

const SAnswerPrefix &sendPrefix()
{
    static const SAnswerPrefix prefix{QByteArrayLiteral("$SEND"), ','};
    return prefix;
}

const SAnswerPrefix kConnectedPrefix{QByteArrayLiteral("$CONNECTED"), ','};
const SAnswerPrefix kDisconnectedPrefix{QByteArrayLiteral("$DISCONNECTED"), ','};
const SAnswerPrefix kAnswerPrefix{QByteArrayLiteral("$ANSWER"), ';'};

// The server's unsolicited lines, tried in this order before the queue.
const QList<CCommand> &unsolicitedServerLines()
{
    static const QList<CCommand> list{
        CCommand(QTcpExchanger::SERVER_CONNECTED, &kConnectedPrefix, false, QTcpExchanger::kServerTimeoutMs),
        CCommand(QTcpExchanger::SERVER_DISCONNECTED, &kDisconnectedPrefix, false,
                 QTcpExchanger::kServerTimeoutMs),
        CCommand(QTcpExchanger::SERVER_ANSWER, &kAnswerPrefix, false, QTcpExchanger::kServerTimeoutMs),
    };
    return list;
}

const QString kVersionRequest = QStringLiteral("$SEND:$SW?\r\n");

} // namespace

QTcpExchanger::QTcpExchanger(const QString &host, quint16 port, const SDeviceIdentity &identity)
    : QBrennixAbstractExchanger(nullptr)
    , host(host)
    , port(port)
    , hwType(identity.hwType)
    , hwSubType(identity.hwSubType)
    , trackerId(identity.trackerId)
    , password(identity.password)
{
    socket = new QTcpSocket(this);
    serverProcessor = new CCommandProcessor(&unsolicitedServerLines(), false, this);
    connectSignals();
    connectToServer();
    fillAnswerHandlers();
}

QTcpExchanger::~QTcpExchanger()
{
    // Closing the socket below must not call back into a half-destroyed
    // exchanger.
    socket->disconnect(this);
    serverProcessor->disconnect(this);
    socket->abort();
    if (insideSocketSignal > 0) {
        // A receiver deleted us from inside one of the socket's own signals:
        // the socket runs on after the emit returns, so deleting it with us
        // would make it write to freed memory.
        socket->setParent(nullptr);
        socket->deleteLater();
    }
}

void QTcpExchanger::connectSignals()
{
    connect(socket, &QTcpSocket::connected, this, &QTcpExchanger::slotSocketConnected);
    connect(socket, &QTcpSocket::disconnected, this, &QTcpExchanger::slotSocketDisconnected);
    connect(socket, SIGNAL(errorOccurred(QAbstractSocket::SocketError)), this,
            SLOT(slotSocketError(QAbstractSocket::SocketError)));
    connect(socket, &QTcpSocket::readyRead, this, &QTcpExchanger::slotSocketIncomingData);
    connect(serverProcessor, &CCommandProcessor::SignalGotAnswer, this,
            &QTcpExchanger::slotCmdProcessorGotAnswer);
}

void QTcpExchanger::connectToServer()
{
    qDebug() << "Connect to server";
    connectRequested = false;
    trackerLinked = false;
    // Half a line left by the old connection would be glued to the first line
    // of the new one, and replies to its messages can no longer come.
    serverProcessor->clearReceiveBuffer();
    serverProcessor->clearCommands();
    socket->connectToHost(host, static_cast<quint16>(port), QIODevice::ReadWrite,
                          QAbstractSocket::AnyIPProtocol);
}

bool QTcpExchanger::isConnected() const
{
    return socket->state() == QAbstractSocket::ConnectedState;
}

int QTcpExchanger::bufferedServerBytes() const
{
    return serverProcessor->bufferedBytes();
}

int QTcpExchanger::pendingServerCommands() const
{
    return serverProcessor->pendingCommands().size();
}

void QTcpExchanger::writeToServer(const QString &text)
{
    if (!isConnected()) {
        qWarning() << "Try to send data while socket is not connected!";
        return;
    }
    socket->write(text.toUtf8());
}

void QTcpExchanger::sendServerCommand(const QString &text, const CCommand &descriptor)
{
    // Both kinds of message may carry the password: only their kind and size
    // are logged.
    if (isDebugLogOn()) {
        const QString prefix = text.left(text.indexOf(QLatin1Char(':')) + 1);
        qDebug() << "Send command to server: " << prefix << text.toUtf8().size();
    }
    writeToServer(text);
    serverProcessor->appendCommand(descriptor);
}

void QTcpExchanger::fillAnswerHandlers()
{
    answerHandlers.insert(SERVER_CONNECT, &QTcpExchanger::handleConnectAnswer);
    answerHandlers.insert(SERVER_SEND, &QTcpExchanger::handleSendAnswer);
    answerHandlers.insert(SERVER_CONNECTED, &QTcpExchanger::handleConnectedAnswer);
    answerHandlers.insert(SERVER_DISCONNECTED, &QTcpExchanger::handleDisconnectedAnswer);
    answerHandlers.insert(SERVER_ANSWER, &QTcpExchanger::handleRelayAnswer);
}

void QTcpExchanger::open()
{
    if (!isConnected()) {
        // A server that was down or went away is tried again here, so the
        // caller's periodic retries find it once it is back.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            connectToServer();
        emit SignalConnectionResult(false);
        return;
    }
    qDebug("Connect to trackerId: %d. HW: %d.%d", trackerId, hwType, hwSubType);
    const QString request = QStringLiteral("$CONNECT:%1,%2,%3,%4\r\n")
                                .arg(static_cast<uint>(trackerId))
                                .arg(hwType)
                                .arg(hwSubType)
                                .arg(password);
    connectRequested = true;
    sendServerCommand(request, CCommand(SERVER_CONNECT, &connectPrefix(), false, kServerTimeoutMs));
}

void QTcpExchanger::close()
{
}

void QTcpExchanger::sendRaw(const QByteArray &data)
{
    const int nul = data.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? data : data.left(nul));
    sendServerCommand(QStringLiteral("$SEND:") + text,
                      CCommand(SERVER_SEND, &sendPrefix(), false, kServerTimeoutMs));
}

void QTcpExchanger::sendCommand(const QByteArray &data, const CCommand &cmd)
{
    CCommand relayed = cmd;
    relayed.timeoutMs += relayExtraMs;
    QBrennixAbstractExchanger::sendCommand(data, relayed);
}

void QTcpExchanger::slotSocketConnected()
{
    qDebug() << "Connected to server";
}

void QTcpExchanger::slotSocketDisconnected()
{
    qDebug() << "Disconnected";
    QPointer<QTcpExchanger> alive(this);
    ++insideSocketSignal;
    reportLinkLoss();
    if (alive)
        --insideSocketSignal;
}

void QTcpExchanger::slotSocketError(QAbstractSocket::SocketError error)
{
    qWarning() << "Got socker error: " << error;
}

void QTcpExchanger::slotSocketIncomingData()
{
    QPointer<QTcpExchanger> alive(this);
    ++insideSocketSignal;
    serverProcessor->SlotIncomingData(socket->readAll());
    if (alive)
        --insideSocketSignal;
}

void QTcpExchanger::slotCmdProcessorGotAnswer(const QAnswerBuffer &answer)
{
    const auto handler = answerHandlers.constFind(answer.type);
    if (handler == answerHandlers.constEnd()) {
        qWarning() << "Unknown cmd: " << answer.type;
        return;
    }
    (this->*handler.value())(answer);
}

void QTcpExchanger::reportLinkLoss()
{
    if (!connectRequested && !trackerLinked)
        return;
    connectRequested = false;
    trackerLinked = false;
    emit SignalDisconnected();
}

void QTcpExchanger::handleConnectAnswer(const QAnswerBuffer &)
{
}

void QTcpExchanger::handleSendAnswer(const QAnswerBuffer &)
{
}

void QTcpExchanger::handleConnectedAnswer(const QAnswerBuffer &)
{
    qInfo() << "Tracker is connected";
    trackerLinked = true;
    QPointer<QTcpExchanger> alive(this);
    emit SignalConnectionResult(true);
    // Whatever the receiver sent in reaction is already on the wire.
    if (alive)
        writeToServer(kVersionRequest);
}

void QTcpExchanger::handleDisconnectedAnswer(const QAnswerBuffer &)
{
    // Only a session the tool was told about can be lost: a refusal while
    // connecting would otherwise make the caller reconnect in a tight loop.
    if (trackerLinked)
        reportLinkLoss();
}

void QTcpExchanger::handleRelayAnswer(const QAnswerBuffer &answer)
{
    QPointer<QTcpExchanger> alive(this);
    const QStringList lines = answer.firstLine().paramsFrom(1);
    for (const QString &line : lines) {
        processIncomingData(QStringLiteral("%1\r\n").arg(line).toUtf8());
        if (!alive)
            return;
    }
}
