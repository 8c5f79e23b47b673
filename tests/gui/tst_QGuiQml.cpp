/*
 * Drives the program's real main window through the QGuiQml bridge, with fakes on the controller
 * side, and checks both directions of traffic. Calls on the bridge must show up in window
 * properties, items and the stub pages' recorded calls, while signals, clicks and edits in the
 * window must show up as texts in config.calls or as settings in mainClass.applied. init() builds
 * a new bridge for each test row and cleanup() drops it, but the fakes live through the whole run,
 * so tests clear their records before the step they measure. Model pages are replaced through a
 * URL interceptor, which has to be in place before a model is connected.
 */
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include "FakeBrennixConfig.h"
#include "MainWindowLookup.h"
#include "FakeMainClass.h"
#include "app/EPlatform.h"
#include "app/SHwVersion.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"
#include "gui/CFileSaveDialog.h"
#include "gui/QGuiQml.h"

namespace {

// Compared with the path part of a qrc URL, so it has no scheme. The closing slash matters:
// cutting off this prefix must leave a bare file name such as "PageSim.qml".
const QString kDevicePath = QStringLiteral("/QML/Gui/Qml/Device/");

// Every page file that the models' contents load.
const QStringList kModelPages{"PageConnetion", "PageSim", "PageTrack", "PagePeriph", "PageOWScan",
                              "PageBLScan", "PageAlarm", "PageMessages", "PageRoaming", "PageWorkMode",
                              "PageService", "PageState", "PageConsole"};

// The pages that have a stand-in among the test's resources.
const QStringList kStubbedPages{"PageSim", "PageConsole", "PageState", "PageBLScan", "PageOWScan"};

// Serves the model pages from the test's own resources, whatever pages the
// program has: the stand-ins that write down what the bridge calls them with,
// an empty page for the others, and no file at all for the pages named
// missing. The contents, their page places and the lookup stay the program's.
class StubPages : public QQmlAbstractUrlInterceptor
{
public:
    // Page names without ".qml". A test fills this before connectModel(), because the interceptor
    // is asked while the pages load, and cleanup() empties it again.
    QStringList missing;

    // The QML engine asks this for the URLs it is about to load and then loads whatever is
    // returned. Returning the URL untouched leaves the program's own file in use, which is how the
    // menus and contents stay real.
    QUrl intercept(const QUrl &url, DataType type) override
    {
        // Images, scripts and qmldir files pass through unchanged, as do QML files outside the
        // device folder.
        if (type != QmlFile || url.scheme() != QLatin1String("qrc") || !url.path().startsWith(kDevicePath))
            return url;
        // For "/QML/Gui/Qml/Device/PageSim.qml" this gives "PageSim.qml", and the next line gives
        // "PageSim". A file in a subfolder keeps the folder in its name, so it is not found in
        // kModelPages and passes through unchanged.
        const QString fileName = url.path().mid(kDevicePath.size());
        const QString page = fileName.chopped(4);
        if (!fileName.endsWith(QLatin1String(".qml")) || !kModelPages.contains(page))
            return url;
        // Tested before the stubbed pages, so a page that has a stub, such as PageSim, can be made
        // missing too.
        if (missing.contains(page))
            return QUrl(QStringLiteral("qrc:/TestPages/Missing/") + fileName);
        if (kStubbedPages.contains(page))
            return QUrl(QStringLiteral("qrc:/TestPages/") + fileName);
        // The eight model pages without a stub share this one file. Their places in the contents
        // are still filled, so page order and count can be checked.
        return QUrl(QStringLiteral("qrc:/TestPages/EmptyPage.qml"));
    }
};

// Collects the warnings logged while it lives.
class WarningCollector
{
public:
    // The Qt message handler is one setting for the whole process, so the earlier one is kept here
    // and put back by the destructor. Collectors that overlap must therefore end in reverse order,
    // which scoping them to a block ensures.
    WarningCollector() { previous = qInstallMessageHandler(&WarningCollector::handle); }
    ~WarningCollector() { qInstallMessageHandler(previous); }

    // A message handler is a plain function without a user pointer, so the list has to be static.
    // It outlives the collector and keeps old texts: clear it before the step to be measured.
    static QStringList &warnings()
    {
        static QStringList list;
        return list;
    }

private:
    // Records warnings and anything more severe, and drops debug and info texts. Nothing is passed
    // on to the previous handler, so QTest::ignoreMessage() expectations cannot be met while a
    // collector is alive.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings() << text;
    }

    // The handler that was active before. During a test run this is normally the one of Qt Test,
    // which the tests after this one need back.
    QtMessageHandler previous;
};

// Wraps a value under its own type name, without converting it. The result holds bare pointers
// into the QVariant, so that variant must live until the invocation is over; a temporary inside
// the same full expression does. An invalid variant becomes an empty argument, which
// invokeMethod() takes as the end of the argument list.
QGenericArgument argumentOf(const QVariant &value)
{
    return value.isValid() ? QGenericArgument(value.typeName(), value.constData()) : QGenericArgument();
}

} // namespace

// The fixture and its tests. A failing QVERIFY or QCOMPARE inside one of the helpers returns from
// that helper alone: the test is marked as failed, but its body carries on with the next
// statement.
class tst_QGuiQml : public QObject
{
    Q_OBJECT

private:
    // Stands on the controller side of the bridge. Its calls list holds one text per call, in
    // order, such as "setPassword(12345)"; callsBut() gives the list without the calls of one
    // name.
    FakeBrennixConfig config;
    // Receives the settings confirmed in the settings panel; applied gets one entry per
    // confirmation.
    FakeMainClass mainClass;
    // Holds pointers to the two fakes above, so it must not outlive them. It is null between
    // cleanup() and the next init().
    std::unique_ptr<QGuiQml> gui;
    // Set by the English test alone. It has to stay alive while it is installed in the
    // application.
    std::unique_ptr<QTranslator> translator;
    // The engine keeps just a pointer to the interceptor, so this object is shared by the whole
    // run and each bridge is dropped in cleanup() before it could go away.
    StubPages stubPages;

    // Looked up anew on each use and not cached, because a test may replace the bridge, and with
    // it the window, half-way.
    QQuickWindow *window() const
    {
        return findMainWindow();
    }

    // Searches the whole object tree below the window by objectName and type. The result is null
    // when there is no window, no such name, or an object of another type. Dialogs are not Quick
    // items, so they need named<QObject>(); with the default type they would not be found.
    template<typename T = QQuickItem>
    T *named(const QString &name) const
    {
        return window() ? window()->findChild<T *>(name) : nullptr;
    }

    // Calls a QML function: its parameters and its result are QVariants.
    QVariant call(QObject *target, const char *function, const QVariantList &args = {})
    {
        QVariant result;
        bool ok = false;
        // invokeMethod() matches a function by its number of arguments as well, so each count
        // needs its own call. Two arguments are the limit: the last branch passes the first two
        // and ignores further ones.
        if (args.isEmpty())
            ok = QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result));
        else if (args.size() == 1)
            ok = QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args.at(0)));
        else
            ok = QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args.at(0)),
                                           Q_ARG(QVariant, args.at(1)));
        // A failed call does not fail the test by itself. It leaves a warning in the log and the
        // caller gets an invalid QVariant, which converts to false, 0 or an empty string.
        if (!ok)
            qWarning() << "call failed:" << function;
        return result;
    }

    // A window signal is emitted with its declared argument types; any other
    // name is one of the window's functions.
    void emitSignal(const QByteArray &name, const QVariantList &args)
    {
        // The prefix alone decides the route: "setPageConsole" is called as a function with
        // QVariant parameters, while "signalUpdateFw" goes on to the typed invocation below.
        if (!name.startsWith("signal")) {
            call(window(), name.constData(), args);
            return;
        }
        // value() yields an invalid QVariant past the end of the list, so a signal without
        // parameters is invoked without any. The types given must be the ones the signal declares,
        // for instance a QString and not a string literal, or no match is found.
        QVERIFY(QMetaObject::invokeMethod(window(), name.constData(), argumentOf(args.value(0)),
                                          argumentOf(args.value(1))));
    }

    void click(QQuickItem *item)
    {
        QVERIFY(item);
        // isVisible() is also false when a parent item is hidden. Without this check the click
        // would land on whatever is shown at that spot, or on nothing, and the test would fail
        // later with a less clear message.
        QVERIFY(item->isVisible());
        // Mouse events are sent to the window, so the item's centre is converted to scene
        // coordinates. An item of 100 by 32 at scene position (10, 20) is clicked at (60, 36).
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Reads the titles from the model of the loaded menu, not from its drawn rows, so the window
    // need not be shown. The list is empty when no menu is loaded.
    QStringList menuTitles() const
    {
        QStringList titles;
        auto *loader = named<QQuickItem>(QStringLiteral("menuLoader"));
        QQuickItem *menu = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        if (!menu)
            return titles;
        const QVariantList model = menu->property("model").toList();
        for (const QVariant &entry : model)
            titles << entry.toMap().value(QStringLiteral("name")).toString();
        return titles;
    }

    // Lists the page places among the direct children of the loaded contents, in their child
    // order, which the tests compare too. A place counts even if its page could not be loaded.
    QStringList pageLoaders() const
    {
        QStringList pages;
        auto *loader = named<QQuickItem>(QStringLiteral("contentLoader"));
        QQuickItem *content = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        if (!content)
            return pages;
        for (QQuickItem *child : content->childItems()) {
            // The prefix has 11 characters, so "pageLoader_PageSim" is listed as "PageSim".
            if (child->objectName().startsWith(QLatin1String("pageLoader_")))
                pages << child->objectName().mid(11);
        }
        return pages;
    }

    // Brings the window into the state of a connected tracker of the given type; the sub type
    // keeps its default. Setting the version loads that model's menu and pages, and callers look
    // for the pages straight afterwards without running the event loop, so loading has to be
    // synchronous.
    void connectModel(int type)
    {
        SHwVersion hw;
        hw.hwType = quint16(type);
        gui->setConnectionState(true);
        gui->setHwVersion(hw);
        QCOMPARE(window()->property("hwVer").toInt(), type);
    }

    // What a stand-in page was called with, one JSON text per call.
    QStringList pageCalls(const QString &page) const
    {
        QObject *object = named<QObject>(page);
        // The marker text keeps an absent page apart from a page that was not called: a test that
        // expects an empty list fails if the page is not there at all.
        return object ? object->property("calls").toStringList() : QStringList{QStringLiteral("(no page)")};
    }

    // Every operation the bridge addresses to a fixed page by name, in turn.
    void callFixedPages()
    {
        // This sequence leaves one record on the console page and two each on the state, Bluetooth
        // and 1-Wire pages. The fixedPages tests rely on these counts and on the order, so a call
        // added here changes their expected values.
        gui->appendConsoleData(QStringLiteral("STID=951234\r\nOK"));
        // The key selects the page's function: "IF" arrives there as a call of statIF with the
        // whole list as its single argument.
        gui->setStateValues(QStringLiteral("IF"), {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("12.5")});
        gui->setStateValues(QStringLiteral("GPS"), {QStringLiteral("55.75,37.61")});
        gui->appendBluetoothDevice(QStringLiteral("C4:7F:51:0A:12:34"), QStringLiteral("-67"),
                                   QStringLiteral("3.05"));
        gui->clearBluetoothDevices();
        gui->appendOWDevice(QStringLiteral("28FF1A2B3C4D5E6F"));
        gui->clearOWDevices();
    }

    // Also called in the middle of a test, when the window has to be built again under a
    // translator. A failure here during init() makes Qt Test skip the test function for that row.
    void startGui()
    {
        config.calls.clear();
        mainClass.applied.clear();
        gui = std::make_unique<QGuiQml>(&config, &mainClass);
        QCOMPARE(gui->init(), 0);
        // Checked first because the next step asks this window for its engine.
        QVERIFY(window());
        // Pages are loaded only when a model is connected, after this.
        qmlEngine(window())->setUrlInterceptor(&stubPages);
    }

private slots:
    // Qt Test runs this before each test row, not once per test function, so rows of a data table
    // do not see each other's window.
    void init() { startGui(); }

    // Runs after each row, also after a failed one, so what is undone here cannot leak into the
    // next test.
    void cleanup()
    {
        // The bridge goes first, while the interceptor and the translator that its window uses
        // still exist.
        gui.reset();
        stubPages.missing.clear();
        if (translator) {
            // The other tests compare the Russian texts, which a translator left installed would
            // change.
            QCoreApplication::removeTranslator(translator.get());
            translator.reset();
        }
    }

    void rootIsAnInvisibleWindowUntilShown()
    {
        QQuickWindow *root = window();
        QCOMPARE(root->objectName(), QStringLiteral("mainWindow"));
        QVERIFY(!root->isVisible());
        QCOMPARE(root->size(), QSize(680, 720));
        QVERIFY(root->flags().testFlag(Qt::FramelessWindowHint));
        gui->show();
        // Showing a window is asynchronous. This runs the event loop until the window system has
        // exposed it or the wait times out; tests that click have to wait like this as well.
        QVERIFY(QTest::qWaitForWindowExposed(root));
        QVERIFY(root->isVisible());
        QVERIFY(named(QStringLiteral("titleBar")));
        QVERIFY(named(QStringLiteral("passwordTracker")));
    }

    void contextPropertiesAreSet()
    {
        QQmlContext *context = qmlEngine(window())->rootContext();
        // startGui() names no platform, so this is the value the bridge uses by default.
        QCOMPARE(context->contextProperty(QStringLiteral("PLATFORM")).toInt(), 0);
        QCOMPARE(context->contextProperty(QStringLiteral("CONFIG_COMPANY")).toString(), QStringLiteral("quorvilen"));

        // The platform is the one the bridge is built with.
        gui = std::make_unique<QGuiQml>(&config, &mainClass, PLATFORM_ANDROID);
        // The assignment above has already destroyed the first bridge when this runs. The new
        // engine has no interceptor, since startGui() is bypassed, which is fine as long as no
        // model is connected in this test.
        QCOMPARE(gui->init(), 0);
        QCOMPARE(qmlEngine(window())->rootContext()->contextProperty(QStringLiteral("PLATFORM")).toInt(),
                 int(PLATFORM_ANDROID));
    }

    // The function column holds a window function or a signal name, as emitSignal() tells them
    // apart. The expected column is the complete list of controller calls, so an extra call fails
    // the row too. acceptVisible says whether the apply button and the profile link remain on
    // screen afterwards.
    void windowSignalsReachController_data()
    {
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("acceptVisible");

        QTest::addRow("console page shown") << QByteArray("setPageConsole") << QVariantList{true}
                                            << QStringList{"consoleModeChanged(true)"} << false;
        QTest::addRow("console page hidden") << QByteArray("setPageConsole") << QVariantList{false}
                                             << QStringList{"consoleModeChanged(false)"} << true;
        QTest::addRow("state page shown") << QByteArray("setPageState") << QVariantList{true}
                                          << QStringList{"stateModeChanged(true)"} << false;
        QTest::addRow("bluetooth page shown") << QByteArray("setPageBluetoothScan") << QVariantList{true}
                                              << QStringList{"bluetoothScanModeChanged(true)"} << false;
        // Unlike the console, state and Bluetooth pages, the 1-Wire page leaves the apply button
        // and the profile link visible.
        QTest::addRow("1-wire mode keeps apply") << QByteArray("setPageOWScan") << QVariantList{true}
                                                 << QStringList{"owScanModeChanged(true)"} << true;
        QTest::addRow("console line") << QByteArray("sendRawCommand") << QVariantList{QStringLiteral("AT+STID=?")}
                                      << QStringList{"sendRawCommand(AT+STID=?)"} << true;
        QTest::addRow("accept") << QByteArray("signalAcceptSettings") << QVariantList{}
                                << QStringList{"acceptSettings()"} << true;
        // An empty QString is still a valid QVariant, so it is passed as a second argument and the
        // controller gets "FRST" with an empty parameter. Leaving it out would look for a signal
        // with one parameter.
        QTest::addRow("exec") << QByteArray("signalExecCommand")
                              << QVariantList{QStringLiteral("FRST"), QString()} << QStringList{"execCommand(FRST,)"}
                              << true;
        QTest::addRow("firmware") << QByteArray("signalUpdateFw") << QVariantList{QStringLiteral("/tmp/fw.kdbin")}
                                  << QStringList{"updateFw(/tmp/fw.kdbin)"} << true;
        QTest::addRow("save profile") << QByteArray("signalSaveProfile") << QVariantList{QStringLiteral("/tmp/a.brennix")}
                                      << QStringList{"saveProfile(/tmp/a.brennix)"} << true;
        QTest::addRow("load profile") << QByteArray("signalLoadProfile")
                                      << QVariantList{QStringLiteral(":/factory_settings/FactorySettings/BRENNIX_3.brennix")}
                                      << QStringList{"loadProfile(:/factory_settings/FactorySettings/BRENNIX_3.brennix)"}
                                      << true;
        QTest::addRow("password edited") << QByteArray("signalPasswordChanged") << QVariantList{}
                                         << QStringList{"passwordChanged()"} << true;
        // Signal names are looked up as text at run time, so they must match the window's
        // declaration letter for letter; the compiler does not check them.
        QTest::addRow("password set") << QByteArray("signalSetPassowrd") << QVariantList{QStringLiteral("12345")}
                                      << QStringList{"setPassword(12345)"} << true;
        QTest::addRow("1-wire rescan") << QByteArray("signalRescanOwBus") << QVariantList{}
                                       << QStringList{"rescanOwBus()"} << true;
    }

    void windowSignalsReachController()
    {
        QFETCH(QByteArray, function);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, expected);
        QFETCH(bool, acceptVisible);

        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // Building and showing the window may already have caused controller calls, and the
        // comparison below is with the complete list.
        config.calls.clear();
        emitSignal(function, args);
        QCOMPARE(config.calls, expected);
        QCOMPARE(window()->property("acceptedButtonActive").toBool(), acceptVisible);
        QCOMPARE(named(QStringLiteral("acceptButton"))->isVisible(), acceptVisible);
        QCOMPARE(named(QStringLiteral("saveProfileLink"))->isVisible(), acceptVisible);
    }

    void applyButtonSendsAccept()
    {
        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        config.calls.clear();
        // Goes through a real mouse event, so it also covers the button's wiring and position,
        // which the "accept" row skips by invoking the signal directly.
        click(named(QStringLiteral("acceptButton")));
        QCOMPARE(config.calls, QStringList{"acceptSettings()"});
    }

    void sdBoxConversionAsksForTheOutputFile()
    {
        // No tracker is needed: the area with the dialogs is hidden meanwhile.
        gui->setConnectionState(false);
        config.calls.clear();
        emitSignal("signalLoadSDBox", {QStringLiteral("/data/LOG.BB1")});
        // Choosing the source file must not start the conversion: the controller is called once,
        // with both paths, after the output file is accepted.
        QVERIFY(config.calls.isEmpty());

        auto *saveWln = named<CFileSaveDialog>(QStringLiteral("saveWlnFile"));
        QVERIFY(saveWln);
        QVERIFY(saveWln->isShown());
        QFileDialog *dialog = saveWln->fallbackDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить WLN файл"));

        // The space and the "#" check that the name survives as a plain path. Read as an unencoded
        // URL, everything from the "#" on would be taken for a fragment and lost.
        const QString out = QDir::temp().filePath(QStringLiteral("out #1.wln"));
        dialog->selectFile(out);
        // accept() is protected in QFileDialog, so it is invoked by name; the slot is virtual, so
        // the file dialog's own version runs, as when the user confirms.
        QMetaObject::invokeMethod(dialog, "accept");
        QCOMPARE(config.calls, QStringList{QStringLiteral("convertSdBox(/data/LOG.BB1,%1)").arg(out)});
    }

    void commandValuesReachPageAndComeBack_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");

        QTest::addRow("all fields") << 3 << QStringList{"srv.example", "21289", "EGTS"} << "srv.example,21289,EGTS";
        // The number field stops at 99999, so 123456 comes back as 99999 and not cut to its first
        // digits.
        QTest::addRow("number above range") << 3 << QStringList{"a", "123456", "BRX"} << "a,99999,BRX";
        // A short answer must not stop the page half-way, nor pick option 0.
        QTest::addRow("missing fields") << 3 << QStringList{"a"} << "a,0,";
        // An option text that the page does not know is handed back as it came, so a value set by
        // other means is not replaced by one of the page's options.
        QTest::addRow("unknown option") << 3 << QStringList{"a", "5", "XYZ"} << "a,5,XYZ";
        QTest::addRow("type 4") << 4 << QStringList{"b", "7", "BRX"} << "b,7,BRX";
        QTest::addRow("type 5") << 5 << QStringList{"c", "8", "EGTS"} << "c,8,EGTS";
    }

    void commandValuesReachPageAndComeBack()
    {
        QFETCH(int, type);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);

        connectModel(type);
        gui->setTargetCommands({{QStringLiteral("SMSD"), QStringLiteral("pageSim")}});
        // Connecting the model and loading its pages may report values already; what counts is
        // what follows from setCommandValues().
        config.calls.clear();
        gui->setCommandValues(QStringLiteral("SMSD"), values);

        // The stub page writes each call down as compact JSON, so the expectation is built the
        // same way: the values {"a"} give ["setSMSD",["a"]].
        const QByteArray list = QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact);
        QCOMPARE(pageCalls(QStringLiteral("pageSim")),
                 QStringList{QStringLiteral("[\"setSMSD\",%1]").arg(QString::fromUtf8(list))});
        const QStringList calls = config.callsBut(QStringLiteral("passwordChanged"));
        QVERIFY(!calls.isEmpty());
        // The page may report more than once while its fields are being filled, with some of them
        // still old. Each report must concern SMSD, but the last one alone has to carry the
        // complete set of values.
        for (const QString &callText : calls)
            QVERIFY2(callText.startsWith(QLatin1String("commandParamsChanged(SMSD,")), qPrintable(callText));
        QCOMPARE(calls.last(), QStringLiteral("commandParamsChanged(SMSD,%1)").arg(expected));
    }

    void editOnPageReachesController()
    {
        connectModel(3);
        gui->setTargetCommands({{QStringLiteral("SMSD"), QStringLiteral("pageSim")}});
        config.calls.clear();
        QObject *page = named<QObject>(QStringLiteral("pageSim"));
        QVERIFY(page);
        QObject *field = page->findChild<QObject *>(QStringLiteral("SMSD"));
        QVERIFY(field);
        // Setting the property fires the same change handler as typing does. One edited field
        // sends the whole command: the other two go along with the page's starting values, 0 and
        // BRX.
        field->setProperty("text", QStringLiteral("typed.example"));
        QCOMPARE(config.callsBut(QStringLiteral("passwordChanged")),
                 QStringList{QStringLiteral("commandParamsChanged(SMSD,typed.example,0,BRX)")});
    }

    // An empty page column means that the command is left out of the table. The two rows with a
    // page name cover the other case: the table has an entry, but the connected model has no such
    // page.
    void commandWithoutPageOnlyWarns_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("page");

        QTest::addRow("not in the table") << 3 << "SGDT" << "";
        // Type 5 has no peripheral page, yet its table sends commands there.
        QTest::addRow("page not in the window") << 5 << "S485" << "pagePeriph";
        QTest::addRow("page of another model") << 5 << "TSID" << "pageOwScan";
        QTest::addRow("control without objectName") << 3 << "" << "";
    }

    void commandWithoutPageOnlyWarns()
    {
        QFETCH(int, type);
        QFETCH(QString, command);
        QFETCH(QString, page);

        connectModel(type);
        // SMSD is entered in each row, so the table is filled and a page that could wrongly
        // receive the values exists; its call list is checked at the end.
        TCommandPageMap table{{QStringLiteral("SMSD"), QStringLiteral("pageSim")}};
        if (!page.isEmpty())
            table.insert(command, page);
        gui->setTargetCommands(table);
        config.calls.clear();

        // The text must match to the character. QDebug puts a space between its items and quotes
        // around a QString, hence the two spaces, and an empty command appears as a pair of
        // quotes.
        const QByteArray warning = "Cannot find page for command:  \"" + command.toUtf8() + "\"";
        // One expectation covers one message, and the test fails if that message does not come. It
        // is therefore set twice: for values on their way to the page and for values coming from
        // it.
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
        gui->setCommandValues(command, {QStringLiteral("1")});
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
        call(window(), "commandParamsChanged", {command});
        QVERIFY(config.calls.isEmpty());
        QCOMPARE(pageCalls(QStringLiteral("pageSim")), QStringList());
    }

    // The mode, id and password columns are what is entered in the panel; the expected columns are
    // what must reach the main class.
    void settingsPanelAppliesThroughMainClass_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expectedId");
        QTest::addColumn<QString>("expectedPassword");

        QTest::addRow("relay") << 1 << "951234" << "4321" << 951234 << "4321";
        QTest::addRow("bluetooth") << 2 << "12" << "" << 12 << "";
        // An id that is not a number as a whole becomes 0; the leading 12 is not used.
        QTest::addRow("id not a number") << 0 << "12ab" << "7777" << 0 << "7777";
        // 99999999999 does not fit in 32 bits, so it becomes 0 as well and is neither wrapped nor
        // cut.
        QTest::addRow("id too large") << 1 << "99999999999" << "1" << 0 << "1";
        // The panel's answer is one text with commas between the fields. Here it is "0,5,12,34",
        // and the third field, "12", is taken as the password.
        QTest::addRow("password with comma") << 0 << "5" << "12,34" << 5 << "12";
    }

    void settingsPanelAppliesThroughMainClass()
    {
        QFETCH(int, mode);
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(int, expectedId);
        QFETCH(QString, expectedPassword);

        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        SDeviceSettings stored;
        stored.workMode = mode;
        stored.deviceId = 1;
        // The stored values differ from the ones entered later, so the checks show whether the
        // panel gives back the old or the new ones.
        stored.password = QStringLiteral("0000");
        gui->setSettings(stored);
        QCOMPARE(window()->property("workMode").toInt(), mode);

        QQuickItem *panel = named(QStringLiteral("pageSettings"));
        QVERIFY(!panel->isVisible());
        click(named(QStringLiteral("settingsBtn")));
        QVERIFY(panel->isVisible());
        QVERIFY(!window()->property("isEnabled").toBool());
        // Opening the panel must load the stored settings into its fields: for mode 1 the answer
        // is "1,1,0000".
        QCOMPARE(call(panel, "getSettings").toString(), QStringLiteral("%1,1,0000").arg(mode));

        // The signal is declared in QML and has no C++ member to point to, so the spy needs the
        // text form.
        QSignalSpy settingsSignal(window(), SIGNAL(signalSettingsChanged()));
        const QStringList fields{QString::number(mode), id, password};
        // The braces wrap the string list into a single argument, so the panel's function gets one
        // list and not three values.
        call(panel, "setSettings", {fields});
        click(named(QStringLiteral("settingsApply")));

        QCOMPARE(settingsSignal.count(), 1);
        QCOMPARE(mainClass.applied.size(), 1);
        QCOMPARE(mainClass.applied.first().workMode, mode);
        QCOMPARE(mainClass.applied.first().deviceId, expectedId);
        QCOMPARE(mainClass.applied.first().password, expectedPassword);
        QVERIFY(!panel->isVisible());
        QVERIFY(window()->property("isEnabled").toBool());
    }

    // Covers the way out that must not reach the main class: the panel closes and applied stays
    // empty.
    void settingsPanelCancelAppliesNothing()
    {
        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        click(named(QStringLiteral("settingsBtn")));
        QQuickItem *panel = named(QStringLiteral("pageSettings"));
        QVERIFY(panel->isVisible());
        click(named(QStringLiteral("settingsCancel")));
        QVERIFY(!panel->isVisible());
        QVERIFY(mainClass.applied.isEmpty());
    }

    // A panel the bridge cannot ask (here: no longer found by its name) must
    // not pass for one whose fields are all empty: that would apply work
    // mode 0, tracker id 0 and an empty password over the stored settings.
    void settingsPanelWithoutAnAnswerAppliesNothing()
    {
        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        click(named(QStringLiteral("settingsBtn")));
        QQuickItem *panel = named(QStringLiteral("pageSettings"));
        QVERIFY(panel->isVisible());
        call(panel, "setSettings", {QStringList{"1", "951234", "4321"}});
        // The rename comes after the panel has been opened and filled, so that only the bridge's
        // lookup by name fails while the panel and its apply button keep working.
        panel->setObjectName(QStringLiteral("renamedPanel"));

        QSignalSpy settingsSignal(window(), SIGNAL(signalSettingsChanged()));
        QTest::ignoreMessage(QtWarningMsg, "Cannot read the settings page");
        click(named(QStringLiteral("settingsApply")));
        // The window still sends its signal. It is the bridge that gives up when it gets no
        // answer, so the stored settings are left alone.
        QCOMPARE(settingsSignal.count(), 1);
        QVERIFY(mainClass.applied.isEmpty());
    }

    void workModeButtonNamesTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addRow("usb") << 0 << "Режим конфигуратора: USB";
        QTest::addRow("relay") << 1 << "Режим конфигуратора: TCP";
        QTest::addRow("bluetooth") << 2 << "Режим конфигуратора: BT";
        // An unknown mode keeps the fixed part of the text, with its closing space, and names no
        // mode.
        QTest::addRow("unknown") << 7 << "Режим конфигуратора: ";
    }

    void workModeButtonNamesTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        SDeviceSettings settings;
        settings.workMode = mode;
        gui->setSettings(settings);
        QCOMPARE(named(QStringLiteral("settingsBtn"))->property("text").toString(), text);
    }

    // Loading and the open panel each disable the area, so it may be enabled only when neither
    // applies. The steps below end the two conditions in both orders; a single flag switched by
    // both sides would fail one of them.
    void loadingAndPanelDisableTheAreaTogether()
    {
        gui->show();
        QQuickItem *area = named(QStringLiteral("connectedArea"));
        QQuickItem *panel = named(QStringLiteral("pageSettings"));
        QVERIFY(area->isEnabled());

        gui->setLoading(true);
        QVERIFY(window()->property("isLoading").toBool());
        QVERIFY(!area->isEnabled());
        QCOMPARE(area->opacity(), 0.5);
        QVERIFY(!window()->property("isPasswordEnabled").toBool());
        QVERIFY(named(QStringLiteral("progressBar"))->isVisible());

        // The panel opens during loading and closes after it: the area must
        // end up enabled whatever the order.
        panel->setVisible(true);
        // Loading is over but the panel is still open, so the area has to stay disabled until the
        // panel is hidden.
        gui->setLoading(false);
        QVERIFY(!area->isEnabled());
        panel->setVisible(false);
        QVERIFY(area->isEnabled());
        QCOMPARE(area->opacity(), 1.0);
        QVERIFY(window()->property("isPasswordEnabled").toBool());
        QVERIFY(!named(QStringLiteral("progressBar"))->isVisible());

        // The opposite order: the panel closes first, and the area has to wait for the end of
        // loading.
        panel->setVisible(true);
        gui->setLoading(true);
        panel->setVisible(false);
        QVERIFY(!area->isEnabled());
        gui->setLoading(false);
        QVERIFY(area->isEnabled());
    }

    void connectionStateShowsAreaAndResetsModel()
    {
        gui->show();
        QQuickItem *area = named(QStringLiteral("connectedArea"));
        SHwVersion hw;
        hw.hwType = 4;
        hw.hwSubType = 1;
        gui->setHwVersion(hw);
        // Leaves the first page through the menu loader, so that the return to page 0 after a new
        // connection can be seen. The window's property has to follow the loader's.
        named(QStringLiteral("menuLoader"))->setProperty("currentPage", 3);
        QCOMPARE(window()->property("currentPage").toInt(), 3);

        QTest::ignoreMessage(QtDebugMsg, "Set state connected:  false");
        gui->setConnectionState(false);
        QVERIFY(!window()->property("isConnected").toBool());
        QVERIFY(!area->isVisible());
        // Losing the connection forgets the model. With type 0 the menu shrinks to its single
        // connection entry, so no page of the previous tracker can be chosen.
        QCOMPARE(window()->property("hwVer").toInt(), 0);
        QCOMPARE(window()->property("hwVerLo").toInt(), 0);
        QCOMPARE(menuTitles(), QStringList{"Подключение"});

        gui->setConnectionState(true);
        QVERIFY(area->isVisible());
        QCOMPARE(window()->property("currentPage").toInt(), 0);
    }

    void modelSwitchLoadsMenuAndPages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("pages");

        // Titles and page names are parallel lists: entry 1, the SIM settings, belongs to PageSim.
        // Both have 13 entries and must be changed together.
        const QStringList full{"Подключение", "Настройки SIM", "Трек", "Периферия", "1-Wire", "Bluetooth",
                               "Тревожная кнопка", "Сообщения", "Роуминг", "Режим работы", "Служебные",
                               "Текущее состояние", "Консоль"};
        const QStringList fullPages{"PageConnetion", "PageSim", "PageTrack", "PagePeriph", "PageOWScan",
                                    "PageBLScan", "PageAlarm", "PageMessages", "PageRoaming", "PageWorkMode",
                                    "PageService", "PageState", "PageConsole"};
        QTest::addRow("type 3") << 3 << full << fullPages;
        QTest::addRow("type 4") << 4 << full << fullPages;
        // Lacks the peripheral, 1-Wire and Bluetooth pages, which leaves 10 entries in both lists.
        // The later entries move up, so a page number does not mean the same page on each model.
        QTest::addRow("type 5") << 5
                                << QStringList{"Подключение", "Настройки SIM", "Трек", "Тревожная кнопка", "Сообщения",
                                               "Роуминг", "Режим работы", "Служебные", "Текущее состояние", "Консоль"}
                                << QStringList{"PageConnetion", "PageSim", "PageTrack", "PageAlarm", "PageMessages",
                                               "PageRoaming", "PageWorkMode", "PageService", "PageState",
                                               "PageConsole"};
        // The connection entry is shown without a page place behind it, and the menu is disabled.
        QTest::addRow("unidentified") << 0 << QStringList{"Подключение"} << QStringList{};
    }

    void modelSwitchLoadsMenuAndPages()
    {
        QFETCH(int, type);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, pages);

        gui->setConnectionState(true);
        SHwVersion hw;
        hw.hwType = quint16(type);
        gui->setHwVersion(hw);
        QCOMPARE(window()->property("hwVer").toInt(), type);
        QCOMPARE(menuTitles(), titles);
        QCOMPARE(pageLoaders(), pages);
        QCOMPARE(named(QStringLiteral("menuLoader"))->isEnabled(), type != 0);
    }

    void menuClickSelectsPage()
    {
        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        SHwVersion hw;
        hw.hwType = 3;
        gui->setHwVersion(hw);
        auto *menu = named(QStringLiteral("menuLoader"))->property("item").value<QQuickItem *>();
        QVERIFY(menu);
        QList<QQuickItem *> entries;
        for (QQuickItem *child : menu->childItems()) {
            // Menu rows are recognised by their height of 32, which leaves out other children of
            // the menu. If the row height changes in the QML, the count check below fails.
            if (child->height() == 32)
                entries << child;
        }
        QCOMPARE(entries.size(), 13);
        // Counting from 0, entry 11 is the current state page.
        click(entries.at(11));
        QCOMPARE(window()->property("currentPage").toInt(), 11);
        QCOMPARE(menu->property("currentIndex").toInt(), 11);
        // A new connection starts at the first entry again, and the menu's highlighted row has to
        // follow.
        gui->setConnectionState(true);
        QCOMPARE(menu->property("currentIndex").toInt(), 0);
    }

    void namesFollowTheModel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("hwZelk4");
        QTest::addColumn<bool>("hwZelk4_1");
        QTest::addColumn<bool>("extInputs");

        QTest::addRow("type 3") << 3 << 0 << QStringList{"Вход 1", "Вход 2", "Вход 3"} << false << false << true;
        QTest::addRow("type 4") << 4 << 0 << QStringList{"DIN", "1Wire", "Вход 3"} << true << false << false;
        // Type 4 with sub type 1 is a model of its own: the 1-Wire input moves from the second
        // place to the third, and the two type 4 flags are never set together in these rows.
        QTest::addRow("type 4.1") << 4 << 1 << QStringList{"Вход 1", "Вход 2", "1Wire"} << false << true << false;
        QTest::addRow("type 5") << 5 << 0 << QStringList{"Вход 1", "Вход 2", "Вход 3"} << false << false << false;
    }

    void namesFollowTheModel()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(QStringList, names);
        QFETCH(bool, hwZelk4);
        QFETCH(bool, hwZelk4_1);
        QFETCH(bool, extInputs);

        SHwVersion hw;
        hw.hwType = quint16(type);
        hw.hwSubType = quint16(subType);
        gui->setHwVersion(hw);
        const QStringList shown{window()->property("nameIn1").toString(), window()->property("nameIn2").toString(),
                                window()->property("nameIn3").toString()};
        QCOMPARE(shown, names);
        QCOMPARE(window()->property("hwZelk4").toBool(), hwZelk4);
        QCOMPARE(window()->property("hwZelk4_1").toBool(), hwZelk4_1);
        QCOMPARE(window()->property("extInputsVisivle").toBool(), extInputs);
        // For type 3 this asks about 3 with 999, which is available although the sub type is 0,
        // and the next line about 4 with 0, which is not.
        QCOMPARE(call(window(), "checkAvailable", {type, 999}).toBool(), true);
        QCOMPARE(call(window(), "checkAvailable", {type + 1, 0}).toBool(), false);
        // The label is both texts joined by one space, for instance the state word followed by
        // "DIN" on type 4.
        QCOMPARE(call(window(), "getFieldInputLabel", {QStringLiteral("Состояние"), names.first()}).toString(),
                 QStringLiteral("Состояние ") + names.first());
    }

    // Types 3 and 5 share one product name in the device line; type 4 has its own.
    void versionsFillTheDeviceLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        QTest::addRow("type 3") << 3 << "Tolvask6X. FW 95. ID 951234";
        QTest::addRow("type 4") << 4 << "Tolvask4X. FW 95. ID 951234";
        QTest::addRow("type 5") << 5 << "Tolvask6X. FW 95. ID 951234";
    }

    void versionsFillTheDeviceLine()
    {
        QFETCH(int, type);
        QFETCH(QString, line);

        QQuickItem *deviceLine = named(QStringLiteral("deviceLine"));
        QCOMPARE(deviceLine->property("text").toString(), QStringLiteral("Tolvask6X. FW 0. ID 0"));
        SHwVersion hw;
        hw.hwType = quint16(type);
        gui->setHwVersion(hw);
        SSwVersion sw;
        sw.sPro = 99;
        sw.swVer = 264345;
        sw.fwVer = 95;
        // The message joins swVer and fwVer with a dot. The device line checked at the end shows
        // fwVer alone, so 95 appears there and 264345 does not.
        QTest::ignoreMessage(QtDebugMsg, "Set SW version: 264345.95");
        gui->setSwVersion(sw);
        STrackerId id;
        id.trackerId = 951234;
        gui->setTrackerId(id);
        QCOMPARE(window()->property("fwVer").toInt(), 95);
        QCOMPARE(window()->property("swVer").toInt(), 264345);
        QCOMPARE(window()->property("sPro").toInt(), 99);
        QCOMPARE(window()->property("trackerId").toInt(), 951234);
        QVERIFY(window()->property("sproexample").toBool());
        QCOMPARE(deviceLine->property("text").toString(), line);
    }

    void passwordFieldRoundTrip()
    {
        // The field starts with a preset value, read here before anything has been set.
        QCOMPARE(gui->getPassword(), QStringLiteral("5809"));
        config.calls.clear();
        gui->setPassword(QStringLiteral("4321"));
        QCOMPARE(gui->getPassword(), QStringLiteral("4321"));
        QCOMPARE(named(QStringLiteral("passwordTracker"))->property("text").toString(), QStringLiteral("4321"));
        // The window reports every change of the field, also one made by code.
        QCOMPARE(config.calls, QStringList{"passwordChanged()"});

        gui->setPasswordEnabled(false);
        QVERIFY(!window()->property("isPasswordEnabled").toBool());
        gui->setPasswordError(true);
        QVERIFY(window()->property("isPasswordError").toBool());
        gui->setPasswordError(false);
        QVERIFY(!window()->property("isPasswordError").toBool());
    }

    void dialogsShowWhatTheyAreGiven()
    {
        QObject *error = named<QObject>(QStringLiteral("errorDialog"));
        QObject *info = named<QObject>(QStringLiteral("infoDialog"));
        QVERIFY(error && info);
        QVERIFY(!error->property("visible").toBool());
        QVERIFY(!info->property("visible").toBool());

        // The error dialog is given a number and shows it as plain text, while the info dialog
        // below shows its text unchanged.
        gui->showErrorDialog(1);
        QCOMPARE(error->property("title").toString(), QStringLiteral("Ошибка!"));
        QCOMPARE(error->property("text").toString(), QStringLiteral("1"));
        QVERIFY(error->property("visible").toBool());

        gui->showInfoDialog(QStringLiteral("Конвертация файла успешно закончена"));
        QCOMPARE(info->property("title").toString(), QStringLiteral("Информация"));
        QCOMPARE(info->property("text").toString(), QStringLiteral("Конвертация файла успешно закончена"));
        QVERIFY(info->property("visible").toBool());
    }

    // Types 3 and 4 are the ones with all four pages that are addressed by name; type 5 is covered
    // by fixedPagesAbsentDoNothing().
    void fixedPagesReceiveTheirCalls_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 4") << 4;
    }

    void fixedPagesReceiveTheirCalls()
    {
        QFETCH(int, type);

        connectModel(type);
        QObject *scanPage = named<QObject>(QStringLiteral("pageBlScan"));
        QVERIFY(scanPage);
        // Set on the page itself, so that getBluetoothFilter() can return this text only by asking
        // the page.
        scanPage->setProperty("filter", QStringLiteral("-75,2"));
        config.calls.clear();
        callFixedPages();
        // Asked after callFixedPages(), so it is the third record on the Bluetooth page.
        QCOMPARE(gui->getBluetoothFilter(), QStringLiteral("-75,2"));

        // The text with its line break arrives in one call and is not split into lines. JSON
        // writes the break as escapes, which is why the backslashes are doubled here.
        QCOMPARE(pageCalls(QStringLiteral("pageConsole")),
                 QStringList{QStringLiteral("[\"appendConsoleData\",\"STID=951234\\r\\nOK\"]")});
        QCOMPARE(pageCalls(QStringLiteral("pageState")),
                 (QStringList{QStringLiteral("[\"statIF\",[\"1\",\"0\",\"12.5\"]]"),
                              QStringLiteral("[\"statGPS\",[\"55.75,37.61\"]]")}));
        QCOMPARE(pageCalls(QStringLiteral("pageBlScan")),
                 (QStringList{QStringLiteral("[\"appendBluetoothDevice\",\"C4:7F:51:0A:12:34\",\"-67\",\"3.05\"]"),
                              QStringLiteral("[\"clearBluetoothDevices\"]"), QStringLiteral("[\"getBluetoothFilter\"]")}));
        QCOMPARE(pageCalls(QStringLiteral("pageOwScan")),
                 (QStringList{QStringLiteral("[\"appendOWDevice\",\"28FF1A2B3C4D5E6F\"]"),
                              QStringLiteral("[\"clearOWDevices\"]")}));
        // Data on its way to the pages must not come back to the controller as a command or a
        // settings change.
        QCOMPARE(config.callsBut(QStringLiteral("passwordChanged")), QStringList());
    }

    void fixedPagesAbsentDoNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("present");

        // Before identification no console, state or scan page exists; type 5
        // has no scan pages.
        QTest::addRow("unidentified") << 0 << false << QStringList{};
        QTest::addRow("type 5") << 5 << true << QStringList{"pageConsole", "pageState"};
    }

    void fixedPagesAbsentDoNothing()
    {
        QFETCH(int, type);
        QFETCH(bool, connected);
        QFETCH(QStringList, present);

        if (connected)
            connectModel(type);
        // Makes sure first that the pages are present or absent as the row says; otherwise the
        // silence checked below would prove nothing.
        for (const QString &page : QStringList{"pageConsole", "pageState", "pageBlScan", "pageOwScan"})
            QCOMPARE(named<QObject>(page) != nullptr, present.contains(page));
        config.calls.clear();
        {
            // The bridge says nothing about a fixed page that is not there.
            WarningCollector collector;
            // The list is shared by all collectors and may still hold texts from an earlier one.
            WarningCollector::warnings().clear();
            callFixedPages();
            QCOMPARE(gui->getBluetoothFilter(), QString());
            QCOMPARE(WarningCollector::warnings(), QStringList());
        }
        // A missing scan page must not stop the calls to the pages that are there. The counts are
        // the ones callFixedPages() produces: one for the console, two for the state page.
        if (present.contains(QStringLiteral("pageConsole"))) {
            QCOMPARE(pageCalls(QStringLiteral("pageConsole")).size(), 1);
            QCOMPARE(pageCalls(QStringLiteral("pageState")).size(), 2);
        }
        QCOMPARE(config.callsBut(QStringLiteral("passwordChanged")), QStringList());
    }

    void pageNotYetWrittenLeavesEmptyPlace()
    {
        // Has to be set before connectModel(), which loads the pages; the expected warning is
        // raised during that call as well.
        stubPages.missing = QStringList{QStringLiteral("PageTrack")};
        QTest::ignoreMessage(QtWarningMsg, "Page is not available: PageTrack");
        connectModel(3);

        auto *place = named<QQuickItem>(QStringLiteral("pageLoader_PageTrack"));
        QVERIFY(place);
        // The place exists but holds no page. Keeping it preserves the numbering, so the menu
        // entries after it still open the right pages.
        QCOMPARE(place->property("item").value<QObject *>(), nullptr);
        // The rest of the model is there all the same, in its places.
        QCOMPARE(pageLoaders().size(), 13);
        auto *simPlace = named<QQuickItem>(QStringLiteral("pageLoader_PageSim"));
        QObject *sim = simPlace->property("item").value<QObject *>();
        QVERIFY(sim);
        QCOMPARE(sim->objectName(), QStringLiteral("pageSim"));
        QCOMPARE(menuTitles().size(), 13);
    }

    void aboutBoxAcceptQuitsTheApplication()
    {
        QObject *about = named<QObject>(QStringLiteral("aboutBox"));
        QVERIFY(about);
        QVERIFY(!about->property("visible").toBool());
        QVERIFY(about->property("text").toString().startsWith(QStringLiteral("Версия программы  0.0.5.3")));
        QVERIFY(about->property("text").toString().endsWith(QStringLiteral("Дата создания           07.2024")));

        QEventLoop loop;
        // Sent from inside the running loop, because a request to quit that comes before exec()
        // would not end it.
        QTimer::singleShot(0, about, [about] { QMetaObject::invokeMethod(about, "accepted"); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(7); });
        // Quitting the application ends the running loops with code 0. A result of 7 means that
        // nothing happened within five seconds, so the test fails without hanging.
        QCOMPARE(loop.exec(), 0);
    }

    void englishTranslationNamesTheMenu()
    {
        // The window's texts are translated when the QML is created, so the one built by init()
        // would stay Russian. It is dropped, the translator installed, and the window built again;
        // cleanup() removes the translator.
        gui.reset();
        translator = std::make_unique<QTranslator>();
        QVERIFY(translator->load(QStringLiteral(":/i18n/i18n/BrennixConfigEnglish.qm")));
        QCoreApplication::installTranslator(translator.get());
        startGui();

        SHwVersion hw;
        hw.hwType = 3;
        gui->setHwVersion(hw);
        // The same 13 entries in the same order as the Russian menu of type 3 in
        // modelSwitchLoadsMenuAndPages_data().
        QCOMPARE(menuTitles(),
                 (QStringList{"Connection", "SIM", "Track", "Periphery", "1-Wire", "Bluetooth", "Alarm button",
                              "Messages", "Roaming", "Work mode", "Service", "Current state", "Console"}));
        QCOMPARE(named(QStringLiteral("settingsBtn"))->property("text").toString(),
                 QStringLiteral("Configurator mode: USB"));
        QCOMPARE(named(QStringLiteral("acceptButton"))->property("text").toString(), QStringLiteral("Accept settings"));
        QCOMPARE(window()->property("nameState").toString(), QStringLiteral("State"));
        QCOMPARE(named<QObject>(QStringLiteral("errorDialog"))->property("title").toString(), QStringLiteral("Error!"));
        // The title bar's texts have no English entry: they stay as written.
        QObject *about = named<QObject>(QStringLiteral("aboutBox"));
        QCOMPARE(about->property("title").toString(), QStringLiteral("О программе"));
        QVERIFY(about->property("text").toString().startsWith(QStringLiteral("Версия программы  0.0.5.3")));
        QVERIFY(about->property("text").toString().endsWith(QStringLiteral("Дата создания           07.2024")));
    }
};

// Creates the application object to suit the Qt modules the test is built with. The save dialog
// falls back to a QFileDialog, a widget, so the test needs the Widgets module to get a
// QApplication. The moc file is included because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_QGuiQml)
#include "tst_QGuiQml.moc"
