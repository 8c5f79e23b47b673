/*
 * Creates the one application object and joins the controller to the window. QSetupClass::run()
 * calls setup(), makeConnections() and start() in that order, and a negative result from setup()
 * or start() ends the run. The arguments must be set before instance() is first called, since that
 * call constructs the object from them.
 */
#include "app/QMainClass.h"

#include <QApplication>
#include <QTranslator>
#include <QtDebug>

#include <memory>

#include "app/EPlatform.h"
#include "app/IBrennixConfig.h"
#include "app/IGui.h"
#include "controller/QBrennixConfig.h"
#include "gui/QGuiQml.h"

namespace {

// Qt keeps a reference to the count, so both live as long as the process.
int g_argc = 0;
char **g_argv = nullptr;
QMainClass *g_instance = nullptr;
std::unique_ptr<QTranslator> g_translator;   // ends with the process

} // namespace

void QMainClass::setArgs(int argc, char **argv)
{
    g_argc = argc;
    g_argv = argv;
}

QMainClass *QMainClass::instance()
{
    if (!g_instance)
        g_instance = new QMainClass(g_argc, g_argv);
    return g_instance;
}

QMainClass::QMainClass(int &argc, char **argv)
    : QSetupClass(argc, argv)
{
}

QMainClass::~QMainClass()
{
    // The controller was given the window, so it goes first. Both go before the base destructor
    // deletes the QApplication.
    delete config;
    config = nullptr;
    delete gui;
    gui = nullptr;
    // Keeps instance() from handing out a deleted object.
    if (g_instance == this)
        g_instance = nullptr;
}

void QMainClass::makeConnections()
{
    qDebug() << "Make signal slots";
}

int QMainClass::setup()
{
    qInfo() << "Run under Win32 platform";
    platform = PLATFORM_WIN;
    auto *controller = new QBrennixConfig(this);
    // The window needs the controller in its constructor, so the controller is made first and
    // learns of the window through setGui().
    config = controller;
    gui = new QGuiQml(config, this, EPlatform(platform), this);
    config->setGui(gui);
    // Before gui->init(), so the translator is in place when the window is loaded.
    loadTranslation();
    if (gui->init() != 0)
        return -108;
    if (config->init() != 0)
        return -112;
    return 1;
}

int QMainClass::start()
{
    gui->show();
    config->settingsChanged(settings.device, settings.server);
    return 1;
}

void QMainClass::applyDeviceSettings(const SDeviceSettings &device)
{
    // The controller reconnects with the new settings before they are stored.
    config->settingsChanged(device, settings.server);
    // Copied field by field: a new member of SDeviceSettings has to be added here to be kept.
    settings.device.workMode = device.workMode;
    settings.device.deviceId = device.deviceId;
    settings.device.password = device.password;
    settings.writeSettings();
}

void QMainClass::loadTranslation()
{
    qDebug() << "Current language: " << settings.language;
    if (!g_translator)
        g_translator = std::make_unique<QTranslator>();
    // The language is part of the resource name: "Russian" loads BrennixConfigRussian.qm.
    g_translator->load(QStringLiteral(":/i18n/i18n/BrennixConfig%1.qm").arg(settings.language));
    QCoreApplication::installTranslator(g_translator.get());
}
