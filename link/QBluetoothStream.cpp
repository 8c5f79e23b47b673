/*
 * Passes the parent to QObject; concrete streams supply the transport.
 */
#include "link/QBluetoothStream.h"

QBluetoothStream::QBluetoothStream(QObject *parent)
    : QObject(parent)
{
}
