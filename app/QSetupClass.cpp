/*
 * Brings up the parts each run needs and then drives the concrete class. The settings are read as
 * a member, before the constructor body, because the log needs its file name from them. run() goes
 * through setup(), makeConnections() and start() before it enters the event loop. When the loop
 * ends, aboutToQuit writes the settings back.
 */
#include "app/QSetupClass.h"

#include <QApplication>
#include <QtDebug>

#include "app/Log.h"

namespace {

const QString kEnvOption = QStringLiteral("env");

} // namespace

QSetupClass *QSetupClass::s_instance = nullptr;

QSetupClass::QSetupClass(int &argc, char **argv)
    : QObject(nullptr)
    , settings(QStringLiteral("Quorvilen"), QStringLiteral("QuorvilenConfig"))
{
    s_instance = this;
    // QApplication keeps a reference to argc: it must be the caller's, which
    // lives as long as the process.
    application = new QApplication(argc, argv);
    // Sent as the event loop ends, so a run that fails in setup() or start() does not rewrite the
    // settings through this slot.
    connect(application, &QCoreApplication::aboutToQuit, this, &QSetupClass::slotQuitApp);
    // Comes before initLog(), so these lines go to Qt's own message output and not to the log
    // file.
    printSettings();
    initLog(LOG_TO_FILE | LOG_UTC_TIME, settings.logFileName);
    addEnvOption();
    parseArguments();
}

QSetupClass::~QSetupClass()
{
    // Deleted in the body, so the settings and parser members still exist while the QApplication
    // goes down.
    delete application;
    application = nullptr;
    s_instance = nullptr;
}

QSetupClass *QSetupClass::existingInstance()
{
    return s_instance;
}

void QSetupClass::printSettings()
{
    // The password is left out on purpose.
    qDebug() << "Settings are read:"
             << "\n-------------" << "COMMON" << "-------------"
             << "\n  " << "LOG_FILE_NAME" << ":" << settings.logFileName
             << "\n  " << "LANGUAGE" << ":" << settings.language
             << "\n-------------" << "DEVICE" << "-------------"
             << "\n  " << "WORK_MODE" << ":" << settings.device.workMode
             << "\n  " << "DEVICE_ID" << ":" << settings.device.deviceId
             << "\n-------------" << "CONFIG_SERVER" << "-------------"
             << "\n  " << "HOST" << ":" << settings.server.host
             << "\n  " << "PORT" << ":" << settings.server.port;
}

void QSetupClass::addEnvOption()
{
    // The third argument names a value, which makes the option take one, as in "-e QDEBUG=1". It
    // may be given several times.
    parser.addOption(QCommandLineOption({QStringLiteral("e"), kEnvOption},
                                        QStringLiteral("Set env variables"),
                                        QStringLiteral("env_var")));
}

void QSetupClass::parseArguments()
{
    // parse() only reports an error, where process() would end the program. Start-up goes on with
    // the options that were recognised.
    if (!parser.parse(QCoreApplication::arguments()))
        qWarning() << "Error parse arguments: " << parser.errorText();
    if (parser.isSet(kEnvOption))
        applyEnvVariables(parser.values(kEnvOption));
}

void applyEnvVariables(const QStringList &values)
{
    for (const QString &value : values) {
        const QStringList parts = value.split(QLatin1Char('='));
        const QString name = parts.at(0);
        // A bare name is set to "1", so "-e QDEBUG" turns debug lines on. "QDEBUG=0" does so too,
        // since isDebugLogOn() only asks whether the value is empty, while "QDEBUG=" turns them
        // off.
        const QString content = parts.size() > 1 ? parts.at(1) : QStringLiteral("1");
        qputenv(name.toLocal8Bit().constData(), content.toLocal8Bit());
    }
}

int QSetupClass::run()
{
    qInfo() << QStringLiteral("Start %1. Version: %2").arg(QStringLiteral("QuorvilenConfig"),
                                                          QStringLiteral("0.0.5.2"));
    const int setupResult = setup();
    // Only negative results are failures; QMainClass returns 1 for success.
    if (setupResult < 0) {
        qCritical("Error setup application: %d", setupResult);
        return -1;
    }
    makeConnections();
    const int startResult = start();
    if (startResult < 0) {
        qCritical("Error start application: %d", startResult);
        return -1;
    }
    return QApplication::exec();
}

void QSetupClass::slotWorkerError(int code)
{
    // Null when the slot is called directly rather than through a signal.
    const QObject *origin = sender();
    qCritical() << "Error worker: " << (origin ? origin->metaObject()->className() : "")
                << ". Code: " << code;
    // Makes exec() return -1, which run() passes on. The loop still ends normally, so the settings
    // are written.
    QCoreApplication::exit(-1);
}

void QSetupClass::slotQuitApp()
{
    settings.writeSettings();
}
