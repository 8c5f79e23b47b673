#pragma once

#include <QString>

#include <memory>

#include "link/QBluetooth.h"
#include "link/QBrennixAbstractExchanger.h"
#include "link/SDeviceIdentity.h"

class IBluetoothPlatform;
class QBluetoothDevice;

// The tracker over Bluetooth: found by its name among the devices the system
// knows, paired first when the system does not remember it, and linked to its
// serial-port service by a QBluetoothDevice in a thread of its own.
class QBTExchanger : public QBrennixAbstractExchanger
{
    Q_OBJECT

public:
    QBTExchanger(const SDeviceIdentity &identity, std::shared_ptr<IBluetoothPlatform> platform);
    // Returns only once the link is down and the device thread has ended.
    ~QBTExchanger() override;

    // The name the tracker with trackerId carries.
    static QString deviceName(int trackerId);

    void open() override;
    // The link stays up: the controller discards this exchanger right after,
    // and the destructor takes the link down.
    void close() override;
    void sendRaw(const QByteArray &data) override;

protected slots:
    void slotOpenResult(bool result);
    void slotDisconnected();
    void slotIncommingData(const QByteArray &data);

private:
    enum ELinkState { LINK_CLOSED, LINK_CONNECTING, LINK_CONNECTED };
    enum EFound { FOUND_NO_RADIO, FOUND_NOTHING, FOUND_DEVICE };

    // Looks for the tracker and pairs it when needed; the search is closed
    // again whatever it found.
    EFound findTracker(const QString &name, QBluetooth::SDeviceInfo &info);

    int trackerId = 0;
    QBluetooth search;
    QBluetoothDevice *device = nullptr;
    ELinkState linkState = LINK_CLOSED;
};
