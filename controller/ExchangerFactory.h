#pragma once

#include <memory>

#include "link/CSerialPortAccess.h"

class IBluetoothPlatform;
class QBrennixAbstractExchanger;
struct SDeviceSettings;
struct SServerSettings;

// The link for the work mode of device: the relay server for mode 1,
// Bluetooth for 2, the serial port for 0 and for any unknown mode. Built
// without a parent; the caller owns it. The serial link learns of the ports
// through serialAccess, the Bluetooth link of adapters and devices through
// bluetooth (the system's BlueZ when null).
QBrennixAbstractExchanger *createExchanger(
    const SDeviceSettings &device, const SServerSettings &server,
    const CSerialPortAccess &serialAccess = CSerialPortAccess::system(),
    const std::shared_ptr<IBluetoothPlatform> &bluetooth = nullptr);
