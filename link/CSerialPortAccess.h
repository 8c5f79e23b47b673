#pragma once

#include <QList>
#include <QString>

#include <functional>

// How the serial transport learns which ports exist and whether its open port
// is still there. The system's answer comes from QSerialPortInfo; tests put
// in their own lists, and pseudo-terminals, which QSerialPortInfo never
// lists, are found by path.
class CSerialPortAccess
{
public:
    struct SPort
    {
        QString portName;
        QString description;
    };
    typedef std::function<QList<SPort>()> TLister;
    typedef std::function<bool(const QString &portName)> TPresence;

    static CSerialPortAccess system();

    TLister listPorts;
    TPresence isPresent;
};
