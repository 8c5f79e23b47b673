#pragma once

#include "link/QBluetoothStream.h"

class QBluetoothSocket;

// The system's stream: an RFCOMM socket of Qt's Bluetooth module, connected
// by the serial-port service's UUID (Qt asks the device which channel).
class QBlueZStream : public QBluetoothStream
{
    Q_OBJECT

public:
    explicit QBlueZStream(QObject *parent = nullptr);

    void connectToDevice(quint64 address) override;
    void abort() override;
    bool isConnected() const override;
    qint64 write(const QByteArray &data) override;
    QByteArray readAll() override;

private:
    QBluetoothSocket *socket = nullptr;
    bool connecting = false;   // errors after the connect are the watchdog's
};
