#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QBluetoothStream;

// What the Bluetooth link needs of the system: its first local adapter, the
// devices the system already has records of (read from those records: nothing
// is searched for over the air), a pairing request, and a stream to a
// device's serial-port service. CBlueZPlatform is the system's own; tests put
// in a table of devices and a stream to a local peer.
//
// One instance may serve several links. The adapter, device and pairing calls
// come from the GUI thread; createStream comes from each link's device thread.
class IBluetoothPlatform
{
public:
    struct SKnownDevice
    {
        QString name;
        quint64 address = 0;
        bool paired = false;         // the system remembers it
        bool connected = false;
        bool authenticated = false;
    };

    virtual ~IBluetoothPlatform() = default;

    // Takes hold of the first local adapter; false when there is none. A
    // taken adapter is held until closeAdapter.
    virtual bool openAdapter() = 0;
    virtual void closeAdapter() = 0;
    // The system's records of devices, in its own order.
    virtual QList<SKnownDevice> knownDevices() = 0;
    // Asks the system to pair with device through the open adapter; true when
    // the request went out. Whether the pairing succeeds is not reported.
    virtual bool requestPairing(const SKnownDevice &device) = 0;
    // A new, unconnected stream living in the calling thread and owned by the
    // caller; null, with *error set, when the system cannot make one.
    virtual QBluetoothStream *createStream(int *error) = 0;
};
