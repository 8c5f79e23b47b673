/*
 * Walks a snapshot of the platform's known devices and keeps the adapter's open state beside it.
 * findFirstDevice copies the matching records into found, and findNextDevice moves current through
 * them. getDeviceInfo reads the record at current, keeping the platform's own copy in raw, which
 * authenticateDevice later hands back for pairing.
 */
#include "link/QBluetooth.h"

QBluetooth::QBluetooth(std::shared_ptr<IBluetoothPlatform> platform)
    : platform(std::move(platform))
{
    qRegisterMetaType<QBluetooth::SDeviceInfo>("QBluetooth::SDeviceInfo");
}

QBluetooth::~QBluetooth()
{
    closeSearch();
}

bool QBluetooth::findFirstRadio()
{
    // A repeated call gives back the adapter already held before taking it again.
    if (adapterOpen)
        platform->closeAdapter();
    adapterOpen = platform->openAdapter();
    return adapterOpen;
}

bool QBluetooth::findFirstDevice(int flags)
{
    found.clear();
    current = 0;
    const QList<IBluetoothPlatform::SKnownDevice> known = platform->knownDevices();
    for (const IBluetoothPlatform::SKnownDevice &device : known) {
        // With flags 5 (authenticated or unknown), a paired but unauthenticated device is left out
        // even when it is connected.
        const bool taken = ((flags & FIND_AUTHENTICATED) && device.authenticated)
                           || ((flags & FIND_REMEMBERED) && device.paired)
                           || ((flags & FIND_UNKNOWN) && !device.paired)
                           || ((flags & FIND_CONNECTED) && device.connected);
        if (taken)
            found.append(device);
    }
    searching = !found.isEmpty();
    return searching;
}

bool QBluetooth::findNextDevice()
{
    // With three records current stops at 2, so after a false the search still stands on the last
    // one.
    if (!searching || current + 1 >= found.size())
        return false;
    ++current;
    return true;
}

bool QBluetooth::getDeviceInfo(SDeviceInfo &out) const
{
    if (!searching)
        return false;
    const IBluetoothPlatform::SKnownDevice &record = found.at(current);
    out.name = record.name;
    out.address = record.address;
    out.remembered = record.paired;
    out.connected = record.connected;
    out.authenticated = record.authenticated;
    out.raw = record;
    return true;
}

bool QBluetooth::authenticateDevice(const SDeviceInfo &info)
{
    return adapterOpen && platform->requestPairing(info.raw);
}

void QBluetooth::closeSearch()
{
    found.clear();
    current = 0;
    searching = false;
    // The flag keeps a second closeSearch, such as the destructor's, from closing the adapter
    // twice.
    if (adapterOpen)
        platform->closeAdapter();
    adapterOpen = false;
}
