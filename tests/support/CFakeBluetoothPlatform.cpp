/*
 * Answers as a Bluetooth system from values the test sets beforehand. createStream() copies the
 * current connect mode and port into each new stream, so a later setConnect() affects only streams
 * made after it. Streams write back through record(), which shares one mutex with the mode and
 * port.
 */
#include "tests/support/CFakeBluetoothPlatform.h"

#include "tests/support/QFakeBluetoothStream.h"

std::atomic<int> CFakeBluetoothPlatform::s_liveStreams{0};

void CFakeBluetoothPlatform::setConnect(EConnect mode, quint16 peerPort)
{
    QMutexLocker lock(&m_lock);
    m_mode = mode;
    m_peerPort = peerPort;
}

IBluetoothPlatform::SKnownDevice CFakeBluetoothPlatform::device(const QString &name, quint64 address,
                                                                bool paired)
{
    SKnownDevice record;
    record.name = name;
    record.address = address;
    record.paired = paired;
    record.authenticated = paired;
    return record;
}

QStringList CFakeBluetoothPlatform::events() const
{
    QMutexLocker lock(&m_lock);
    return m_events;
}

void CFakeBluetoothPlatform::record(const QString &event)
{
    QMutexLocker lock(&m_lock);
    m_events << event;
}

bool CFakeBluetoothPlatform::openAdapter()
{
    if (!hasAdapter)
        return false;
    // Counted only on success, so a failed open needs no closeAdapter().
    ++m_adaptersHeld;
    return true;
}

void CFakeBluetoothPlatform::closeAdapter()
{
    --m_adaptersHeld;
}

QList<IBluetoothPlatform::SKnownDevice> CFakeBluetoothPlatform::knownDevices()
{
    return devices;
}

bool CFakeBluetoothPlatform::requestPairing(const SKnownDevice &device)
{
    record(QStringLiteral("pair %1").arg(device.address));
    return true;
}

QBluetoothStream *CFakeBluetoothPlatform::createStream(int *error)
{
    QMutexLocker lock(&m_lock);
    if (m_mode == NO_STREAM) {
        *error = 10024;
        return nullptr;
    }
    *error = 0;
    // The stream keeps a plain pointer to this platform, which must outlive it.
    return new QFakeBluetoothStream(this, m_mode, m_peerPort);
}
