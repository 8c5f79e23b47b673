/*
 * Chooses and builds the link that matches the work mode of the device settings. TCP and Bluetooth
 * return from their own cases, while USB and unknown modes leave the switch and share the serial
 * link at the end, so the caller gets a link in every case.
 */
#include "controller/ExchangerFactory.h"

#include <QStringList>
#include <QtDebug>

#include "app/EWorkMode.h"
#include "app/SDeviceSettings.h"
#include "app/SServerSettings.h"
#include "link/CBlueZPlatform.h"
#include "link/QBTExchanger.h"
#include "link/QComPortExchanger.h"
#include "link/QTcpExchanger.h"
#include "link/SDeviceIdentity.h"

QBrennixAbstractExchanger *createExchanger(const SDeviceSettings &device,
                                           const SServerSettings &server,
                                           const CSerialPortAccess &serialAccess,
                                           const std::shared_ptr<IBluetoothPlatform> &bluetooth)
{
    const QStringList portDescriptions{QStringLiteral("STMicroelectronics Virtual COM Port"),
                                       QStringLiteral("USB Serial Device")};
    switch (device.workMode) {
    case WORK_MODE_TCP:
        // A port number has 16 bits, so values up to 65535 pass the mask unchanged.
        return new QTcpExchanger(server.host, quint16(server.port & 0xFFFF),
                                 SDeviceIdentity::forRelay(device.deviceId, device.password));
    case WORK_MODE_BT:
        return new QBTExchanger(SDeviceIdentity::forBluetooth(device.deviceId),
                                bluetooth ? bluetooth : CBlueZPlatform::system());
    case WORK_MODE_USB:
        break;
    default:
        qWarning() << "Unknown WORK_MODE: " << device.workMode;
        break;
    }
    return new QComPortExchanger(portDescriptions, nullptr, serialAccess);
}
