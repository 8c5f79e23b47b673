#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

#include "link/QBluetooth.h"

class IBluetoothPlatform;
class QBluetoothStream;
class QThread;
class QTimer;

// The Bluetooth link's stream, in a thread of its own. The GUI thread reaches
// it only through open and sendData (queued invocations); it answers only
// through its signals.
class QBluetoothDevice : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWatchdogMs = 100;

    // The thread starts at once.
    explicit QBluetoothDevice(std::shared_ptr<IBluetoothPlatform> platform);
    // Cancels a connect under way, drops the link and joins the thread before
    // it returns; nothing waits for the air.
    ~QBluetoothDevice() override;

    void open(const QBluetooth::SDeviceInfo &info);
    void sendData(const QByteArray &data);

signals:
    void signalResultOpen(bool result);
    void signalDisconnected();
    void signalIncommingData(const QByteArray &data);

protected slots:
    // Spelled with the registered type name: invokeMethod finds slots by it.
    void slotOpen(QBluetooth::SDeviceInfo deviceInfo);
    void slotSendData(const QByteArray &data);
    void slotTimeout();
    void slotIncommingData();

private slots:
    void slotStreamConnected();
    void slotStreamFailed(int error);
    void slotStopped();

private:
    void releaseStream();

    std::shared_ptr<IBluetoothPlatform> platform;
    QThread *thread = nullptr;
    QBluetoothStream *stream = nullptr;   // only while a link is up or being made
    QTimer *timer = nullptr;
};
