#pragma once

#include <QtGlobal>

// One state request: the three masks that select a group of state values,
// sent in this order.
struct SStatRequest
{
    quint32 mask1 = 0;
    quint32 mask2 = 0;
    quint32 mask3 = 0;
};
