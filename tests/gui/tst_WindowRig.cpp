// The end-to-end rig itself: the real window, bridge and controller reach the
// ready state with an emulated tracker, and what the rig reports of them is
// what happened.
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "controller/QBrennixConfig.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/CLogCapture.h"

// Tests build their own CWindowRig, let start() run the read, and compare what the window shows,
// what the controller keeps in deviceValues and what the emulated tracker received. Tracker
// settings must be in place before start(), since its read carries them to the controller. No rig
// is shared between tests, so the record of received commands begins afresh in each.
class tst_WindowRig : public QObject
{
    Q_OBJECT

private slots:
    void readsTheTrackerAndShowsItsModel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("deviceLine");
        QTest::addRow("type 3") << 3 << QStringLiteral("Tolvask6X. FW 27. ID 81");
        QTest::addRow("type 4") << 4 << QStringLiteral("Tolvask4X. FW 27. ID 81");
    }

    void readsTheTrackerAndShowsItsModel()
    {
        QFETCH(int, type);
        QFETCH(QString, deviceLine);
        CWindowRig rig(type);
        QVERIFY(rig.start());
        QCOMPARE(rig.stateName(), QStringLiteral("STATE_READY_WORK"));
        QCOMPARE(rig.window()->property("hwVer").toInt(), type);
        // Every setting of the model was asked for once.
        for (const QString &cmd : QTrackerEmulator::settingCommands(type))
            QCOMPARE(rig.tracker.timesReceived(cmd), 1);
        const QStringList texts = rig.shownTexts();
        QVERIFY2(texts.contains(deviceLine), qPrintable(texts.join(" | ")));
    }

    void menuClickSwitchesThePage()
    {
        CWindowRig rig(4);
        QVERIFY(rig.start());
        QCOMPARE(rig.window()->property("currentPage").toInt(), 0);
        QVERIFY(rig.clickMenu(QStringLiteral("Роуминг")));
        // Polls, because the switch from page 0 to 8 need not be finished when clickMenu returns.
        QTRY_COMPARE(rig.window()->property("currentPage").toInt(), 8);
        QVERIFY(!rig.clickMenu(QStringLiteral("Нет такого")));
    }

    void applyWithoutEditsWritesNothing()
    {
        CWindowRig rig(4);
        QVERIFY(rig.start());
        // The read has already filled received, so only entries past this count belong to the
        // apply; if none are added, mid(mark) is empty.
        const int mark = rig.tracker.received.size();
        QVERIFY(rig.click(rig.item(QStringLiteral("acceptButton"))));
        QVERIFY(rig.waitReady());
        // Keeps the event loop running so that a late write would still be caught by the
        // comparison.
        QTest::qWait(50);
        QCOMPARE(rig.tracker.received.mid(mark), QByteArrayList());
    }

    void factoryProfileBecomesTheTrackersSettings()
    {
        CWindowRig rig(3);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.tracker.settings.value(QStringLiteral("SMSD")).contains(QLatin1Char(',')));
        // Without this difference from the defaults, the comparison after the read would pass even
        // if the profile had changed nothing.
        QVERIFY(rig.tracker.settings.value(QStringLiteral("SMSD")) != QTrackerEmulator::defaultSettings(3).value(QStringLiteral("SMSD")));
        QVERIFY(rig.start());
        QCOMPARE(rig.controller()->deviceValues.value(QStringLiteral("SMSD")),
                 rig.tracker.settings.value(QStringLiteral("SMSD")));
        CWindowRig none(5);
        // Type 5 must be refused, and the result is known without starting this rig.
        QVERIFY(!none.useFactorySettings());
    }
};

QTEST_MAIN(tst_WindowRig)
#include "tst_WindowRig.moc"
