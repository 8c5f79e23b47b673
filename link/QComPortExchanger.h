#pragma once

#include <QStringList>

#include "link/CSerialPortAccess.h"
#include "link/QBrennixAbstractExchanger.h"
#include "link/QComPortThread.h"

// The tracker on a USB virtual COM port. The port itself is driven by a
// QComPortThread; this object lives in the GUI thread.
class QComPortExchanger : public QBrennixAbstractExchanger
{
    Q_OBJECT

public:
    QComPortExchanger(const QStringList &portDescriptions, QObject *parent = nullptr,
                      const CSerialPortAccess &access = CSerialPortAccess::system());
    // Returns only once the port is closed and its thread has ended.
    ~QComPortExchanger() override;

    void open() override;
    void close() override;
    void sendRaw(const QByteArray &data) override;

    // The first listed port whose description is exactly one of ours; the
    // order of the ports decides, not the order of the descriptions.
    QString findComPort() const;

protected slots:
    void slotIncomingData(const QByteArray &data);

private:
    void connectThread();

    QComPortThread *thread = nullptr;
    QComPortThread::SSettings settings;
    QStringList portDescriptions;
    CSerialPortAccess::TLister listPorts;
};
