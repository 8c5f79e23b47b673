#include "controller/StateBluetoothScan.h"

StateBluetoothScan::StateBluetoothScan(QBrennixConfig *owner)
    : StateBase(owner, QStringLiteral("STATE_BLUETOOTH_SCAN"))
{
}
