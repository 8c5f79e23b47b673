#pragma once

#include "link/QBluetoothStream.h"
#include "tests/support/CFakeBluetoothPlatform.h"

class QTcpSocket;

// The fake platform's stream. It holds a descriptor of its own for its whole
// life, as a platform socket does, so a stream that is never released shows
// in the process's descriptor count; the link itself is TCP to 127.0.0.1.
class QFakeBluetoothStream : public QBluetoothStream
{
    Q_OBJECT

public:
    QFakeBluetoothStream(CFakeBluetoothPlatform *owner, CFakeBluetoothPlatform::EConnect mode,
                         quint16 peerPort);
    ~QFakeBluetoothStream() override;

    void connectToDevice(quint64 address) override;
    void abort() override;
    bool isConnected() const override;
    qint64 write(const QByteArray &data) override;
    QByteArray readAll() override;

private:
    CFakeBluetoothPlatform *owner;
    CFakeBluetoothPlatform::EConnect mode;
    quint16 peerPort;
    int descriptor = -1;
    QTcpSocket *socket = nullptr;
    bool connecting = false;
};
