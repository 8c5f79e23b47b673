/*
 * Answers from the system's serial ports; both callbacks ask QSerialPortInfo again on each call,
 * so a port unplugged in the meantime is no longer found.
 */
#include "link/CSerialPortAccess.h"

#include <QSerialPortInfo>

CSerialPortAccess CSerialPortAccess::system()
{
    CSerialPortAccess access;
    access.listPorts = [] {
        QList<SPort> ports;
        const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &info : infos)
            ports.append({info.portName(), info.description()});
        return ports;
    };
    access.isPresent = [](const QString &portName) { return !QSerialPortInfo(portName).isNull(); };
    return access;
}
