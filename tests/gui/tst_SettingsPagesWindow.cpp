// The connection, SIM, track, roaming and operating-mode pages in the real
// window: a read shows the tracker's values on them, and one edit made on a
// page is the only thing an apply writes.
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>

#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include "controller/CProfileSettings.h"
#include "controller/QBrennixConfig.h"
#include "AccessibleWalk.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/QFakeExchanger.h"

namespace {

// The commands these pages show, by the page's objectName.
const QStringList kCommands = {"SMSD", "SASD", "SSPR", "SGDT", "SGDT2", "SMTD", "OVSP", "SRMN", "SSLP", "BPWR"};

void collect(QQuickItem *from, const std::function<bool(QQuickItem *)> &accept, QList<QQuickItem *> &found)
{
    if (!from)
        return;
    if (accept(from))
        found << from;
    for (QQuickItem *child : from->childItems())
        collect(child, accept, found);
}

// The controls a user types into, spins or picks from, of one command on one
// page, in the page's order (a combo box by its "count", a text field by its
// "cursorPosition", a spin box by its "maximumValue").
QList<QQuickItem *> inputs(const CWindowRig &rig, const QString &page, const QString &cmd, const char *kind)
{
    QList<QQuickItem *> found;
    collect(qobject_cast<QQuickItem *>(rig.object(page)),
            [&](QQuickItem *item) {
                return item->objectName() == cmd && item->metaObject()->indexOfProperty(kind) >= 0;
            },
            found);
    return found;
}

QStringList texts(const QList<QQuickItem *> &items, const char *property)
{
    QStringList result;
    for (QQuickItem *item : items)
        result << item->property(property).toString();
    return result;
}

// What the read must not leave in the log for these pages.
QStringList pageFaults()
{
    QStringList faults;
    for (const QString &line : CLogCapture::lines()) {
        if (line.contains(QLatin1String("TypeError")) || line.contains(QLatin1String("ReferenceError"))
            || line.contains(QLatin1String("Binding loop")))
            faults << line;
        // Any message that names one of these files is one of their faults.
        for (const QString &page : {"PageConnetion", "PageSim", "PageTrack", "PageRoaming", "PageWorkMode"}) {
            if ((line.contains(QLatin1String("Page is not available:")) && line.contains(page))
                || line.contains(page + QLatin1String(".qml")))
                faults << line;
        }
        for (const QString &cmd : kCommands) {
            if (line.contains(QLatin1String("Cannot find page for command: "))
                && line.contains(QLatin1Char('"') + cmd + QLatin1Char('"')))
                faults << line;
        }
    }
    return faults;
}

// As a screen reader's arrival does: Qt Quick gives its controls their
// accessible roles only while the platform's accessibility is on.
void activateAccessibility()
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

// The label a user reads beside a control: the text of a check box, else
// the label of the row the control stands in.
QString labelOf(QQuickItem *control)
{
    if (control->metaObject()->indexOfProperty("checkState") >= 0)
        return control->property("text").toString();
    for (QQuickItem *up = control->parentItem(); up; up = up->parentItem()) {
        if (up->metaObject()->indexOfProperty("label") >= 0)
            return up->property("label").toString();
    }
    return QString();
}

QString everyText(QAccessibleInterface *iface)
{
    QStringList texts;
    for (QAccessible::Text which : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        texts << iface->text(which);
    if (QAccessibleTextInterface *text = iface->textInterface())
        texts << text->text(0, text->characterCount());
    return texts.join(QLatin1Char('|'));
}

} // namespace

class tst_SettingsPagesWindow : public QObject
{
    Q_OBJECT

private slots:
    void readShowsTheTrackersValues()
    {
        CLogCapture log;
        CWindowRig rig(4);
        QVERIFY(rig.useFactorySettings());
        rig.tracker.settings["SMSD"] = QStringLiteral("192.0.2.33,21600,EGTS");
        rig.tracker.settings["SGDT"] = QStringLiteral("apn.fleet.example,driver,");
        rig.tracker.settings["SSLP"] = QStringLiteral("2,1,40,75,");
        rig.tracker.settings["SRMN"] = QStringLiteral("1,,,,5,60,600,1");
        rig.tracker.settings["BPWR"] = QStringLiteral("0,6,12,2,3");
        QVERIFY(rig.start());

        QCOMPARE(texts(inputs(rig, "pageConnection", "SMSD", "cursorPosition"), "text"),
                 QStringList({"192.0.2.33", "21600"}));
        QCOMPARE(texts(inputs(rig, "pageConnection", "SMSD", "count"), "displayText"), QStringList{"EGTS"});
        QCOMPARE(texts(inputs(rig, "pageConnection", "SSPR", "maximumValue"), "value"),
                 QStringList({"0", "1", "1"}));
        QCOMPARE(texts(inputs(rig, "pageSettingsSim", "SGDT", "cursorPosition"), "text"),
                 QStringList({"apn.fleet.example", "driver", ""}));
        QCOMPARE(texts(inputs(rig, "pageTraffic", "SSLP", "count"), "displayText").first(),
                 QStringLiteral("Используется для\nфиксации режима \nстоянки и движения"));
        QCOMPARE(texts(inputs(rig, "pageTraffic", "SSLP", "maximumValue"), "value"), QStringList({"40", "75"}));
        QCOMPARE(texts(inputs(rig, "pageTraffic", "BPWR", "maximumValue"), "value"),
                 QStringList({"0", "6", "3", "12"}));
        QCOMPARE(texts(inputs(rig, "pageRoaming", "SRMN", "maximumValue"), "value"),
                 QStringList({"5", "60", "600", "1"}));

        // Every value the pages were given came back to the controller as read
        // (the answers' trailing empty field aside).
        const auto values = rig.controller()->deviceValues;
        QCOMPARE(values.value("SMSD"), QStringLiteral("192.0.2.33,21600,EGTS"));
        QCOMPARE(values.value("SSLP"), QStringLiteral("2,1,40,75"));
        QCOMPARE(values.value("SMTD"), QStringLiteral("1,60,60,600,300,10,15,75,1000,0,0"));
        QCOMPARE(values.value("SRMN"), QStringLiteral("1,,,,5,60,600,1"));
        QCOMPARE(values.value("BPWR"), QStringLiteral("0,6,12,2,3"));
        QCOMPARE(pageFaults(), QStringList());
    }

    // Whatever the model, every value of these pages goes back to the
    // controller as the tracker sent it, and the read leaves no page fault.
    void everyModelReadsBackUnchanged_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addRow("type 3") << 3 << 0;
        QTest::addRow("type 4") << 4 << 0;
        QTest::addRow("type 4.1") << 4 << 1;
        QTest::addRow("type 5") << 5 << 0;
    }

    void everyModelReadsBackUnchanged()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        CLogCapture log;
        CWindowRig rig(type, subType);
        const QMap<QString, QString> held = {
            {"SMSD", "tracking.example,7000,BRXU"},
            {"SASD", "192.0.2.50,7001,EGTS"},
            {"SSPR", "720,30,40"},
            {"SGDT", "next,,"},
            {"SGDT2", "apn.second.example,me,pw"},
            {"SMTD", "2,61,62,601,30,11,16,76,1001,3,1"},
            {"OVSP", "110,95"},
            {"SRMN", type == 3 ? "3,,,,2,61,601,2" : "1,,,,2,61,601,2"},
            {"SSLP", type == 5 ? "0,1,41,61" : "2,0,41,61"},
            {"BPWR", "2,5,11,3,4"},
        };
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (rig.tracker.settings.contains(it.key()))
                rig.tracker.settings[it.key()] = it.value();
        }
        QVERIFY(rig.start());
        const auto values = rig.controller()->deviceValues;
        for (const QString &cmd : QTrackerEmulator::settingCommands(type)) {
            if (held.contains(cmd))
                QCOMPARE(values.value(cmd), held.value(cmd));
        }
        QCOMPARE(pageFaults(), QStringList());
    }

    // What an assistive technology reads for each control a user edits on
    // these pages is the label the user sees beside it.
    void controlsCarryTheirLabels_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("page");
        QTest::addRow("connection") << "Подключение" << "pageConnection";
        QTest::addRow("SIM") << "Настройки SIM" << "pageSettingsSim";
        QTest::addRow("track") << "Трек" << "pageTrack";
        QTest::addRow("roaming") << "Роуминг" << "pageRoaming";
        QTest::addRow("work mode") << "Режим работы" << "pageTraffic";
    }

    void controlsCarryTheirLabels()
    {
        QFETCH(QString, menu);
        QFETCH(QString, page);
        activateAccessibility();
        CWindowRig rig(3);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(menu));
        QTRY_VERIFY(rig.item(page)->isVisible());
        QList<QQuickItem *> controls;
        collect(rig.item(page),
                [](QQuickItem *item) {
                    const QMetaObject *meta = item->metaObject();
                    const bool field = meta->indexOfProperty("cursorPosition") >= 0;
                    const bool spin = meta->indexOfProperty("maximumValue") >= 0;
                    const bool check = meta->indexOfProperty("checkState") >= 0;
                    const bool combo = meta->indexOfProperty("highlightedIndex") >= 0;
                    // The editing parts carry the command's name; the combo box
                    // proper lies inside the named wrapper.
                    const bool named = !item->objectName().isEmpty();
                    return item->isVisible() && ((named && (field || spin || check)) || combo);
                },
                controls);
        QVERIFY(controls.size() >= 4);
        for (QQuickItem *control : controls) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface);
            const QString label = labelOf(control);
            QVERIFY2(!label.isEmpty(), qPrintable(control->objectName()));
            // Qt names a combo box by the option it shows; its label is the
            // description.
            const bool combo = control->metaObject()->indexOfProperty("highlightedIndex") >= 0;
            QCOMPARE(iface->text(combo ? QAccessible::Description : QAccessible::Name), label);
        }
    }

    // The SIM cards' passwords are shown while edited only, and nothing of
    // them reaches an assistive technology.
    void simPasswordsRevealNothing()
    {
        activateAccessibility();
        CWindowRig rig(3);
        rig.tracker.settings["SGDT"] = QStringLiteral("internet,fleet,s3cretpw");
        rig.tracker.settings["SGDT2"] = QStringLiteral("next,fleet,0therpw");
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(QStringLiteral("Настройки SIM")));
        const QList<QQuickItem *> fields = inputs(rig, "pageSettingsSim", "SGDT", "cursorPosition")
            + inputs(rig, "pageSettingsSim", "SGDT2", "cursorPosition");
        QCOMPARE(texts(fields, "text"), QStringList({"internet", "fleet", "s3cretpw", "next", "fleet", "0therpw"}));
        int passwords = 0;
        walk(QAccessible::queryAccessibleInterface(rig.window()), [&](QAccessibleInterface *iface) {
            const QString seen = everyText(iface);
            QVERIFY2(!seen.contains("s3cretpw") && !seen.contains("0therpw"), qPrintable(seen));
            if (iface->state().passwordEdit && iface->text(QAccessible::Name) == QStringLiteral("Пароль")
                && fields.contains(qobject_cast<QQuickItem *>(iface->object())))
                ++passwords;
        });
        QCOMPARE(passwords, 2);
    }

    void addressEditIsTheOnlyWrite()
    {
        CWindowRig rig(4);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        const QList<QQuickItem *> fields = inputs(rig, "pageConnection", "SMSD", "cursorPosition");
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.first()->property("text").toString(), QStringLiteral("192.0.2.10"));

        QVERIFY(rig.click(fields.first()));
        QTRY_VERIFY(fields.first()->hasActiveFocus());
        rig.pressKey(Qt::Key_End);
        rig.pressKey(Qt::Key_Backspace);
        rig.typeText(QStringLiteral("7"));
        QCOMPARE(fields.first()->property("text").toString(), QStringLiteral("192.0.2.17"));

        const int mark = rig.link()->sent.size();
        QVERIFY(rig.click(rig.item(QStringLiteral("acceptButton"))));
        QVERIFY(rig.waitReady());
        QTest::qWait(50);
        QCOMPARE(rig.link()->sent.mid(mark), QByteArrayList{"AT+SMSD=1234,192.0.2.17,21529,BRX\r\n"});
        QCOMPARE(rig.tracker.settings.value("SMSD"), QStringLiteral("192.0.2.17,21529,BRX"));
    }

    // Type 5 has no permission box: the value read is what goes back.
    void type5RoamingKeepsItsPermission()
    {
        CLogCapture log;
        CWindowRig rig(5);
        rig.tracker.settings["SRMN"] = QStringLiteral("2,,,,5,60,600,1");
        QVERIFY(rig.start());
        QCOMPARE(rig.controller()->deviceValues.value("SRMN"), QStringLiteral("2,,,,5,60,600,1"));
        QCOMPARE(pageFaults(), QStringList());

        QVERIFY(rig.clickMenu(QStringLiteral("Роуминг")));
        const QList<QQuickItem *> spins = inputs(rig, "pageRoaming", "SRMN", "maximumValue");
        QCOMPARE(spins.size(), 4);
        QVERIFY(rig.click(spins.first()));
        QTRY_VERIFY(spins.first()->hasActiveFocus());
        rig.pressKey(Qt::Key_Up);
        QCOMPARE(spins.first()->property("value").toInt(), 6);

        const int mark = rig.link()->sent.size();
        QVERIFY(rig.click(rig.item(QStringLiteral("acceptButton"))));
        QVERIFY(rig.waitReady());
        QTest::qWait(50);
        QCOMPARE(rig.link()->sent.mid(mark), QByteArrayList{"AT+SRMN=1234,2,,,,6,60,600,1\r\n"});

        // A profile keeps the permission, and one loaded brings its own.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString saved = dir.filePath("type5.brennix");
        rig.controller()->saveProfile(saved);
        QCOMPARE(CProfileSettings(saved).text("SRMN"), QStringLiteral("2,,,,6,60,600,1"));
        const QString other = dir.filePath("other.brennix");
        {
            CProfileSettings profile(other);
            profile.setValue("SRMN", QStringLiteral("3,,,,7,60,600,1"));
        }
        rig.controller()->loadProfile(other);
        QCOMPARE(rig.controller()->deviceValues.value("SRMN"), QStringLiteral("3,,,,7,60,600,1"));
    }

    // A lost link takes the pages with it: an edit not applied is gone when
    // the tracker comes back, and the page shows what the tracker holds.
    void linkLossDropsUnappliedEdits()
    {
        CWindowRig rig(4);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QList<QQuickItem *> fields = inputs(rig, "pageConnection", "SMSD", "cursorPosition");
        QVERIFY(rig.click(fields.first()));
        QTRY_VERIFY(fields.first()->hasActiveFocus());
        rig.typeText(QStringLiteral("9"));
        QCOMPARE(fields.first()->property("text").toString(), QStringLiteral("192.0.2.109"));

        rig.tracker.dropLink();
        QTRY_VERIFY(!rig.object(QStringLiteral("pageConnection")));
        QVERIFY(rig.waitReady(15000));
        fields = inputs(rig, "pageConnection", "SMSD", "cursorPosition");
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.first()->property("text").toString(), QStringLiteral("192.0.2.10"));
        QCOMPARE(rig.controller()->deviceValues.value("SMSD"), QStringLiteral("192.0.2.10,21529,BRX"));
    }
};

QTEST_MAIN(tst_SettingsPagesWindow)
#include "tst_SettingsPagesWindow.moc"
