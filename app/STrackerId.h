#pragma once

#include <QtGlobal>

// The tracker id from the "+RESP:STID" answer; the two type fields stay 0.
struct STrackerId
{
    quint16 hwType = 0;
    quint16 hwSubType = 0;
    int trackerId = 0;
};
