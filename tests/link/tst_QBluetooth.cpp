/*
 * Checks that QBluetooth walks the records of a fake platform by kind, copies them out whole and
 * gives the adapter back. Each test fills a CFakeBluetoothPlatform, hands it to the search as a
 * shared pointer and keeps its own pointer to it. The order of calls is findFirstRadio,
 * findFirstDevice, then getDeviceInfo and findNextDevice in turn until the latter returns false.
 */
#include <QtTest>

#include <memory>

#include "link/QBluetooth.h"
#include "tests/support/CFakeBluetoothPlatform.h"

class tst_QBluetooth : public QObject
{
    Q_OBJECT

private:
    // Every record the search walks, by name.
    static QStringList walk(QBluetooth &search, int flags)
    {
        QStringList names;
        if (!search.findFirstDevice(flags))
            return names;
        QBluetooth::SDeviceInfo info;
        // findFirstDevice already stands on the first record, so it is read before findNextDevice
        // moves on; advancing first would lose it.
        do {
            if (search.getDeviceInfo(info))
                names << info.name;
        } while (search.findNextDevice());
        return names;
    }

private slots:
    void searchTakesTheFlaggedKinds_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("names");

        // Flags add up, and a record comes once, in platform order. The third device is both
        // unknown and connected, so either flag alone finds it.
        QTest::addRow("remembered and unknown: all") << int(QBluetooth::FIND_REMEMBERED | QBluetooth::FIND_UNKNOWN)
                                                     << QStringList({"paired", "new", "new, connected"});
        QTest::addRow("remembered") << int(QBluetooth::FIND_REMEMBERED) << QStringList({"paired"});
        QTest::addRow("authenticated") << int(QBluetooth::FIND_AUTHENTICATED) << QStringList({"paired"});
        QTest::addRow("unknown") << int(QBluetooth::FIND_UNKNOWN) << QStringList({"new", "new, connected"});
        QTest::addRow("connected") << int(QBluetooth::FIND_CONNECTED) << QStringList({"new, connected"});
        QTest::addRow("none") << 0 << QStringList();
    }

    void searchTakesTheFlaggedKinds()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, names);

        auto platform = std::make_shared<CFakeBluetoothPlatform>();
        IBluetoothPlatform::SKnownDevice connected = CFakeBluetoothPlatform::device("new, connected", 3, false);
        connected.connected = true;
        platform->devices = {CFakeBluetoothPlatform::device("paired", 1),
                             CFakeBluetoothPlatform::device("new", 2, false), connected};
        QBluetooth search(platform);
        QVERIFY(search.findFirstRadio());
        QCOMPARE(walk(search, flags), names);
    }

    void recordIsCopiedWhole()
    {
        auto platform = std::make_shared<CFakeBluetoothPlatform>();
        // Six different bytes in the address: cutting it to 32 bits or turning the byte order
        // round would change the value compared below.
        IBluetoothPlatform::SKnownDevice record = CFakeBluetoothPlatform::device("BRENNIX_5", 0xA1B2C3D4E5F6, false);
        record.connected = true;
        platform->devices = {record};
        QBluetooth search(platform);
        QBluetooth::SDeviceInfo info;
        // A marker, so that a refused call that still writes into the record is noticed.
        info.name = QStringLiteral("untouched");
        // Nothing to copy before a search has found something.
        QVERIFY(!search.getDeviceInfo(info));
        QCOMPARE(info.name, QStringLiteral("untouched"));

        QVERIFY(search.findFirstRadio());
        QVERIFY(search.findFirstDevice(QBluetooth::FIND_REMEMBERED | QBluetooth::FIND_UNKNOWN));
        QVERIFY(search.getDeviceInfo(info));
        QCOMPARE(info.name, QStringLiteral("BRENNIX_5"));
        QCOMPARE(info.address, Q_UINT64_C(0xA1B2C3D4E5F6));
        QCOMPARE(info.remembered, false);
        QCOMPARE(info.connected, true);
        QCOMPARE(info.authenticated, false);
        QCOMPARE(info.raw.address, record.address);
    }

    void adapterIsHeldUntilTheSearchCloses()
    {
        // Lives outside the inner block, so the count can still be asked after the search is
        // destroyed.
        auto platform = std::make_shared<CFakeBluetoothPlatform>();
        {
            QBluetooth search(platform);
            QVERIFY(search.findFirstRadio());
            // Finding the radio again does not take a second hold.
            QVERIFY(search.findFirstRadio());
            QCOMPARE(platform->adaptersHeld(), 1);
            search.closeSearch();
            QCOMPARE(platform->adaptersHeld(), 0);
            // closeSearch does not use up the object: the radio can be found again. This hold is
            // left open for the destructor to release.
            QVERIFY(search.findFirstRadio());
        }
        // Nor does a search left open outlive its owner.
        QCOMPARE(platform->adaptersHeld(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_QBluetooth)
#include "tst_QBluetooth.moc"
