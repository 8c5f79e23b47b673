#pragma once

#include <QList>

#include "app/IMainClass.h"
#include "app/SDeviceSettings.h"

// The application object as the bridge sees it: keeps what the settings
// panel applied.
class FakeMainClass : public IMainClass
{
public:
    QList<SDeviceSettings> applied;

    void applyDeviceSettings(const SDeviceSettings &settings) override { applied << settings; }
};
