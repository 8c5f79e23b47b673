#pragma once

#include <QMetaType>
#include <QString>

#include "link/CSerialPortAccess.h"
#include "link/QThreadWorker.h"

class QSerialPort;
class QTimer;

// Drives one serial port inside its own thread. The GUI thread reaches it only
// through the queued invocations below; it answers only through its signals.
class QComPortThread : public QThreadWorker
{
    Q_OBJECT

public:
    struct SSettings
    {
        QString portName;
        int baudRate = 115200;
        int dataBits = 8;        // QSerialPort::DataBits
        int parity = 0;          // QSerialPort::Parity
        int stopBits = 1;        // QSerialPort::StopBits
        int flowControl = 0;     // QSerialPort::FlowControl
    };

    // isPresent is read by the port thread: it is fixed before the thread runs.
    explicit QComPortThread(CSerialPortAccess::TPresence isPresent = CSerialPortAccess::system().isPresent);
    ~QComPortThread() override;

    void setSettings(const SSettings &settings);
    void open();
    void close();
    void sendData(const QByteArray &data);

    bool isPortPresent() const;

signals:
    void signalResultOpen(bool result);
    void signalClose();
    void signalIncomingData(const QByteArray &data);

protected slots:
    void slotStarted() override;
    void slotStopped() override;
    void slotTimeout();
    // Spelled with the registered type name: invokeMethod finds slots by it.
    void slotSetSettings(QComPortThread::SSettings settings);
    void slotOpen();
    void slotClose();
    void slotSendData(const QByteArray &data);
    void slotReadData();

private:
    QSerialPort *port = nullptr;
    QTimer *timer = nullptr;
    QString portName;   // as given: QSerialPort shortens "/dev/..." names
    const CSerialPortAccess::TPresence presence;
};

Q_DECLARE_METATYPE(QComPortThread::SSettings)
