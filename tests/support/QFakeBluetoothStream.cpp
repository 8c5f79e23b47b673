/*
 * Acts out one connection attempt in the way its mode prescribes. connectToDevice() raises the
 * connecting flag, and whichever outcome comes first lowers it, so an attempt ends with at most
 * one signal. Only the peer mode creates a TCP socket; in the others reads are empty and writes
 * return -1.
 */
#include "tests/support/QFakeBluetoothStream.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

QFakeBluetoothStream::QFakeBluetoothStream(CFakeBluetoothPlatform *owner,
                                           CFakeBluetoothPlatform::EConnect mode, quint16 peerPort)
    : owner(owner)
    , mode(mode)
    , peerPort(peerPort)
{
    // Never connected or used for data. If it cannot be created it stays negative and the
    // destructor skips the close.
    descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ++CFakeBluetoothPlatform::s_liveStreams;
}

QFakeBluetoothStream::~QFakeBluetoothStream()
{
    if (descriptor >= 0)
        ::close(descriptor);
    --CFakeBluetoothPlatform::s_liveStreams;
}

void QFakeBluetoothStream::connectToDevice(quint64 address)
{
    owner->record(QStringLiteral("connect %1").arg(address));
    connecting = true;
    switch (mode) {
    case CFakeBluetoothPlatform::CONNECT_TO_PEER:
        socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::connected, this, [this] {
            connecting = false;
            emit signalConnected();
        });
        // An error after the connection is up, such as the peer closing, is not a failed connect
        // and is dropped here. A refused connection arrives as code 0, Qt's value for it.
        connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (!connecting)
                return;
            connecting = false;
            emit signalConnectFailed(int(error));
        });
        connect(socket, &QIODevice::readyRead, this, &QBluetoothStream::signalReadyRead);
        socket->connectToHost(QHostAddress::LocalHost, peerPort);
        break;
    case CFakeBluetoothPlatform::CONNECT_FAILS:
        // The zero timer delays the failure until connectToDevice() has returned. An abort()
        // before then lowers the flag and silences it.
        QTimer::singleShot(0, this, [this] {
            if (!connecting)
                return;
            connecting = false;
            emit signalConnectFailed(CFakeBluetoothPlatform::kFailError);
        });
        break;
    case CFakeBluetoothPlatform::CONNECT_UNUSABLE:
        QTimer::singleShot(0, this, [this] {
            if (!connecting)
                return;
            // No socket exists in this mode, so isConnected() is false even as the signal goes
            // out.
            connecting = false;
            emit signalConnected();
        });
        break;
    case CFakeBluetoothPlatform::CONNECT_HANGS:
    case CFakeBluetoothPlatform::NO_STREAM:
        break;
    }
}

void QFakeBluetoothStream::abort()
{
    owner->record(QStringLiteral("abort"));
    // Lowered before the socket is aborted, so the abort cannot be reported as a failed connect.
    connecting = false;
    if (socket)
        socket->abort();
}

bool QFakeBluetoothStream::isConnected() const
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

qint64 QFakeBluetoothStream::write(const QByteArray &data)
{
    return socket ? socket->write(data) : -1;
}

QByteArray QFakeBluetoothStream::readAll()
{
    return socket ? socket->readAll() : QByteArray();
}
