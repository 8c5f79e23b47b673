#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

#include "link/IBluetoothPlatform.h"

// The adapter and device search of the Bluetooth link: the first local
// adapter, a walk over the devices the system already knows, and pairing.
// Runs on the GUI thread. What a search holds (the adapter, the device list)
// stays taken until closeSearch, which the owner calls on every way out.
class QBluetooth
{
public:
    struct SDeviceInfo
    {
        QString name;
        quint64 address = 0;
        bool remembered = false;
        bool connected = false;
        bool authenticated = false;
        IBluetoothPlatform::SKnownDevice raw;   // the platform's own record
    };

    // Which records findFirstDevice returns: a record is taken when it falls
    // in any of the flagged kinds.
    enum EFindFlags {
        FIND_AUTHENTICATED = 1,
        FIND_REMEMBERED = 2,
        FIND_UNKNOWN = 4,
        FIND_CONNECTED = 8,
    };

    explicit QBluetooth(std::shared_ptr<IBluetoothPlatform> platform);
    ~QBluetooth();
    QBluetooth(const QBluetooth &) = delete;
    QBluetooth &operator=(const QBluetooth &) = delete;

    bool findFirstRadio();
    // The first record of the kinds in flags; false when there is none.
    bool findFirstDevice(int flags);
    // Moves to the next record; false at the end.
    bool findNextDevice();
    // The record the search stands on; false, out untouched, without one.
    bool getDeviceInfo(SDeviceInfo &out) const;
    bool authenticateDevice(const SDeviceInfo &info);
    // Lets go of the device list and the adapter.
    void closeSearch();

    bool isAdapterOpen() const { return adapterOpen; }
    bool isSearching() const { return searching; }

private:
    std::shared_ptr<IBluetoothPlatform> platform;
    bool adapterOpen = false;
    bool searching = false;
    QList<IBluetoothPlatform::SKnownDevice> found;
    int current = 0;
};

Q_DECLARE_METATYPE(QBluetooth::SDeviceInfo)
