#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

#include "link/CBlueZPlatform.h"
#include "link/QBTExchanger.h"
#include "link/QBluetoothStream.h"
#include "tests/support/CLogCapture.h"

typedef QMap<QString, QVariantMap> TInterfaces;
// Object path to interface name to properties, the a{oa{sa{sv}}} shape that GetManagedObjects
// returns.
typedef QMap<QDBusObjectPath, TInterfaces> TManagedObjects;

// BlueZ's object tree as a BlueZ would answer for it, with only the call the
// tool makes.
class QBlueZStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.ObjectManager")

public:
    // Filled before the object moves to its serving thread and not changed after, so it needs no
    // lock.
    TManagedObjects objects;

public slots:
    TManagedObjects GetManagedObjects() { return objects; }
};

namespace {

// A bus that lets the test own any name and call anything on it.
const char kBusConfig[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:path=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

TInterfaces device(const QString &name, const QString &address, bool paired)
{
    QVariantMap properties{{"Address", address}, {"Paired", paired}, {"Connected", false},
                           {"Adapter", QVariant::fromValue(QDBusObjectPath("/org/bluez/hci0"))}};
    // A null name leaves the Name property out altogether, which is how the last device below gets
    // none; an empty but non-null name would be sent.
    if (!name.isNull())
        properties.insert("Name", name);
    return TInterfaces{{"org.freedesktop.DBus.Introspectable", {}},
                       {"org.bluez.Device1", properties},
                       {"org.freedesktop.DBus.Properties", {}}};
}

} // namespace

class tst_CBlueZPlatform : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QProcess daemon;
    QString address;

private slots:
    // A bus of the test's own in place of the system bus, before anything in
    // the process has reached for the system bus.
    void initTestCase()
    {
        qDBusRegisterMetaType<TInterfaces>();
        qDBusRegisterMetaType<TManagedObjects>();
        // moc records the slot's return type as text, so the type has to be known under exactly
        // that name to be sent as a reply.
        qRegisterMetaType<TManagedObjects>("TManagedObjects");

        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        QVERIFY2(!program.isEmpty(), "dbus-daemon is missing (package dbus)");
        QVERIFY(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QString::fromLatin1(kBusConfig).arg(dir.filePath(QStringLiteral("bus"))).toUtf8());
        config.close();
        // With --nofork the child process is the bus itself, so terminate() in cleanupTestCase
        // reaches it.
        daemon.start(program, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address")});
        QVERIFY(daemon.waitForStarted(5000));
        // A whole line has to be there before readLine; the printed address also shows that the
        // bus is up.
        QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine(), 5000);
        address = QString::fromUtf8(daemon.readLine().trimmed());
        QVERIFY(address.startsWith(QLatin1String("unix:")));
        // Must come before the first systemBus() call: Qt opens that connection once and hands the
        // same one out afterwards.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
        QVERIFY(QDBusConnection::systemBus().isConnected());
    }

    void cleanupTestCase()
    {
        daemon.terminate();
        daemon.waitForFinished(5000);
    }

    void withoutBlueZThereIsNoAdapter()
    {
        CBlueZPlatform platform;
        QVERIFY(!platform.openAdapter());
        QVERIFY(platform.knownDevices().isEmpty());

        SDeviceIdentity identity = SDeviceIdentity::forBluetooth(81);
        CLogCapture log;
        QBTExchanger link(identity, CBlueZPlatform::system());
        QSignalSpy results(&link, &QAbstractExchanger::SignalConnectionResult);
        link.open();
        // Read without running the event loop, so open() has to report the failure before it
        // returns.
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.at(0).at(0).toBool(), false);
        QCOMPARE(CLogCapture::count(QStringLiteral("Error find first radio!")), 1);
    }

    void withoutBlueZAConnectFailsInsteadOfHanging()
    {
        CBlueZPlatform platform;
        // Starts at a value other than 0, so the check below proves that createStream writes the
        // result.
        int error = -1;
        std::unique_ptr<QBluetoothStream> stream(platform.createStream(&error));
        QVERIFY(stream);
        QCOMPARE(error, 0);
        QSignalSpy connected(stream.get(), &QBluetoothStream::signalConnected);
        QSignalSpy failed(stream.get(), &QBluetoothStream::signalConnectFailed);
        stream->connectToDevice(Q_UINT64_C(0x001122334455));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QCOMPARE(connected.size(), 0);
        QVERIFY(!stream->isConnected());
        qInfo() << "connect failed with" << failed.at(0).at(0).toInt();
    }

    void knownDevicesAreListedAsBlueZHasThem()
    {
        // Served from a thread and a connection of its own, so that the
        // blocking call from this thread is answered.
        QThread serving;
        auto *standIn = new QBlueZStandIn;
        // Five objects, of which three have org.bluez.Device1. The adapter carries an Address as
        // well and must still be left out. The map sorts by path, so the devices come out as 00,
        // 5C, F0, which the indexed checks below rely on.
        standIn->objects = {
            {QDBusObjectPath("/org/bluez"), {{"org.bluez.AgentManager1", {}}}},
            {QDBusObjectPath("/org/bluez/hci0"), {{"org.bluez.Adapter1", {{"Address", "00:1A:7D:DA:71:13"}}}}},
            {QDBusObjectPath("/org/bluez/hci0/dev_00_11_22_33_44_55"), device("BRENNIX_870051", "00:11:22:33:44:55", true)},
            {QDBusObjectPath("/org/bluez/hci0/dev_5C_F3_70_0A_BB_01"), device("Phone", "5C:F3:70:0A:BB:01", false)},
            {QDBusObjectPath("/org/bluez/hci0/dev_F0_00_00_00_00_02"), device(QString(), "F0:00:00:00:00:02", false)},
        };
        standIn->moveToThread(&serving);
        connect(&serving, &QThread::finished, standIn, &QObject::deleteLater);
        serving.start();
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("bluez-stand-in"));
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerObject(QStringLiteral("/"), standIn, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.bluez")));

        CBlueZPlatform platform;
        const QList<IBluetoothPlatform::SKnownDevice> devices = platform.knownDevices();

        // Everything is taken down before the checks, because a failing QCOMPARE returns at once
        // and would leave the thread running when its QThread is destroyed.
        bus.unregisterService(QStringLiteral("org.bluez"));
        bus.unregisterObject(QStringLiteral("/"));
        QDBusConnection::disconnectFromBus(QStringLiteral("bluez-stand-in"));
        serving.quit();
        serving.wait();

        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices.at(0).name, QStringLiteral("BRENNIX_870051"));
        // The first octet is the most significant: 00:11:22:33:44:55 becomes 0x001122334455.
        QCOMPARE(devices.at(0).address, Q_UINT64_C(0x001122334455));
        QCOMPARE(devices.at(0).paired, true);
        QCOMPARE(devices.at(1).name, QStringLiteral("Phone"));
        QCOMPARE(devices.at(1).address, Q_UINT64_C(0x5CF3700ABB01));
        QCOMPARE(devices.at(1).paired, false);
        QCOMPARE(devices.at(2).name, QString());
        QCOMPARE(devices.at(2).address, Q_UINT64_C(0xF00000000002));
    }
};

QTEST_GUILESS_MAIN(tst_CBlueZPlatform)
#include "tst_CBlueZPlatform.moc"
