#pragma once

#include <QtGlobal>

// The firmware the tracker runs, from the "$SW:" answer. The pages enable
// features by fwVer and compare sPro and swVer with fixed values.
struct SSwVersion
{
    quint32 sPro = 0;
    quint32 swVer = 0;
    quint16 fwVer = 0;
};
