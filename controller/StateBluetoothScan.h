#pragma once

#include "controller/StateBase.h"

// The Bluetooth-scan page's state. Its own handlers are not built yet: every
// event gets the state base's default.
class StateBluetoothScan : public StateBase
{
public:
    explicit StateBluetoothScan(QBrennixConfig *owner);
};
