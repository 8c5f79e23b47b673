#pragma once

#include <QString>

// The relay server: the "CONFIG_SERVER" group of the application settings.
struct SServerSettings
{
    QString host;
    int port = 0;   // the relay transport takes the low 16 bits
};
