#pragma once

#include <QString>
#include <QtGlobal>

// Who the tool asks for on links that name the tracker (relay server,
// Bluetooth). Carries the device password: never log it.
struct SDeviceIdentity
{
    quint16 hwType = 0;
    quint16 hwSubType = 0;
    int trackerId = 0;
    QString password;

    // The relay server tells models apart by tracker id: ids below 950000
    // (negative ones too) are type 4, the rest type 3.
    static SDeviceIdentity forRelay(int trackerId, const QString &password)
    {
        SDeviceIdentity identity;
        identity.hwType = trackerId < 950000 ? 4 : 3;
        identity.hwSubType = 0;
        identity.trackerId = trackerId;
        identity.password = password;
        return identity;
    }

    // The Bluetooth link finds the tracker by its id alone: no type, no
    // password.
    static SDeviceIdentity forBluetooth(int trackerId)
    {
        SDeviceIdentity identity;
        identity.trackerId = trackerId;
        return identity;
    }
};
