/*
 * Runs a QSerialPort and reports its opening, closing and received bytes through signals. The
 * public requests only invoke the matching slots, so callers never touch the port themselves.
 * slotStarted creates the port and the timer and slotStopped destroys them; the other slots rely
 * on running between the two. A periodic presence check closes a port that has vanished through
 * the same slotClose that serves a requested close.
 */
#include "link/QComPortThread.h"

#include <QSerialPort>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include "app/Log.h"
#include "link/InvokeCheck.h"

namespace {

constexpr int kPresenceCheckMs = 1000;

bool isPortDebugOn()
{
    return isDebugLogOn() && !qEnvironmentVariableIsEmpty("QDEBUG_COMPORTTHREAD");
}

} // namespace

QComPortThread::QComPortThread(CSerialPortAccess::TPresence isPresent)
    : presence(std::move(isPresent))
{
    // A queued invocation copies its arguments through the meta-type system, so the type must be
    // registered before the first setSettings.
    qRegisterMetaType<QComPortThread::SSettings>("QComPortThread::SSettings");
}

QComPortThread::~QComPortThread()
{
    // slotStopped must run while this object is still whole.
    if (thread->isRunning())
        stop();
}

void QComPortThread::setSettings(const SSettings &settings)
{
    checkInvoked(QMetaObject::invokeMethod(this, "slotSetSettings", Qt::AutoConnection,
                                           Q_ARG(QComPortThread::SSettings, settings)),
                 "slotSetSettings", "QComPortThread");
}

void QComPortThread::open()
{
    checkInvoked(QMetaObject::invokeMethod(this, "slotOpen", Qt::AutoConnection), "slotOpen", "QComPortThread");
}

void QComPortThread::close()
{
    checkInvoked(QMetaObject::invokeMethod(this, "slotClose", Qt::AutoConnection), "slotClose", "QComPortThread");
}

void QComPortThread::sendData(const QByteArray &data)
{
    checkInvoked(QMetaObject::invokeMethod(this, "slotSendData", Qt::AutoConnection,
                                           Q_ARG(QByteArray, data)),
                 "slotSendData", "QComPortThread");
}

bool QComPortThread::isPortPresent() const
{
    // Without a presence function the port counts as absent, and slotTimeout would close an open
    // port at its next tick.
    return presence && presence(portName);
}

void QComPortThread::slotStarted()
{
    // Created here and not in the constructor, so that the port and the timer belong to the thread
    // whose event loop serves them.
    port = new QSerialPort();
    connect(port, &QSerialPort::readyRead, this, &QComPortThread::slotReadData);
    timer = new QTimer();
    connect(timer, &QTimer::timeout, this, &QComPortThread::slotTimeout);
    timer->start(kPresenceCheckMs);
}

void QComPortThread::slotStopped()
{
    // A timer left behind would outlive its thread and leak.
    delete timer;
    timer = nullptr;
    // Closed directly and not through slotClose, so stopping the thread emits no signalClose.
    if (port && port->isOpen())
        port->close();
    delete port;
    port = nullptr;
}

void QComPortThread::slotSetSettings(QComPortThread::SSettings settings)
{
    portName = settings.portName;
    port->setPortName(settings.portName);
    port->setBaudRate(settings.baudRate, QSerialPort::AllDirections);
    port->setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
    port->setParity(static_cast<QSerialPort::Parity>(settings.parity));
    port->setStopBits(static_cast<QSerialPort::StopBits>(settings.stopBits));
    port->setFlowControl(static_cast<QSerialPort::FlowControl>(settings.flowControl));
}

void QComPortThread::slotOpen()
{
    // A request on an open port leaves it as it is and emits no signalResultOpen.
    if (port->isOpen()) {
        qWarning() << "Port is already open!";
        return;
    }
    const bool ok = port->open(QIODevice::ReadWrite);
    emit signalResultOpen(ok);
    // DTR can be set only once the port is open.
    if (ok)
        port->setDataTerminalReady(true);
    if (isPortDebugOn()) {
        qDebug() << "Port: " << port->portName() << ". BaudRate: "
                 << port->baudRate(QSerialPort::AllDirections) << ". DataBits: " << port->dataBits()
                 << ". Parity: " << port->parity() << ". StopBits: " << port->stopBits()
                 << ". Result open: " << (ok ? "true" : "false");
    }
}

void QComPortThread::slotClose()
{
    // Keeps one closing to one signalClose: a requested close that follows a loss found by
    // slotTimeout ends here.
    if (!port->isOpen())
        return;
    port->close();
    emit signalClose();
}

void QComPortThread::slotSendData(const QByteArray &data)
{
    if (port->isOpen())
        port->write(data);
}

void QComPortThread::slotReadData()
{
    emit signalIncomingData(port->readAll());
}

void QComPortThread::slotTimeout()
{
    // Presence is looked up only for an open port. With a check every 1000 ms, a loss may go
    // unreported for about a second.
    if (!port->isOpen() || isPortPresent())
        return;
    if (isPortDebugOn())
        qDebug() << "Port has been lost. Clost it";
    slotClose();
}
