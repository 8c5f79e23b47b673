// The program's start-up and shut-down, run for real but quitting as soon as
// the event loop starts. It reports what a test cannot see from outside.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

#include "app/QMainClass.h"

int main(int argc, char *argv[])
{
    QMainClass::setArgs(argc, argv);
    QMainClass *app = QMainClass::instance();

    QTimer::singleShot(0, app, [app] {
        std::printf("settings-file-before-quit=%d\n", int(QFile::exists(app->appSettings().fileName())));
        std::printf("translated=%s\n", QCoreApplication::translate("main", "Состояние").toUtf8().constData());
        const QStringList names = qEnvironmentVariable("PROBE_ENV").split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &name : names) {
            const QByteArray key = name.toLocal8Bit();
            if (qEnvironmentVariableIsSet(key.constData()))
                std::printf("env:%s=%s\n", key.constData(), qgetenv(key.constData()).constData());
            else
                std::printf("env:%s unset\n", key.constData());
        }
        std::fflush(stdout);
        QCoreApplication::quit();
    });

    const int result = app->run();
    delete app;
    return result;
}
