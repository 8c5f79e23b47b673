#include "controller/QBrennixConfig.h"

#include "app/IGui.h"
#include "app/SDeviceSettings.h"

QBrennixConfig::QBrennixConfig(QObject *parent)
    : QObject(parent)
{
}

QBrennixConfig::~QBrennixConfig() = default;

int QBrennixConfig::init()
{
    return 0;
}

void QBrennixConfig::setGui(IGui *newGui)
{
    gui = newGui;
}

void QBrennixConfig::settingsChanged(const SDeviceSettings &device, const SServerSettings &)
{
    if (gui) {
        gui->setSettings(device);
        gui->setPassword(device.password);
    }
}
