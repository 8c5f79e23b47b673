#pragma once

#include "app/IMainClass.h"
#include "app/QSetupClass.h"

class IBrennixConfig;
class IGui;

// The application singleton: builds the controller and the window bridge,
// starts the first connection and applies the settings page.
class QMainClass : public QSetupClass, public IMainClass
{
    Q_OBJECT

public:
    static void setArgs(int argc, char **argv);
    static QMainClass *instance();

    ~QMainClass() override;

    int currentPlatform() const override { return platform; }
    void applyDeviceSettings(const SDeviceSettings &settings) override;

    int platform = 0;
    IBrennixConfig *config = nullptr;
    IGui *gui = nullptr;

protected:
    void makeConnections() override;
    int setup() override;
    int start() override;

    void loadTranslation();

private:
    QMainClass(int &argc, char **argv);
};
