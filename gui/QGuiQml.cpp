#include "gui/QGuiQml.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QtDebug>

namespace {

const char *const kMainWindowUrl = "qrc:/QML/Gui/Qml/main.qml";

} // namespace

QGuiQml::QGuiQml(IBrennixConfig *config, IMainClass *mainClass, QObject *parent)
    : QObject(parent)
    , config(config)
    , mainClass(mainClass)
{
}

QGuiQml::~QGuiQml()
{
    delete root;
    if (component)
        component->deleteLater();
}

int QGuiQml::init()
{
    qputenv("QT_OPENGL", "software");
    qputenv("QMLSCENE_DEVICE", "softwarecontext");
    QObject::connect(&engine, &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit);

    component = new QQmlComponent(&engine, QUrl(QString::fromLatin1(kMainWindowUrl)));
    if (component->status() == QQmlComponent::Error) {
        qCritical() << "Error QML: " << component->errors();
        return -84;
    }
    root = component->create();
    if (!root) {
        qCritical() << "Error QML: " << component->errors();
        return -84;
    }
    return 0;
}

void QGuiQml::show()
{
    if (root)
        root->setProperty("visible", true);
}
