#pragma once

#include <QByteArray>
#include <QObject>

// One stream to a device's serial-port service, as the platform gives it:
// connected asynchronously, so no thread ever waits on the air, and abortable
// at any moment.
class QBluetoothStream : public QObject
{
    Q_OBJECT

public:
    explicit QBluetoothStream(QObject *parent = nullptr);

    // Starts the connect. It ends in exactly one signalConnected or
    // signalConnectFailed, unless abort comes first.
    virtual void connectToDevice(quint64 address) = 0;
    // Cancels a connect under way or drops the link at once; nothing is
    // signalled after it.
    virtual void abort() = 0;
    virtual bool isConnected() const = 0;
    virtual qint64 write(const QByteArray &data) = 0;
    virtual QByteArray readAll() = 0;

signals:
    void signalConnected();
    void signalConnectFailed(int error);
    void signalReadyRead();
};
