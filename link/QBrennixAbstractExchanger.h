#pragma once

#include "link/QAbstractExchanger.h"

// The base of the transports: adds sending a command with its descriptor.
class QBrennixAbstractExchanger : public QAbstractExchanger
{
    Q_OBJECT

public:
    explicit QBrennixAbstractExchanger(QObject *parent = nullptr);

    // Sends data and queues a copy of cmd, so that its answer is collected.
    virtual void sendCommand(const QByteArray &data, const CCommand &cmd);
};
