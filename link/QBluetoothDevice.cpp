#include "link/QBluetoothDevice.h"

#include <QThread>
#include <QTimer>
#include <QtDebug>

#include "app/Log.h"
#include "link/InvokeCheck.h"
#include "link/IBluetoothPlatform.h"
#include "link/QBluetoothStream.h"

namespace {

bool isBluetoothDebugOn()
{
    return isDebugLogOn() && !qEnvironmentVariableIsEmpty("QBLUETOOTH");
}

} // namespace

QBluetoothDevice::QBluetoothDevice(std::shared_ptr<IBluetoothPlatform> platform)
    : QObject(nullptr)
    , platform(std::move(platform))
{
    qRegisterMetaType<QBluetooth::SDeviceInfo>("QBluetooth::SDeviceInfo");
    thread = new QThread();
    moveToThread(thread);
    timer = new QTimer();
    timer->setInterval(kWatchdogMs);
    timer->moveToThread(thread);
    connect(timer, &QTimer::timeout, this, &QBluetoothDevice::slotTimeout);
    // finished is emitted inside the thread, after its event loop has ended:
    // the stream and the timer are torn down where they live.
    connect(thread, &QThread::finished, this, &QBluetoothDevice::slotStopped, Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
}

QBluetoothDevice::~QBluetoothDevice()
{
    thread->quit();
    thread->wait();
    delete thread;
}

void QBluetoothDevice::open(const QBluetooth::SDeviceInfo &info)
{
    checkInvoked(QMetaObject::invokeMethod(this, "slotOpen", Qt::AutoConnection,
                                           Q_ARG(QBluetooth::SDeviceInfo, info)),
                 "slotOpen", "QBluetoothDevice");
}

void QBluetoothDevice::sendData(const QByteArray &data)
{
    checkInvoked(QMetaObject::invokeMethod(this, "slotSendData", Qt::AutoConnection,
                                           Q_ARG(QByteArray, data)),
                 "slotSendData", "QBluetoothDevice");
}

void QBluetoothDevice::slotOpen(QBluetooth::SDeviceInfo deviceInfo)
{
    if (isBluetoothDebugOn())
        qDebug() << "Start connect in another thread";
    // The exchanger asks for a link only while it has none: a second stream
    // here would be a second link to a tracker that takes one.
    Q_ASSERT(!stream);
    int error = 0;
    stream = platform->createStream(&error);
    if (!stream) {
        if (isBluetoothDebugOn())
            qDebug() << "Error call socket: " << error;
        emit signalResultOpen(false);
        return;
    }
    connect(stream, &QBluetoothStream::signalConnected, this, &QBluetoothDevice::slotStreamConnected);
    connect(stream, &QBluetoothStream::signalConnectFailed, this, &QBluetoothDevice::slotStreamFailed);
    connect(stream, &QBluetoothStream::signalReadyRead, this, &QBluetoothDevice::slotIncommingData);
    stream->connectToDevice(deviceInfo.address);
}

void QBluetoothDevice::slotStreamConnected()
{
    // A stream that calls itself connected but is not would be reported as a
    // working link and found down only by the watchdog.
    if (!stream->isConnected()) {
        if (isBluetoothDebugOn())
            qDebug() << "Error call connect: " << "the connected stream is not usable";
        releaseStream();
        emit signalResultOpen(false);
        return;
    }
    timer->start();
    emit signalResultOpen(true);
}

void QBluetoothDevice::slotStreamFailed(int error)
{
    if (isBluetoothDebugOn())
        qDebug() << "Error call connect: " << error;
    // Kept, the failed stream would hold its descriptor while the waiting
    // state retries every few seconds for as long as the tracker is off.
    releaseStream();
    emit signalResultOpen(false);
}

void QBluetoothDevice::slotSendData(const QByteArray &data)
{
    // Bytes for a link that is not up are lost; their command times out.
    if (stream && stream->isConnected())
        stream->write(data);
}

void QBluetoothDevice::slotIncommingData()
{
    emit signalIncommingData(stream->readAll());
}

void QBluetoothDevice::slotTimeout()
{
    if (stream && stream->isConnected())
        return;
    if (isBluetoothDebugOn())
        qDebug() << "Not connected";
    // Stopped first: one loss gives one signalDisconnected.
    timer->stop();
    releaseStream();
    emit signalDisconnected();
}

void QBluetoothDevice::releaseStream()
{
    if (!stream)
        return;
    stream->disconnect(this);
    stream->abort();
    // Later: this may run inside one of the stream's own signals.
    stream->deleteLater();
    stream = nullptr;
}

void QBluetoothDevice::slotStopped()
{
    delete timer;
    timer = nullptr;
    if (stream) {
        stream->disconnect(this);
        stream->abort();
        delete stream;
        stream = nullptr;
    }
}
