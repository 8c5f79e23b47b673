#pragma once

struct SDeviceSettings;

// The application object as the GUI bridge sees it: the settings page applies
// new device settings through it.
class IMainClass
{
public:
    virtual ~IMainClass() = default;

    virtual void applyDeviceSettings(const SDeviceSettings &settings) = 0;
};
