#pragma once

#include <QString>

// How to reach the tracker: the "DEVICE" group of the application settings.
struct SDeviceSettings
{
    int workMode = 0;   // an EWorkMode value; anything unknown means the serial port
    int deviceId = 0;   // the tracker id
    QString password;   // the device access password
};
