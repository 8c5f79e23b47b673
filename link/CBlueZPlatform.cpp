#include "link/CBlueZPlatform.h"

#include <QBluetoothAddress>
#include <QBluetoothLocalDevice>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QtDebug>

#include "link/QBlueZStream.h"

namespace {

const QString kBlueZService = QStringLiteral("org.bluez");
const QString kDeviceInterface = QStringLiteral("org.bluez.Device1");
// The device list is read on the GUI thread: a BlueZ that hangs must not
// freeze the window for D-Bus's default 25 s.
constexpr int kListTimeoutMs = 3000;

// One object of the tree: its path and its interfaces with their properties.
// Read by hand to keep BlueZ's own order, which a QMap would sort away.
void readObject(const QDBusArgument &tree, QList<IBluetoothPlatform::SKnownDevice> &devices)
{
    tree.beginMapEntry();
    QDBusObjectPath path;
    tree >> path;
    tree.beginMap();
    while (!tree.atEnd()) {
        QString interface;
        QVariantMap properties;
        tree.beginMapEntry();
        tree >> interface >> properties;
        tree.endMapEntry();
        if (interface != kDeviceInterface)
            continue;
        IBluetoothPlatform::SKnownDevice device;
        device.name = properties.value(QStringLiteral("Name")).toString();
        device.address = QBluetoothAddress(properties.value(QStringLiteral("Address")).toString()).toUInt64();
        device.paired = properties.value(QStringLiteral("Paired")).toBool();
        // BlueZ keeps a link key only for a device it paired with: that is
        // what makes it authenticated.
        device.authenticated = device.paired;
        device.connected = properties.value(QStringLiteral("Connected")).toBool();
        devices.append(device);
    }
    tree.endMap();
    tree.endMapEntry();
}

} // namespace

CBlueZPlatform::CBlueZPlatform() = default;

CBlueZPlatform::~CBlueZPlatform() = default;

std::shared_ptr<IBluetoothPlatform> CBlueZPlatform::system()
{
    return std::make_shared<CBlueZPlatform>();
}

bool CBlueZPlatform::openAdapter()
{
    adapter.reset(new QBluetoothLocalDevice);
    if (adapter->isValid())
        return true;
    adapter.reset();
    return false;
}

void CBlueZPlatform::closeAdapter()
{
    adapter.reset();
}

QList<IBluetoothPlatform::SKnownDevice> CBlueZPlatform::knownDevices()
{
    QList<SKnownDevice> devices;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kBlueZService, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
        QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, kListTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qWarning() << "Cannot read the Bluetooth devices:" << reply.errorMessage();
        return devices;
    }
    const QVariant first = reply.arguments().constFirst();
    if (first.userType() != qMetaTypeId<QDBusArgument>() || reply.signature() != QLatin1String("a{oa{sa{sv}}}")) {
        qWarning() << "Cannot read the Bluetooth devices: an answer of type" << reply.signature();
        return devices;
    }
    const QDBusArgument tree = first.value<QDBusArgument>();
    tree.beginMap();
    while (!tree.atEnd())
        readObject(tree, devices);
    tree.endMap();
    return devices;
}

bool CBlueZPlatform::requestPairing(const SKnownDevice &device)
{
    if (!adapter)
        return false;
    adapter->requestPairing(QBluetoothAddress(device.address), QBluetoothLocalDevice::Paired);
    return true;
}

QBluetoothStream *CBlueZPlatform::createStream(int *error)
{
    *error = 0;
    return new QBlueZStream;
}
