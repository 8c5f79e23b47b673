// The peripheral, alarm and message pages in the real window: what a tracker
// holds is shown there after the read, a click on a message box is written
// back as exactly one command, and a model without the peripheral page still
// keeps those settings.
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>

#include "controller/QBrennixConfig.h"
#include "AccessibleWalk.h"
#include "tests/gui/CAccessibilityClient.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/CLogCapture.h"

namespace {

const QString kPeriph = QStringLiteral("pagePeriph");
const QString kAlarm = QStringLiteral("pageAlarm");
const QString kMessages = QStringLiteral("pageMessages");

bool within(QObject *object, QObject *ancestor)
{
    for (; object; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

QString mask(const QMap<int, QString> &bytes)
{
    QStringList fields;
    for (int i = 0; i < 16; ++i)
        fields << bytes.value(i, QStringLiteral("0"));
    return fields.join(QLatin1Char(','));
}

QString repeated(const QString &field, int count)
{
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << field;
    return fields.join(QLatin1Char(','));
}

// Log lines that say a QML file failed at run time, and every QML message
// of these pages' files.
QStringList qmlFaults(const QStringList &lines)
{
    static const QStringList files = {"Device/PagePeriph.qml", "Device/Periph", "Device/PageAlarm.qml",
                                      "Device/PageMessages.qml", "Page is not available: PagePeriph",
                                      "Page is not available: PageAlarm", "Page is not available: PageMessages"};
    QStringList faults;
    for (const QString &line : lines) {
        bool fault = line.contains(QLatin1String("TypeError")) || line.contains(QLatin1String("ReferenceError"))
            || line.contains(QLatin1String("Binding loop"));
        for (const QString &file : files)
            fault = fault || line.contains(file);
        if (fault)
            faults << line;
    }
    return faults;
}

} // namespace

class tst_WindowPeriphAlarmMessages : public QObject
{
    Q_OBJECT

private:
    QQuickItem *page(CWindowRig &rig, const QString &name)
    {
        return qobject_cast<QQuickItem *>(rig.object(name));
    }

    QQuickItem *maskBox(CWindowRig &rig, const QString &command, int bit)
    {
        return CWindowRig::findItem(page(rig, kMessages), [&](QQuickItem *item) {
            return item->objectName() == command && item->property("number").toInt() == bit
                && item->property("checked").isValid();
        });
    }

    QQuickItem *sectionHeader(CWindowRig &rig, const QString &pageName, const QString &title)
    {
        return CWindowRig::findItem(page(rig, pageName), [&](QQuickItem *item) {
            return item->property("visibleEx").isValid() && item->property("text").toString() == title;
        });
    }

    QString get(CWindowRig &rig, const QString &pageName, const QString &command)
    {
        return rig.call(rig.object(pageName), qPrintable(QStringLiteral("get") + command)).toString();
    }

private slots:
    void readShowsTheTrackersValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("shown");

        QTest::addRow("type 3 S232") << 3 << 0 << kPeriph << "S232" << "CANLOGTXT" << "CANLOGTXT";
        QTest::addRow("type 3 SFUL") << 3 << 0 << kPeriph << "SFUL" << "10,20,30,100,200,300,400"
                                     << "10,20,30,100,200,300,400";
        QTest::addRow("type 3 SREL") << 3 << 0 << kPeriph << "SREL" << "OVSP,303" << "OVSP,303";
        QTest::addRow("type 3 ENGC") << 3 << 0 << kPeriph << "ENGC" << "2,6" << "2,6";
        QTest::addRow("type 3 SDCF") << 3 << 0 << kPeriph << "SDCF" << "3" << "3";
        QTest::addRow("type 3 CALM") << 3 << 0 << kAlarm << "CALM" << "SMSSRV,+70000000000,INP3"
                                     << "SMSSRV,+70000000000,INP3";
        QTest::addRow("type 3 CAUD") << 3 << 0 << kAlarm << "CAUD" << "t=150" << "t=100";
        QTest::addRow("type 3 MSG1") << 3 << 0 << kMessages << "MSG1"
                                     << "0f,08," + repeated(QStringLiteral("00"), 14) << mask({{0, "f"}, {1, "8"}});
        QTest::addRow("type 4.0 hidden SREL2") << 4 << 0 << kPeriph << "SREL2" << "OVSP,07" << "OVSP,07";
        QTest::addRow("type 4.0 hidden DINP") << 4 << 0 << kPeriph << "DINP" << "NEG,NEG,NEG" << "NEG,NEG,NEG";
        QTest::addRow("type 4 SPWR") << 4 << 0 << kPeriph << "SPWR" << "USR,2" << "USR,2";
        QTest::addRow("type 4 MSG2") << 4 << 0 << kMessages << "MSG2" << mask({{1, "10"}, {9, "e3"}})
                                     << mask({{1, "10"}, {9, "e3"}});
        QTest::addRow("type 5 CALM") << 5 << 0 << kAlarm << "CALM" << "SRV,+71234567890,INP1"
                                     << "SRV,+71234567890,";
        QTest::addRow("type 5 MSG1") << 5 << 0 << kMessages << "MSG1" << mask({{0, "ff"}, {1, "88"}})
                                     << mask({{0, "ff"}, {1, "8"}});
    }

    // The page shows the tracker's value, and what it shows is what the
    // controller keeps: the read ends with the page's reading of the value.
    void readShowsTheTrackersValues()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(QString, pageName);
        QFETCH(QString, command);
        QFETCH(QString, held);
        QFETCH(QString, shown);

        CWindowRig rig(type, subType);
        rig.tracker.settings[command] = held;
        QVERIFY(rig.start());
        QCOMPARE(get(rig, pageName, command), shown);
        QCOMPARE(rig.controller()->deviceValues.value(command), shown);
    }

    // What a user reads on the alarm page after the read.
    void alarmPageShowsWhatWasRead()
    {
        CWindowRig rig(3);
        rig.tracker.settings[QStringLiteral("CALM")] = QStringLiteral("SMSSRV,+70000000000,INP3");
        rig.tracker.settings[QStringLiteral("CAUD")] = QStringLiteral("t=150");
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(QStringLiteral("Тревожная кнопка")));
        QVERIFY(rig.waitForFrame());
        const QStringList texts = rig.shownTexts();
        for (const QString &expected : {"СМС и сообщение на сервер", "+70000000000", "Вход 3", "100"})
            QVERIFY2(texts.contains(expected), qPrintable(expected + " not in: " + texts.join(" | ")));
    }

    void readLogsNoFaultOfThesePages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 4") << 4;
    }

    void readLogsNoFaultOfThesePages()
    {
        QFETCH(int, type);
        CLogCapture log;
        CWindowRig rig(type);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        const QStringList lines = CLogCapture::lines();
        QCOMPARE(qmlFaults(lines), QStringList());
        const QStringList mine = {"S232", "S485", "LSID", "SFUL", "SPWR", "SUPWR", "SREL", "SREL2", "DINP",
                                  "BTCF", "ENGC", "SDCF", "CALM", "CAUD", "MSG1", "MSG2"};
        for (const QString &line : lines) {
            for (const QString &cmd : mine)
                QVERIFY2(!line.contains(QStringLiteral("Cannot find page for command:  \"%1\"").arg(cmd)),
                         qPrintable(line));
        }
        // The factory masks came through the message page.
        QCOMPARE(rig.controller()->deviceValues.value(QStringLiteral("MSG1")), mask({{0, "f"}, {1, "8"}}));
    }

    void messageBoxClickWritesOneMoreBit()
    {
        CWindowRig rig(3);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(QStringLiteral("Сообщения")));
        QTRY_VERIFY(page(rig, kMessages)->isVisible());

        QQuickItem *motion = maskBox(rig, QStringLiteral("MSG1"), 11);
        QQuickItem *odometer = maskBox(rig, QStringLiteral("MSG1"), 24);
        QVERIFY(motion && odometer);
        QVERIFY(!rig.click(odometer));
        QVERIFY(rig.click(sectionHeader(rig, kMessages, QStringLiteral("Основные параметры"))));
        QTRY_VERIFY(odometer->isVisible());
        QCOMPARE(motion->property("checked").toBool(), true);
        QCOMPARE(odometer->property("checked").toBool(), false);

        const int mark = rig.tracker.received.size();
        QVERIFY(rig.click(odometer));
        QTRY_COMPARE(odometer->property("checked").toBool(), true);
        QVERIFY(rig.click(rig.item(QStringLiteral("acceptButton"))));
        QVERIFY(rig.waitReady());
        QTest::qWait(50);
        const QByteArray written = "AT+MSG1=" + rig.tracker.password.toLatin1() + ","
            + mask({{0, "f"}, {1, "8"}, {3, "1"}}).toLatin1();
        QCOMPARE(rig.tracker.received.mid(mark), QByteArrayList{written});
    }

    // Without a mouse: a screen reader opens the section by its name, the
    // keyboard types an address, and the apply writes the address with the
    // Bluetooth mode it implies.
    void sectionOpensForAssistiveTechnology()
    {
        CWindowRig rig(4);
        rig.tracker.settings[QStringLiteral("LSID")] = QStringLiteral("1,2,3,4");
        rig.tracker.settings[QStringLiteral("BTCF")] = QStringLiteral("0");
        rig.tracker.settings[QStringLiteral("S485")] = QStringLiteral("LLS");
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(QStringLiteral("Периферия")));
        QTRY_VERIFY(page(rig, kPeriph)->isVisible());

        QQuickItem *header = sectionHeader(rig, kPeriph, QStringLiteral("Датчики RS-485 и Bluetooth"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(header);
        QVERIFY(iface && iface->actionInterface());
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Датчики RS-485 и Bluetooth"));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(header->property("visibleEx").toBool());

        // The wrappers carry the command name only for QML; the field itself
        // is the first object of that name.
        QQuickItem *field = rig.control(kPeriph, QStringLiteral("LSID"), 0);
        QVERIFY(field && field->property("selectByMouse").isValid());
        QVERIFY(rig.waitForFrame());
        QVERIFY(field->isVisible());
        field->forceActiveFocus(Qt::TabFocusReason);
        rig.pressKey(Qt::Key_End);
        rig.pressKey(Qt::Key_Backspace);
        rig.typeText(QStringLiteral("T7"));
        QCOMPARE(get(rig, kPeriph, QStringLiteral("LSID")), QStringLiteral("T7,2,3,4"));

        const int mark = rig.tracker.received.size();
        QVERIFY(rig.click(rig.item(QStringLiteral("acceptButton"))));
        QVERIFY(rig.waitReady());
        QTest::qWait(50);
        const QByteArray password = rig.tracker.password.toLatin1();
        QCOMPARE(rig.tracker.received.mid(mark),
                 (QByteArrayList{"AT+BTCF=" + password + ",1", "AT+LSID=" + password + ",T7,2,3,4"}));
    }

    void everyControlIsNamedForAssistiveTechnology_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<int>("controls");
        // Controls a client must find once every section is open: type 3
        // shows all of them but the Bluetooth module's.
        QTest::addRow("peripheral") << QStringLiteral("Периферия") << kPeriph << 27;
        QTest::addRow("alarm") << QStringLiteral("Тревожная кнопка") << kAlarm << 4;
        // The emulated firmware is the one with the Sen section: every box.
        QTest::addRow("messages") << QStringLiteral("Сообщения") << kMessages << 93;
    }

    // Each control a user edits reaches a screen reader with the words of its
    // label: a name, or for a combo box (named by the option it shows) a
    // description.
    void everyControlIsNamedForAssistiveTechnology()
    {
        QFETCH(QString, menu);
        QFETCH(QString, pageName);
        QFETCH(int, controls);

        CAccessibilityClient client;
        CWindowRig rig(3);
        rig.tracker.settings[QStringLiteral("S485")] = QStringLiteral("LLS");
        rig.tracker.settings[QStringLiteral("SPWR")] = QStringLiteral("USR,0");
        rig.tracker.settings[QStringLiteral("SREL")] = QStringLiteral("OVSP,07");
        rig.tracker.settings[QStringLiteral("SREL2")] = QStringLiteral("OVSP,07");
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(menu));
        QQuickItem *shownPage = page(rig, pageName);
        QTRY_VERIFY(shownPage->isVisible());
        QList<QQuickItem *> headers;
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->property("visibleEx").isValid())
                headers << item;
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(shownPage);
        for (QQuickItem *header : headers) {
            if (header->isVisible())
                header->setProperty("visibleEx", true);
        }
        QVERIFY(rig.waitForFrame());

        int found = 0;
        QStringList unnamed;
        walk(QAccessible::queryAccessibleInterface(rig.window()), [&](QAccessibleInterface *iface) {
            // Hidden controls stay in the tree, marked invisible; a reader
            // passes over them.
            if (!within(iface->object(), shownPage) || iface->state().invisible)
                return;
            const QAccessible::Role role = iface->role();
            // A combo box shows its option in a text field of its own; the
            // box carries the words for both.
            if (iface->parent() && iface->parent()->role() == QAccessible::ComboBox)
                return;
            QString words;
            if (role == QAccessible::ComboBox)
                words = iface->text(QAccessible::Description);
            else if (role == QAccessible::EditableText || role == QAccessible::SpinBox || role == QAccessible::CheckBox)
                words = iface->text(QAccessible::Name);
            else
                return;
            ++found;
            if (words.trimmed().isEmpty())
                unnamed << QString::number(role) + QLatin1Char(' ') + iface->object()->objectName();
        });
        QCOMPARE(unnamed, QStringList());
        QCOMPARE(found, controls);
    }

    // The sensor addresses read after the module's mode decide it: the
    // controller then holds the mode they imply, and the tracker keeps its own
    // until an apply writes it.
    void addressesReadLastDecideBluetooth()
    {
        CWindowRig rig(4);
        rig.tracker.settings[QStringLiteral("BTCF")] = QStringLiteral("1");
        rig.tracker.settings[QStringLiteral("LSID")] = QStringLiteral("1,2,3,4");
        QVERIFY(rig.start());
        QCOMPARE(get(rig, kPeriph, QStringLiteral("BTCF")), QStringLiteral("0"));
        QCOMPARE(rig.controller()->deviceValues.value(QStringLiteral("BTCF")), QStringLiteral("0"));
        QCOMPARE(rig.tracker.settings.value(QStringLiteral("BTCF")), QStringLiteral("1"));
    }

    // The type-5 window has no peripheral page; its settings are read and kept
    // all the same, and only the page lookup fails.
    void type5KeepsPeripheralValuesWithoutAPage()
    {
        CLogCapture log;
        CWindowRig rig(5);
        const QMap<QString, QString> held = {
            {"BTCF", "1"}, {"DINP", "NEG,POS,NEG"}, {"LSID", "T1,2,3,4"}, {"S485", "NMEA"},
            {"SFUL", "1,2,3,4,5,6,7"}, {"SPWR", "24,1"}, {"SREL", "ON,0"}, {"SUPWR", "1100,1200"}};
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            rig.tracker.settings[it.key()] = it.value();
        QVERIFY(rig.start());
        QVERIFY(!rig.object(kPeriph));
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            QVERIFY2(CLogCapture::count(QStringLiteral("Cannot find page for command:  \"%1\"").arg(it.key())) >= 1,
                     qPrintable(it.key()));
            QCOMPARE(rig.controller()->deviceValues.value(it.key()), it.value());
        }
        for (const QString &cmd : {"CALM", "MSG1", "MSG2"})
            QCOMPARE(CLogCapture::count(QStringLiteral("Cannot find page for command:  \"%1\"").arg(cmd)), 0);
        QCOMPARE(qmlFaults(CLogCapture::lines()), QStringList());
    }
};

QTEST_MAIN(tst_WindowPeriphAlarmMessages)
#include "tst_WindowPeriphAlarmMessages.moc"
