// Qt Quick Test runner for the device pages, each loaded from the program's
// resources on a stand-in window (pages/PageRunner.qml). Like the bridge, it
// registers the program's QML types and selects the "windows" variants; it
// also lets a test switch the interface language, as the program does at
// start-up from its settings.
#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFileSelector>
#include <QTranslator>
#include <QtQuickTest>

#include "gui/QGuiQml.h"

// Installs the program's translation by language name ("English"), or none
// for the Russian texts the pages are written in.
class CTranslationSwitch : public QObject
{
    Q_OBJECT

public:
    explicit CTranslationSwitch(QQmlEngine *engine) : QObject(engine), m_engine(engine) {}

    Q_INVOKABLE bool load(const QString &language)
    {
        QCoreApplication::removeTranslator(&m_translator);
        if (language.isEmpty()) {
            m_engine->retranslate();
            return true;
        }
        if (!m_translator.load(QStringLiteral(":/i18n/i18n/BrennixConfig%1.qm").arg(language)))
            return false;
        QCoreApplication::installTranslator(&m_translator);
        m_engine->retranslate();
        return true;
    }

private:
    QQmlEngine *m_engine;
    QTranslator m_translator;
};

class PageTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QGuiQml::registerQmlTypes();
        auto *selector = new QQmlFileSelector(engine, engine);
        selector->setExtraSelectors({QStringLiteral("windows")});
        engine->rootContext()->setContextProperty(QStringLiteral("translations"),
                                                  new CTranslationSwitch(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(QmlPages, PageTestSetup)
#include "tst_QmlPages.moc"
