#pragma once

#include <QtGlobal>

// The tracker's model, from the "$HW:" answer. hwType is an EHWVersion value,
// or 0 for a model the tool does not know.
struct SHwVersion
{
    quint16 hwType = 0;
    quint16 hwSubType = 0;   // 1 for the type-4 variant
};
