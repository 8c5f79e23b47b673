/*
 * Loads the main QML window and carries calls both ways between it and the controllers. Calls from
 * the program go to the root, or to a page looked up by object name; signals of the root arrive in
 * slots, which mostly forward to config, while edited device settings go to mainClass. init() has
 * to succeed first, since without a root the calls into QML have no effect. Calls about a command
 * also need the table from setTargetCommands(), which says which page serves it.
 */
#include "gui/QGuiQml.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlFileSelector>
#include <QtDebug>

#include "app/IBrennixConfig.h"
#include "app/IMainClass.h"
#include "app/SDeviceSettings.h"
#include "app/SHwVersion.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"
#include "gui/CFileSaveDialog.h"
#include "gui/QSettingsCollection.h"

namespace {

const char *const kMainWindowUrl = "qrc:/QML/Gui/Qml/main.qml";
// Object names of the pages, which findPage() compares exactly. If no object in the window bears
// the name, calls meant for that page are dropped by invoke().
const QString kPageSettings = QStringLiteral("pageSettings");
const QString kPageConsole = QStringLiteral("pageConsole");
const QString kPageState = QStringLiteral("pageState");
const QString kPageBlScan = QStringLiteral("pageBlScan");
const QString kPageOwScan = QStringLiteral("pageOwScan");

} // namespace

QGuiQml::QGuiQml(IBrennixConfig *config, IMainClass *mainClass, EPlatform platform, QObject *parent)
    : QObject(parent)
    , config(config)
    , mainClass(mainClass)
    , platform(platform)
{
}

QGuiQml::~QGuiQml()
{
    // Both go before the engine they were made by; a component left for a
    // later deletion would outlive it.
    delete root;
    // Both pointers are still null if init() never ran, and deleting null does nothing.
    delete component;
}

void QGuiQml::registerQmlTypes()
{
    // The engine calls this function when the singleton is first used and owns the object it
    // returns.
    qmlRegisterSingletonType<QSettingsCollection>(
        "QSettingsCollection", 1, 0, "QSettingsCollection",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new QSettingsCollection(); });
    qmlRegisterType<CFileSaveDialog>("FileSaveDialog", 1, 0, "CFileSaveDialog");
}

// Returns 0 on success and -84 for each of the three failures, which only the log tells apart.
// Call it once: component and root are assigned without releasing earlier ones.
int QGuiQml::init()
{
    // Qt Quick settles its scene graph backend when a window first needs one, so the software
    // choice has to be in the environment before the component is created.
    qputenv("QT_OPENGL", "software");
    qputenv("QMLSCENE_DEVICE", "softwarecontext");

    const QUrl url(QString::fromLatin1(kMainWindowUrl));

    // Registration comes before loading because the imports are resolved while the component is
    // compiled.
    registerQmlTypes();

    // Only the window and its title bar have platform variants, and both are
    // built here; the selector is not needed once the window exists.
    QQmlFileSelector selector(&engine);
#ifndef Q_OS_ANDROID
    // The window itself is the "+windows" variant: elsewhere the root would be
    // an empty item and nothing would appear.
    selector.setExtraSelectors({QStringLiteral("windows")});
#endif

    // Bindings are first evaluated inside create(), so the names they read must be in the context
    // by then.
    engine.rootContext()->setContextProperty(QStringLiteral("PLATFORM"), int(platform));
    engine.rootContext()->setContextProperty(QStringLiteral("CONFIG_COMPANY"), QStringLiteral("quorvilen"));
    // A plain engine only announces Qt.quit(); the about box relies on it.
    connect(&engine, &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit, Qt::UniqueConnection);

    // Installed before any input exists. Qt keeps an accessible interface once it is made, so a
    // hidden input queried earlier would already have Qt Quick's own.
    passwordAccessibility.install();
    // A qrc URL is loaded synchronously, so the status can be checked at once instead of waiting
    // for a signal.
    component = new QQmlComponent(&engine, url);
    if (component->status() == QQmlComponent::Error) {
        qCritical() << "Error QML: " << component->errors();
        return -84;
    }
    // Creation can still fail after a clean load, in which case it returns null and the component
    // holds the errors.
    root = component->create();
    if (!root) {
        qCritical() << "Error QML: " << component->errors();
        return -84;
    }
    if (!connectWindowSignals()) {
        qCritical() << "Error QML: " << "the window lacks a signal of the bridge";
        return -84;
    }
    return 0;
}

// The window's signals exist only in its run-time meta-object, hence the string form of connect().
// A wrong name or parameter type therefore shows up here at start, not when building.
bool QGuiQml::connectWindowSignals()
{
    const struct {
        const char *signal;
        const char *slot;
    } pairs[] = {
        {SIGNAL(signalCommandParamsChanged(QString)), SLOT(slotCommandParamsChanged(QString))},
        {SIGNAL(signalConsoleModeChanged(bool)), SLOT(slotConsoleModeChanged(bool))},
        {SIGNAL(signalStateModeChanged(bool)), SLOT(slotStateModeChanged(bool))},
        {SIGNAL(signalBluetoothScanModeChanged(bool)), SLOT(slotBluetoothScanModeChanged(bool))},
        {SIGNAL(signalOWScanModeChanged(bool)), SLOT(slotOWScanModeChanged(bool))},
        {SIGNAL(signalRawCommand(QString)), SLOT(slotSendRawCommand(QString))},
        {SIGNAL(signalAcceptSettings()), SLOT(slotAcceptSettings())},
        {SIGNAL(signalExecCommand(QString, QString)), SLOT(slotExecCommand(QString, QString))},
        {SIGNAL(signalSettingsChanged()), SLOT(slotSettingsChanges())},
        {SIGNAL(signalUpdateFw(QString)), SLOT(slotUpdateFw(QString))},
        {SIGNAL(signalSaveProfile(QString)), SLOT(slotSaveProfile(QString))},
        {SIGNAL(signalLoadProfile(QString)), SLOT(slotLoadProfile(QString))},
        {SIGNAL(signalPasswordChanged()), SLOT(slotPasswordChanged())},
        {SIGNAL(signalSetPassowrd(QString)), SLOT(slotSetPassword(QString))},
        {SIGNAL(signalLoadSDBox(QString)), SLOT(slotLoadSDBox(QString))},
        {SIGNAL(signalSaveWln(QString)), SLOT(slotSaveWlnFile(QString))},
        {SIGNAL(signalRescanOwBus()), SLOT(slotRescanOwBus())},
    };
    bool all = true;
    // The loop goes on after a failure so that Qt logs a warning for every pair that does not
    // match, not just the first.
    for (const auto &pair : pairs) {
        if (!connect(root, pair.signal, this, pair.slot))
            all = false;
    }
    return all;
}

// Searches the whole object tree below the root on each call. An empty name is turned away because
// findChild() could match an unrelated object with it.
QObject *QGuiQml::findPage(const QString &objectName) const
{
    if (!root || objectName.isEmpty())
        return nullptr;
    return root->findChild<QObject *>(objectName);
}

QObject *QGuiQml::findPageForCommand(const QString &cmd) const
{
    // An unknown command and a known one whose page is not in the window end the same way: a
    // warning and null.
    const auto it = commandPage.constFind(cmd);
    QObject *page = it == commandPage.constEnd() ? nullptr : findPage(it.value());
    if (!page)
        qWarning() << "Cannot find page for command: " << cmd;
    return page;
}

QVariant QGuiQml::invoke(QObject *target, const QString &function, const QVariantList &args) const
{
    if (!target)
        return QVariant();
    const QByteArray name = function.toLatin1();
    QVariant result;
    bool ok = false;
    // invokeMethod() takes its arguments one by one, so each count needs its own call; 0, 1 and 3
    // are the counts used in this class. Untyped QML functions take and return QVariant, so the
    // arguments must be passed as exactly that type.
    switch (args.size()) {
    case 0:
        ok = QMetaObject::invokeMethod(target, name.constData(), Q_RETURN_ARG(QVariant, result));
        break;
    case 1:
        ok = QMetaObject::invokeMethod(target, name.constData(), Q_RETURN_ARG(QVariant, result),
                                       Q_ARG(QVariant, args.at(0)));
        break;
    case 3:
        ok = QMetaObject::invokeMethod(target, name.constData(), Q_RETURN_ARG(QVariant, result),
                                       Q_ARG(QVariant, args.at(0)), Q_ARG(QVariant, args.at(1)),
                                       Q_ARG(QVariant, args.at(2)));
        break;
    default:
        // Two arguments, for example, stop a debug build here; in a release build the call is
        // skipped and the result is an invalid QVariant.
        Q_ASSERT_X(false, "QGuiQml::invoke", "unsupported argument count");
        break;
    }
    return ok ? result : QVariant();
}

void QGuiQml::show()
{
    if (root)
        root->setProperty("visible", true);
}

void QGuiQml::showErrorDialog(int code)
{
    invoke(root, QStringLiteral("showErrorDialog"), {code});
}

void QGuiQml::showInfoDialog(QString text)
{
    invoke(root, QStringLiteral("showInfoDialog"), {text});
}

void QGuiQml::setSettings(const SDeviceSettings &settings)
{
    invoke(root, QStringLiteral("setWorkMode"), {settings.workMode});
    // Mode 1, id 7 and password "abc" become the list "1", "7", "abc". slotSettingsChanges() reads
    // the fields back in this same order, so change both together.
    const QStringList fields{QString::number(settings.workMode), QString::number(settings.deviceId),
                             settings.password};
    invoke(findPage(kPageSettings), QStringLiteral("setSettings"), {fields});
}

void QGuiQml::setConnectionState(bool connected)
{
    qDebug() << "Set state connected: " << connected;
    invoke(root, QStringLiteral("setConnectionState"), {connected});
}

void QGuiQml::setLoading(bool loading)
{
    qDebug() << "Set state loading: " << loading;
    invoke(root, QStringLiteral("setLoading"), {loading});
}

void QGuiQml::setPasswordEnabled(bool enabled)
{
    invoke(root, QStringLiteral("setPasswordEnabled"), {enabled});
}

void QGuiQml::setPasswordError(bool error)
{
    invoke(root, QStringLiteral("setPasswordError"), {error});
}

void QGuiQml::setTargetCommands(const TCommandPageMap &commands)
{
    // Replaces the whole table; commands missing from the new one no longer have a page.
    commandPage = commands;
}

void QGuiQml::setHwVersion(const SHwVersion &version)
{
    qDebug("Set HW version: %d.%d", version.hwType, version.hwSubType);
    if (!root)
        return;
    root->setProperty("hwVer", int(version.hwType));
    root->setProperty("hwVerLo", int(version.hwSubType));
}

void QGuiQml::setSwVersion(const SSwVersion &version)
{
    qDebug("Set SW version: %d.%d", int(version.swVer), int(version.fwVer));
    if (!root)
        return;
    root->setProperty("fwVer", uint(version.fwVer));
    root->setProperty("swVer", uint(version.swVer));
    root->setProperty("sPro", uint(version.sPro));
}

void QGuiQml::setTrackerId(const STrackerId &id)
{
    qDebug("Set tracker ID: %d", id.trackerId);
    if (root)
        root->setProperty("trackerId", uint(id.trackerId));
}

QString QGuiQml::getPassword()
{
    // A missing window or a failed call also gives an empty string, so the caller cannot tell it
    // from an empty password.
    return invoke(root, QStringLiteral("getPassword")).toString();
}

void QGuiQml::setPassword(QString password)
{
    invoke(root, QStringLiteral("setPassword"), {password});
}

void QGuiQml::setCommandValues(QString cmd, QStringList values)
{
    QObject *page = findPageForCommand(cmd);
    if (!page)
        return;
    // A command "X" calls setX on its page. The braces wrap the list as a single argument, so two
    // values arrive as one list of two, not as two arguments.
    invoke(page, QStringLiteral("set%1").arg(cmd), {values});
}

void QGuiQml::appendConsoleData(QString data)
{
    invoke(findPage(kPageConsole), QStringLiteral("appendConsoleData"), {data});
}

void QGuiQml::appendBluetoothDevice(QString id, QString signal, QString battery)
{
    invoke(findPage(kPageBlScan), QStringLiteral("appendBluetoothDevice"), {id, signal, battery});
}

QString QGuiQml::getBluetoothFilter()
{
    return invoke(findPage(kPageBlScan), QStringLiteral("getBluetoothFilter")).toString();
}

void QGuiQml::clearBluetoothDevices()
{
    invoke(findPage(kPageBlScan), QStringLiteral("clearBluetoothDevices"));
}

void QGuiQml::appendOWDevice(QString device)
{
    invoke(findPage(kPageOwScan), QStringLiteral("appendOWDevice"), {device});
}

void QGuiQml::clearOWDevices()
{
    invoke(findPage(kPageOwScan), QStringLiteral("clearOWDevices"));
}

void QGuiQml::setStateValues(QString name, QStringList values)
{
    // A name "X" calls statX. The target is the state page whatever the name, without a look into
    // the command table.
    invoke(findPage(kPageState), QStringLiteral("stat%1").arg(name), {values});
}

void QGuiQml::slotCommandParamsChanged(QString cmd)
{
    QObject *page = findPageForCommand(cmd);
    if (!page)
        return;
    // The signal carries just the command name, so the current parameters are fetched from the
    // page: "X" calls getX, the counterpart of the setX used by setCommandValues().
    const QString params = invoke(page, QStringLiteral("get%1").arg(cmd)).toString();
    config->commandParamsChanged(cmd, params);
}

void QGuiQml::slotConsoleModeChanged(bool mode)
{
    config->consoleModeChanged(mode);
}

void QGuiQml::slotBluetoothScanModeChanged(bool mode)
{
    config->bluetoothScanModeChanged(mode);
}

void QGuiQml::slotOWScanModeChanged(bool mode)
{
    config->owScanModeChanged(mode);
}

void QGuiQml::slotStateModeChanged(bool mode)
{
    config->stateModeChanged(mode);
}

void QGuiQml::slotSendRawCommand(QString cmd)
{
    config->sendRawCommand(cmd);
}

void QGuiQml::slotAcceptSettings()
{
    config->acceptSettings();
}

void QGuiQml::slotExecCommand(QString cmd, QString params)
{
    config->execCommand(cmd, params);
}

void QGuiQml::slotSettingsChanges()
{
    const QVariant answer = invoke(findPage(kPageSettings), QStringLiteral("getSettings"));
    // Without the panel's answer the fields would read as work mode 0, id 0
    // and an empty password, and those would replace the stored settings.
    if (!answer.isValid()) {
        qWarning() << "Cannot read the settings page";
        return;
    }
    // Empty parts are kept so that each field stays in its place: "1,,abc" gives mode 1, id 0 and
    // password "abc", whereas dropping the gap would move "abc" into the id.
    const QStringList parts = answer.toString().split(QLatin1Char(','), Qt::KeepEmptyParts);
    SDeviceSettings settings;
    // value() returns an empty string past the end of the list, so a short answer gives 0 or an
    // empty password instead of an invalid access.
    settings.workMode = parts.value(0).toInt();
    settings.deviceId = parts.value(1).toInt();
    settings.password = parts.value(2);
    mainClass->applyDeviceSettings(settings);
}

void QGuiQml::slotUpdateFw(QString fileName)
{
    config->updateFw(fileName);
}

void QGuiQml::slotSaveProfile(QString fileName)
{
    config->saveProfile(fileName);
}

void QGuiQml::slotLoadProfile(QString fileName)
{
    config->loadProfile(fileName);
}

void QGuiQml::slotPasswordChanged()
{
    config->passwordChanged();
}

void QGuiQml::slotSetPassword(QString password)
{
    config->setPassword(password);
}

void QGuiQml::slotLoadSDBox(QString sdBoxFileName)
{
    qDebug() << "SD BOX FILE NAME: " << sdBoxFileName;
    // Stored before the window is asked for a target name, because slotSaveWlnFile() needs it when
    // the answer comes. The conversion starts there, not here.
    this->sdBoxFileName = sdBoxFileName;
    invoke(root, QStringLiteral("openSaveWln"));
}

void QGuiQml::slotSaveWlnFile(QString wlnFileName)
{
    qDebug() << "SAVE WLN FILE NAME: " << wlnFileName;
    // The source is the name kept by the latest slotLoadSDBox(). It is not cleared, so saving
    // again converts the same source to another target.
    config->convertSdBox(sdBoxFileName, wlnFileName);
}

void QGuiQml::slotRescanOwBus()
{
    config->rescanOwBus();
}
