/*
 * Checks the lists of commands that are read from each tracker model, and the cursor that runs
 * through them. selectHardware picks the table for a hardware type, reset puts the cursor at the
 * start, and nextCommand returns a command and moves on until atEnd. The table and the cursor are
 * independent: choosing a model changes the first and leaves the second alone. The tables map each
 * command to a page name and can also be had without a list object, through modelTable.
 */
#include <QtTest>

#include "controller/CTargetCommandList.h"

namespace {

// Sets only the two fields that the tests vary; the others keep what the constructor gives them.
SHwVersion hw(quint16 type, quint16 subType = 0)
{
    SHwVersion version;
    version.hwType = type;
    version.hwSubType = subType;
    return version;
}

// Resets first, so earlier reads don't shorten the result. It leaves the cursor at the end, where
// cursorStopsAtTheEnd goes on.
QStringList readAll(CTargetCommandList &list)
{
    QStringList order;
    list.reset();
    while (!list.atEnd())
        order << list.nextCommand();
    return order;
}

} // namespace

class tst_CTargetCommandList : public QObject
{
    Q_OBJECT

private slots:
    void readOrderOfEachModel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QStringList>("order");

        // The three lists are in alphabetical order, with 28, 24 and 20 commands.
        const QStringList type3 = {"BPWR", "BTCF", "CALM", "CAUD", "DINP", "ENGC", "IBTN",
                                   "LSID", "MSG1", "MSG2", "OVSP", "S232", "S485", "SASD",
                                   "SDCF", "SFUL", "SGDT", "SGDT2", "SMSD", "SMTD", "SPWR",
                                   "SREL", "SREL2", "SRMN", "SSLP", "SSPR", "SUPWR", "TSID"};
        const QStringList type4 = {"BPWR", "BTCF", "C1WR", "CALM", "DINP", "IBTN", "LSID",
                                   "MSG1", "MSG2", "OVSP", "S485", "SASD", "SFUL", "SGDT",
                                   "SMSD", "SMTD", "SPWR", "SREL", "SREL2", "SRMN", "SSLP",
                                   "SSPR", "SUPWR", "TSID"};
        const QStringList type5 = {"BPWR", "BTCF", "CALM", "DINP", "LSID", "MSG1", "MSG2",
                                   "OVSP", "S485", "SASD", "SFUL", "SGDT", "SMSD", "SMTD",
                                   "SPWR", "SREL", "SRMN", "SSLP", "SSPR", "SUPWR"};
        QTest::addRow("type 3") << 3 << 0 << type3;
        QTest::addRow("type 4") << 4 << 0 << type4;
        // The sub-type makes no difference here: the same list is expected as for sub-type 0.
        QTest::addRow("type 4, sub-type 1") << 4 << 1 << type4;
        QTest::addRow("type 5") << 5 << 0 << type5;
    }

    void readOrderOfEachModel()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(QStringList, order);

        CTargetCommandList list;
        list.selectHardware(hw(quint16(type), quint16(subType)));
        QCOMPARE(readAll(list), order);
        // The cursor is at the end by now, yet table and keys still give the whole list: neither
        // depends on it.
        QCOMPARE(list.table().keys(), order);
        QCOMPARE(list.keys(), order);
    }

    void pageOfEachCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("page");
        // Each digit is one type, so "34" means that types 3 and 4 have the command and type 5
        // does not.
        QTest::addColumn<QString>("models");   // the types whose table holds it

        QTest::newRow("SMSD") << "SMSD" << "pageConnection" << "345";
        QTest::newRow("SASD") << "SASD" << "pageConnection" << "345";
        QTest::newRow("SSPR") << "SSPR" << "pageConnection" << "345";
        QTest::newRow("SGDT") << "SGDT" << "pageSettingsSim" << "345";
        QTest::newRow("SGDT2") << "SGDT2" << "pageSettingsSim" << "3";
        QTest::newRow("SMTD") << "SMTD" << "pageTrack" << "345";
        QTest::newRow("OVSP") << "OVSP" << "pageTrack" << "345";
        QTest::newRow("S232") << "S232" << "pagePeriph" << "3";
        QTest::newRow("S485") << "S485" << "pagePeriph" << "345";
        QTest::newRow("LSID") << "LSID" << "pagePeriph" << "345";
        QTest::newRow("SFUL") << "SFUL" << "pagePeriph" << "345";
        QTest::newRow("SPWR") << "SPWR" << "pagePeriph" << "345";
        QTest::newRow("SUPWR") << "SUPWR" << "pagePeriph" << "345";
        QTest::newRow("SREL") << "SREL" << "pagePeriph" << "345";
        QTest::newRow("SREL2") << "SREL2" << "pagePeriph" << "34";
        QTest::newRow("DINP") << "DINP" << "pagePeriph" << "345";
        QTest::newRow("BTCF") << "BTCF" << "pagePeriph" << "345";
        QTest::newRow("ENGC") << "ENGC" << "pagePeriph" << "3";
        QTest::newRow("SDCF") << "SDCF" << "pagePeriph" << "3";
        QTest::newRow("TSID") << "TSID" << "pageOwScan" << "34";
        QTest::newRow("IBTN") << "IBTN" << "pageOwScan" << "34";
        QTest::newRow("C1WR") << "C1WR" << "pageOwScan" << "4";
        QTest::newRow("CALM") << "CALM" << "pageAlarm" << "345";
        QTest::newRow("CAUD") << "CAUD" << "pageAlarm" << "3";
        QTest::newRow("MSG1") << "MSG1" << "pageMessages" << "345";
        QTest::newRow("MSG2") << "MSG2" << "pageMessages" << "345";
        QTest::newRow("SRMN") << "SRMN" << "pageRoaming" << "345";
        QTest::newRow("SSLP") << "SSLP" << "pageTraffic" << "345";
        QTest::newRow("BPWR") << "BPWR" << "pageTraffic" << "345";
    }

    void pageOfEachCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, page);
        QFETCH(QString, models);

        // Each row is tried on all three tables, so a command that turns up in a model that should
        // lack it fails as well.
        for (quint16 type : {quint16(3), quint16(4), quint16(5)}) {
            const TCommandPageMap &table = CTargetCommandList::modelTable(type);
            const bool expected = models.contains(QString::number(type));
            QVERIFY2(table.contains(command) == expected,
                     qPrintable(QStringLiteral("type %1").arg(type)));
            // For a missing command value would return an empty page, so the page is compared only
            // where the command belongs.
            if (expected)
                QCOMPARE(table.value(command), page);
        }
    }

    void unknownTypeKeepsThePreviousList_data()
    {
        QTest::addColumn<int>("unknownType");
        QTest::addColumn<int>("subType");

        QTest::addRow("type 0") << 0 << 0;
        QTest::addRow("type 6") << 6 << 0;
        // A sub-type other than 0 must show up in the message, here as "Unknown target: 2.1".
        QTest::addRow("type 2, sub-type 1") << 2 << 1;
        QTest::addRow("type 65535") << 65535 << 7;
    }

    void unknownTypeKeepsThePreviousList()
    {
        QFETCH(int, unknownType);
        QFETCH(int, subType);

        CTargetCommandList list;
        list.selectHardware(hw(3));
        // Two reads take BPWR and BTCF and leave the cursor at 2, where type 3 has CALM. A cursor
        // set back by the failed selection would give BPWR again.
        list.nextCommand();
        list.nextCommand();

        const QByteArray message = "Unknown target: " + QByteArray::number(unknownType) + '.'
                                   + QByteArray::number(subType);
        // Must come before the call that logs. It keeps the message out of the output and also
        // fails the test if the message never appears, and the text has to match exactly.
        QTest::ignoreMessage(QtCriticalMsg, message.constData());
        list.selectHardware(hw(quint16(unknownType), quint16(subType)));

        QCOMPARE(list.table(), CTargetCommandList::modelTable(3));
        QCOMPARE(list.pos(), 2);
        QCOMPARE(list.nextCommand(), QStringLiteral("CALM"));
    }

    // With no earlier list to keep, the table stays empty. A walk over it is at its end right
    // after reset, and nextCommand returns an empty string.
    void unknownTypeOnAFreshListLeavesItEmpty()
    {
        CTargetCommandList list;
        QTest::ignoreMessage(QtCriticalMsg, "Unknown target: 0.0");
        list.selectHardware(hw(0));
        QVERIFY(list.table().isEmpty());
        list.reset();
        QVERIFY(list.atEnd());
        QCOMPARE(list.nextCommand(), QString());
    }

    void selectingAModelLeavesTheCursor()
    {
        CTargetCommandList list;
        list.selectHardware(hw(3));
        for (int i = 0; i < 5; ++i)
            list.nextCommand();
        // Five reads on type 3 leave the cursor at 5, and the change of model keeps that number
        // although the list under it is now another. A caller that wants the new list from its
        // first command has to call reset, as is done below.
        list.selectHardware(hw(4));
        QCOMPARE(list.pos(), 5);
        // The type-4 list at index 5.
        QCOMPARE(list.nextCommand(), QStringLiteral("IBTN"));
        list.reset();
        QCOMPARE(list.nextCommand(), QStringLiteral("BPWR"));
    }

    void cursorStopsAtTheEnd()
    {
        CTargetCommandList list;
        list.selectHardware(hw(5));
        QCOMPARE(readAll(list).size(), 20);
        QVERIFY(list.atEnd());
        // At the end nextCommand returns an empty string and the position stays at the list's size
        // of 20 rather than growing with further calls.
        QCOMPARE(list.nextCommand(), QString());
        QCOMPARE(list.pos(), 20);
    }
};

QTEST_GUILESS_MAIN(tst_CTargetCommandList)
#include "tst_CTargetCommandList.moc"
