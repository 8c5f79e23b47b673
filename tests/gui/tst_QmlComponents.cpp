// Qt Quick Test runner for the window's components, taken from the
// resources as the program takes them: the QML types of the program are
// registered and the "windows" variants selected, as the bridge does.
#include <QQmlEngine>
#include <QQmlFileSelector>
#include <QtQuickTest>

#include "gui/QGuiQml.h"

class ComponentTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QGuiQml::registerQmlTypes();
        auto *selector = new QQmlFileSelector(engine, engine);
        selector->setExtraSelectors({QStringLiteral("windows")});
    }
};

QUICK_TEST_MAIN_WITH_SETUP(QmlComponents, ComponentTestSetup)
#include "tst_QmlComponents.moc"
