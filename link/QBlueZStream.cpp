/*
 * Wraps one Bluetooth socket and lets its errors through as connect failures only while the
 * connecting flag, raised by connectToDevice, has not been cleared by an outcome or by abort.
 */
#include "link/QBlueZStream.h"

#include <QBluetoothAddress>
#include <QBluetoothSocket>
#include <QBluetoothUuid>

namespace {

// The Serial Port Profile, 00001101-0000-1000-8000-00805F9B34FB.
const QBluetoothUuid kSerialPortService(QBluetoothUuid::SerialPort);

} // namespace

QBlueZStream::QBlueZStream(QObject *parent)
    : QBluetoothStream(parent)
{
    socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
    connect(socket, &QBluetoothSocket::connected, this, [this] {
        connecting = false;
        emit signalConnected();
    });
    connect(socket, QOverload<QBluetoothSocket::SocketError>::of(&QBluetoothSocket::error), this,
            [this](QBluetoothSocket::SocketError error) {
                if (!connecting)
                    return;
                // Cleared before the emit, so one attempt reports at most one failure even if the
                // socket raises a further error.
                connecting = false;
                emit signalConnectFailed(int(error));
            });
    connect(socket, &QIODevice::readyRead, this, &QBluetoothStream::signalReadyRead);
}

void QBlueZStream::connectToDevice(quint64 address)
{
    connecting = true;
    socket->connectToService(QBluetoothAddress(address), kSerialPortService, QIODevice::ReadWrite);
}

void QBlueZStream::abort()
{
    // Dropped before the socket is aborted: an error raised by the abort itself then finds no
    // connect under way and stays unsignalled.
    connecting = false;
    socket->abort();
}

bool QBlueZStream::isConnected() const
{
    return socket->state() == QBluetoothSocket::ConnectedState;
}

qint64 QBlueZStream::write(const QByteArray &data)
{
    return socket->write(data);
}

QByteArray QBlueZStream::readAll()
{
    return socket->readAll();
}
