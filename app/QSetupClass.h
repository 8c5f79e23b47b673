#pragma once

#include <QCommandLineParser>
#include <QObject>

#include "app/QSettingsApp.h"

class QApplication;

// The process's application object: owns Qt's application, the settings and
// the command line, and runs the set-up steps that the concrete class supplies.
class QSetupClass : public QObject
{
    Q_OBJECT

public:
    QSetupClass(int &argc, char **argv);
    ~QSetupClass() override;

    int run();

    // The application object if one exists, without creating it: lets parts
    // that report to it (transport threads) run without one in unit tests.
    static QSetupClass *existingInstance();
    // The EPlatform value the window is built for.
    virtual int currentPlatform() const = 0;

    QSettingsApp &appSettings() { return settings; }

public slots:
    void slotWorkerError(int code);
    void slotQuitApp();

protected:
    virtual void makeConnections() = 0;
    virtual int setup() = 0;
    virtual int start() = 0;

    void printSettings();
    void addEnvOption();
    void parseArguments();

    QApplication *application = nullptr;
    QSettingsApp settings;
    QCommandLineParser parser;

private:
    static QSetupClass *s_instance;
};

// Splits each "NAME=VALUE" of the env option and sets it in the environment.
void applyEnvVariables(const QStringList &values);
