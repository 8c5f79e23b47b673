/*
 * Checks which link createExchanger() builds for a work mode and how that link then behaves. Mode
 * 0 and unknown modes give a serial link, mode 1 a relay link over TCP and mode 2 a Bluetooth
 * link. The concrete type is proven with qobject_cast, after which the link is driven against an
 * injected port list, a fake Bluetooth platform or a relay emulator on the local host. Slots
 * ending in _data supply the rows for the slot of the same name.
 */
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "app/SDeviceSettings.h"
#include "app/SServerSettings.h"
#include "controller/ExchangerFactory.h"
#include "link/QBTExchanger.h"
#include "link/QComPortExchanger.h"
#include "link/QTcpExchanger.h"
#include "tests/support/CFakeBluetoothPlatform.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/QRelayServerEmulator.h"

class tst_ExchangerFactory : public QObject
{
    Q_OBJECT

private slots:
    void serialForUsbAndUnknownModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("warning");   // empty: none

        QTest::addRow("USB") << 0 << QString();
        QTest::addRow("mode 7") << 7 << "Unknown WORK_MODE:  7";
        QTest::addRow("mode -1") << -1 << "Unknown WORK_MODE:  -1";
    }

    void serialForUsbAndUnknownModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, warning);

        SDeviceSettings device;
        device.workMode = mode;
        // The expectation has to be registered before the factory runs. A registered message that
        // never comes fails the test, so the rows for modes 7 and -1 also prove that the warning
        // is given, spaces included.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        std::unique_ptr<QBrennixAbstractExchanger> link(createExchanger(device, SServerSettings()));
        QVERIFY(qobject_cast<QComPortExchanger *>(link.get()));
        // Without a QObject parent the caller is the owner, which is what lets the unique_ptr
        // delete the link.
        QCOMPARE(link->parent(), static_cast<QObject *>(nullptr));
    }

    void serialPortIsChosenByItsDescription_data()
    {
        QTest::addColumn<QStringList>("descriptions");   // of the ports ttyT0, ttyT1, ...
        QTest::addColumn<QString>("port");               // empty: none is ours

        QTest::addRow("ST virtual COM port")
            << QStringList({"Standard serial port", "STMicroelectronics Virtual COM Port"}) << "ttyT1";
        QTest::addRow("USB serial device") << QStringList({"USB Serial Device"}) << "ttyT0";
        QTest::addRow("both: the first listed")
            << QStringList({"Modem", "USB Serial Device", "STMicroelectronics Virtual COM Port"})
            << "ttyT1";
        // The description must match in full: an extra character, other case, a trailing space, a
        // shorter text and an empty one all leave the port name empty.
        QTest::addRow("near misses")
            << QStringList({"STMicroelectronics Virtual COM PortX", "USB Serial DeviceX",
                            "usb serial device", "STMicroelectronics Virtual COM Port ",
                            "USB Serial", ""})
            << "";
    }

    void serialPortIsChosenByItsDescription()
    {
        QFETCH(QStringList, descriptions);
        QFETCH(QString, port);

        CSerialPortAccess access;
        // Ports are named by their position in the row, so the expected name tells which entry was
        // picked: index 1 is ttyT1.
        access.listPorts = [descriptions] {
            QList<CSerialPortAccess::SPort> ports;
            for (int i = 0; i < descriptions.size(); ++i)
                ports.append({QStringLiteral("ttyT%1").arg(i), descriptions.at(i)});
            return ports;
        };
        access.isPresent = [](const QString &) { return false; };
        SDeviceSettings device;
        device.workMode = 0;
        std::unique_ptr<QBrennixAbstractExchanger> link(createExchanger(device, SServerSettings(), access));
        auto *serial = qobject_cast<QComPortExchanger *>(link.get());
        QVERIFY(serial);
        QCOMPARE(serial->findComPort(), port);
    }

    void bluetoothLooksForTheTrackerOfTheId()
    {
        auto platform = std::make_shared<CFakeBluetoothPlatform>();
        // Both names begin with BRENNIX_7 and the shorter one is listed first, so a search by
        // prefix or by the first hit would connect to device 4 instead of 5.
        platform->devices = {CFakeBluetoothPlatform::device("BRENNIX_7", 4),
                             CFakeBluetoothPlatform::device("BRENNIX_77", 5)};
        platform->setConnect(CFakeBluetoothPlatform::CONNECT_HANGS);
        SDeviceSettings device;
        device.workMode = 2;
        device.deviceId = 77;
        device.password = QStringLiteral("Pw9xQ");
        CLogCapture log;
        std::unique_ptr<QBrennixAbstractExchanger> link(
            createExchanger(device, SServerSettings(), CSerialPortAccess::system(), platform));
        QVERIFY(qobject_cast<QBTExchanger *>(link.get()));
        QCOMPARE(link->parent(), static_cast<QObject *>(nullptr));
        link->open();
        QTRY_COMPARE(platform->events(), QStringList{"connect 5"});
        QCOMPARE(CLogCapture::lines(), QStringList{"Start search device:  \"BRENNIX_77\""});
    }

    void relayAsksForTheTypeItsIdImplies_data()
    {
        QTest::addColumn<int>("trackerId");
        QTest::addColumn<QByteArray>("request");

        QTest::addRow("949999") << 949999 << QByteArray("$CONNECT:949999,4,0,Pw9xQ");
        QTest::addRow("950000") << 950000 << QByteArray("$CONNECT:950000,3,0,Pw9xQ");
        // -5 is sent as an unsigned 32-bit number, 4294967296 - 5 = 4294967291, yet still asks for
        // type 4: the limit of 950000 is applied to the signed value.
        QTest::addRow("negative") << -5 << QByteArray("$CONNECT:4294967291,4,0,Pw9xQ");
    }

    void relayAsksForTheTypeItsIdImplies()
    {
        QFETCH(int, trackerId);
        QFETCH(QByteArray, request);

        // The relay listens before the settings are filled in, because its port number goes into
        // them.
        QRelayServerEmulator relay;
        QVERIFY(relay.listen());
        SDeviceSettings device;
        device.workMode = 1;
        device.deviceId = trackerId;
        device.password = QStringLiteral("Pw9xQ");
        SServerSettings server;
        server.host = QStringLiteral("127.0.0.1");
        // Only the low 16 bits of the setting are a port.
        server.port = relay.port() + 0x10000;

        std::unique_ptr<QBrennixAbstractExchanger> link(createExchanger(device, server));
        auto *relayLink = qobject_cast<QTcpExchanger *>(link.get());
        QVERIFY(relayLink);
        QCOMPARE(link->parent(), static_cast<QObject *>(nullptr));
        // The connection comes up before open() is called. After open() the relay must hold
        // exactly one line, the request.
        QTRY_VERIFY(relayLink->isConnected());
        link->open();
        QTRY_COMPARE(relay.lines, QByteArrayList{request});
    }
};

QTEST_GUILESS_MAIN(tst_ExchangerFactory)
#include "tst_ExchangerFactory.moc"
