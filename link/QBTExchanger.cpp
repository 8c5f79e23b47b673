#include "link/QBTExchanger.h"

#include <QtDebug>

#include "app/Log.h"
#include "link/QBluetoothDevice.h"

QBTExchanger::QBTExchanger(const SDeviceIdentity &identity, std::shared_ptr<IBluetoothPlatform> platform)
    : QBrennixAbstractExchanger(nullptr)
    , trackerId(identity.trackerId)
    , search(platform)
{
    device = new QBluetoothDevice(platform);
    connect(device, &QBluetoothDevice::signalResultOpen, this, &QBTExchanger::slotOpenResult);
    connect(device, &QBluetoothDevice::signalDisconnected, this, &QBTExchanger::slotDisconnected);
    connect(device, &QBluetoothDevice::signalIncommingData, this, &QBTExchanger::slotIncommingData);
}

QBTExchanger::~QBTExchanger()
{
    // Left alive, the link would keep the tracker's one connection busy and
    // the next exchanger's open would fail until this one's link timed out.
    delete device;
}

QString QBTExchanger::deviceName(int trackerId)
{
    // Read as an unsigned 64-bit number, a negative id never puts a minus
    // sign into the name.
    return QStringLiteral("BRENNIX_%1").arg(quint64(qint64(trackerId)));
}

QBTExchanger::EFound QBTExchanger::findTracker(const QString &name, QBluetooth::SDeviceInfo &info)
{
    if (!search.findFirstRadio()) {
        search.closeSearch();
        return FOUND_NO_RADIO;
    }
    // Only records the system already has: no inquiry over the air.
    search.findFirstDevice(QBluetooth::FIND_REMEMBERED | QBluetooth::FIND_UNKNOWN);
    EFound found = FOUND_NOTHING;
    do {
        if (search.getDeviceInfo(info) && info.name == name) {
            if (!info.remembered) {
                qDebug() << "Need to pair";
                // A refused pairing is not reported: the connect fails then.
                search.authenticateDevice(info);
            }
            found = FOUND_DEVICE;
            break;
        }
    } while (search.findNextDevice());
    search.closeSearch();
    return found;
}

void QBTExchanger::open()
{
    // One link at a time: a second connect would stand beside the first.
    if (linkState == LINK_CONNECTED) {
        emit SignalConnectionResult(true);
        return;
    }
    if (linkState == LINK_CONNECTING)
        return;

    const QString name = deviceName(trackerId);
    qDebug() << "Start search device: " << name;
    QBluetooth::SDeviceInfo info;
    switch (findTracker(name, info)) {
    case FOUND_NO_RADIO:
        qCritical() << "Error find first radio!";
        emit SignalConnectionResult(false);
        return;
    case FOUND_NOTHING:
        qDebug() << "Device not found!";
        emit SignalConnectionResult(false);
        return;
    case FOUND_DEVICE:
        break;
    }
    linkState = LINK_CONNECTING;
    device->open(info);
}

void QBTExchanger::close()
{
}

void QBTExchanger::sendRaw(const QByteArray &data)
{
    // Device commands carry the password: the count only.
    qDebug() << "Send data to BT: " << data.size();
    device->sendData(data);
}

void QBTExchanger::slotOpenResult(bool result)
{
    linkState = result ? LINK_CONNECTED : LINK_CLOSED;
    qDebug() << "Open result: " << result;
    emit SignalConnectionResult(result);
}

void QBTExchanger::slotDisconnected()
{
    linkState = LINK_CLOSED;
    qDebug() << "Disconnected";
    emit SignalDisconnected();
}

void QBTExchanger::slotIncommingData(const QByteArray &data)
{
    // Answers carry the tracker's settings, SIM passwords among them.
    if (isDebugLogOn())
        qDebug() << "Incoming data: " << data.size();
    processIncomingData(data);
}
