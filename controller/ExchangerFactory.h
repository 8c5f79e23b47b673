#pragma once

#include "link/CSerialPortAccess.h"

class QBrennixAbstractExchanger;
struct SDeviceSettings;
struct SServerSettings;

// The link for the work mode of device: the relay server for mode 1, the
// serial port for 0 and for any unknown mode. Built without a parent; the
// caller owns it. Null when the mode's transport is not available. The serial
// link learns of the ports through serialAccess.
QBrennixAbstractExchanger *createExchanger(
    const SDeviceSettings &device, const SServerSettings &server,
    const CSerialPortAccess &serialAccess = CSerialPortAccess::system());
