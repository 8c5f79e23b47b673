/*
 * Hands a command and its descriptor to the inherited sendAndQueue together.
 */
#include "link/QBrennixAbstractExchanger.h"

QBrennixAbstractExchanger::QBrennixAbstractExchanger(QObject *parent)
    : QAbstractExchanger(parent)
{
}

void QBrennixAbstractExchanger::sendCommand(const QByteArray &data, const CCommand &cmd)
{
    sendAndQueue(data, cmd);
}
