/*
 * Finds the tracker's serial port by its description and drives it through a QComPortThread.
 * Requests go down as calls on the thread object, and its open and close signals are passed on as
 * this exchanger's own. Received bytes take a separate path, through slotIncomingData into
 * processIncomingData.
 */
#include "link/QComPortExchanger.h"

#include <QSerialPort>

QComPortExchanger::QComPortExchanger(const QStringList &portDescriptions, QObject *parent,
                                     const CSerialPortAccess &access)
    : QBrennixAbstractExchanger(parent)
    , portDescriptions(portDescriptions)
    , listPorts(access.listPorts)
{
    settings.baudRate = QSerialPort::Baud115200;
    settings.dataBits = QSerialPort::Data8;
    settings.parity = QSerialPort::NoParity;
    settings.stopBits = QSerialPort::OneStop;
    settings.flowControl = QSerialPort::NoFlowControl;
    thread = new QComPortThread(access.isPresent);
    thread->start();
    connectThread();
}

QComPortExchanger::~QComPortExchanger()
{
    thread->stop();
    delete thread;
}

void QComPortExchanger::connectThread()
{
    connect(thread, &QComPortThread::signalResultOpen, this,
            &QAbstractExchanger::SignalConnectionResult);
    connect(thread, &QComPortThread::signalClose, this, &QAbstractExchanger::SignalDisconnected);
    connect(thread, &QComPortThread::signalIncomingData, this, &QComPortExchanger::slotIncomingData);
}

void QComPortExchanger::slotIncomingData(const QByteArray &data)
{
    processIncomingData(data);
}

void QComPortExchanger::open()
{
    // Looked up on each open, since a replugged device may come back under another port name.
    // Without a match the name is empty and is still passed on, so the outcome comes from the
    // port's own open.
    settings.portName = findComPort();
    // Must precede the open request: slotOpen uses whatever settings the port was last given.
    thread->setSettings(settings);
    thread->open();
}

void QComPortExchanger::close()
{
    thread->close();
}

void QComPortExchanger::sendRaw(const QByteArray &data)
{
    thread->sendData(data);
}

QString QComPortExchanger::findComPort() const
{
    if (!listPorts)
        return QString();
    const QList<CSerialPortAccess::SPort> ports = listPorts();
    for (const CSerialPortAccess::SPort &port : ports) {
        if (portDescriptions.contains(port.description, Qt::CaseSensitive))
            return port.portName;
    }
    return QString();
}
