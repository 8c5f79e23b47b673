#pragma once

#include <memory>

#include "link/IBluetoothPlatform.h"

class QBluetoothLocalDevice;

// The system's Bluetooth on Linux: BlueZ's adapter and pairing through Qt's
// Bluetooth module, its device records through its object tree on the system
// D-Bus ("org.bluez"), which lists what BlueZ knows without an inquiry.
// Without a running BlueZ there is no adapter.
class CBlueZPlatform : public IBluetoothPlatform
{
public:
    CBlueZPlatform();
    ~CBlueZPlatform() override;

    static std::shared_ptr<IBluetoothPlatform> system();

    bool openAdapter() override;
    void closeAdapter() override;
    QList<SKnownDevice> knownDevices() override;
    bool requestPairing(const SKnownDevice &device) override;
    QBluetoothStream *createStream(int *error) override;

private:
    std::unique_ptr<QBluetoothLocalDevice> adapter;
};
