// Every text of the real window read whole: each page of each model, in
// Russian and in English, with the window around it, every section open, the
// longest values a tracker can hold, and every option of every combo box in
// its closed box and in its opened list. A text that is elided, cut, drawn
// over another text or over the page frame, or not drawn in the window's
// font, is a fault; each one is printed with its page, model, language,
// item, text and overflow, and the case fails with their count.
//
// With QUORVILEN_LAYOUT_SHOTS set to a folder, a picture of the window is
// saved there for every page checked, for a person to look at.
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTranslator>
#include <QtTest>

#include <cstdio>
#include <functional>

#include "app/SDeviceSettings.h"
#include "gui/QGuiQml.h"
#include "CTextLayoutCheck.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/TestWait.h"

namespace {

const QString kMax32 = QStringLiteral("4294967295");

QStringList times(const QString &value, int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << value;
    return values;
}

// What a tracker of the model holds at its longest: the longest option's
// value or the value that shows the most controls, the largest numbers, the
// longest texts of the presets the pages themselves fill in.
QMap<QString, QString> longSettings(int type)
{
    const QString lastInput = type == 3 ? QStringLiteral("INP3") : (type == 4 ? QStringLiteral("INP2") : QString());
    const QString bleAddress = QStringLiteral("TA1B2C3D4E5F6");
    const QString sensorId = QStringLiteral("28FF0123456789A%1");
    QMap<QString, QString> values{
        {"SMSD", "monitor.ombrisk.example,99999,BRX"},
        {"SASD", "monitor.ombrisk.example,99999,BRXU"},
        {"SSPR", "10080,17280,17280"},
        {"SGDT", "apn.beeline.example,user.beeline.example,pass.beeline.example"},
        {"SGDT2", "apn.beeline.example,user.beeline.example,pass.beeline.example"},
        {"SMTD", "600,3600,3600,7200,300,180,300,300,65535,7,1"},
        {"OVSP", "300,300"},
        {"S232", "CANLOGBIN"},
        {"S485", "LLS"},
        {"LSID", times(bleAddress, 4).join(',')},
        {"SFUL", "300,300,300,3660,3660,2500,2500"},
        // Set by hand, and the last input as the ignition source: every
        // control of the section and, on type 4, its warning are shown.
        {"SPWR", type == 4 ? "USR,2" : "USR,3"},
        {"SUPWR", "3600,3600"},
        {"SREL", "OVSP,3E0F83E0"},
        {"SREL2", "OVSP,3E0F83E0"},
        {"DINP", "NEG,NEG,NEG"},
        {"BTCF", "1"},
        {"ENGC", "2,6"},
        {"SDCF", "2"},
        {"TSID", QStringList{sensorId.arg('B'), sensorId.arg('C'), sensorId.arg('D'), sensorId.arg('E')}.join(',')},
        {"IBTN", "KEY,,3"},
        {"C1WR", "1WIRE"},
        {"CALM", "SMSSRV,+791234567890123," + lastInput},
        {"CAUD", "t=100"},
        {"MSG1", times("ff", 16).join(',')},
        {"MSG2", times("ff", 16).join(',')},
        {"SRMN", QString(type == 3 ? "3" : "1") + ",,,,65535,65535,65535,17280"},
        {"SSLP", QString(type == 5 ? "" : "3") + ",1,9999,9999"},
        {"BPWR", "9999,9999,9999,3,9999"},
    };
    QMap<QString, QString> model = QTrackerEmulator::defaultSettings(type);
    for (auto it = model.begin(); it != model.end(); ++it) {
        if (values.contains(it.key()))
            it.value() = values.value(it.key());
    }
    return model;
}

// The values that hide controls other values show: the layout closes up
// around the gap and has to hold there too.
QMap<QString, QString> hidingSettings(int type, int subType)
{
    QMap<QString, QString> values{
        {"SASD", "1,1,Off"},
        {"SPWR", "12,0"},
        {"SREL", "OFF,0"},
        {"SREL2", "OFF,0"},
        {"BPWR", "9999,9999,9999,0,9999"},
        {"C1WR", subType == 1 ? "INP3" : "INP2"},
        {"S485", "NMEA"},
    };
    // Type 5 has no peripheral page to show its peripheral commands on.
    const QStringList peripheral{"S485", "SPWR", "SREL"};
    const QStringList model = QTrackerEmulator::settingCommands(type);
    for (auto it = values.begin(); it != values.end();) {
        const bool shown = model.contains(it.key()) && !(type == 5 && peripheral.contains(it.key()));
        it = shown ? std::next(it) : values.erase(it);
    }
    return values;
}

// Every state line the page shows, each value at its longest.
QList<QPair<QString, QStringList>> longStateLines(int type)
{
    const int sensors = type == 3 ? 5 : 4;
    QStringList servers{"861234567890123", "", "31", "", "", "", "3", "3", "3"};
    return {
        {"IF", {"0", "4499", "437", "100", "0"}},
        {"GS", servers},
        {"SI", {"8970101234567890123"}},
        {"DG", {"", "", "", "", "", "1"}},
        {"NV", {"", "", "-89.999999", "-179.999999", "9999", "359", "-1234"}},
        {"GN", {"", "", "32", "", "", "", "", "45", "50"}},
        {"DI", times("0", 6)},
        {"AI", times("4499", 3)},
        {"CN", times(kMax32, 3)},
        {"FR", times("65535", 3)},
        {"LL", times("65535", sensors)},
        {"LT", times("-128", sensors)},
        {"SE1", times("65535", 5) + times("4499", 3)},
        {"SE9", {"4499"}},
        // The tracker's mark for a sensor that does not answer; its text is
        // the longest a temperature shows.
        {"1W", times("-32768", 4)},
        {"1B", {"1", "000000000A0102FF"}},
        {"JX", times(kMax32, 14)},
        {"N1", times(kMax32, 12)},
        {"N2", times(kMax32, 10)},
    };
}

// State values that leave fields empty beside full ones.
QList<QPair<QString, QStringList>> emptyingStateLines()
{
    return {
        {"IF", {"0", "4499", "439", "100", ""}},
        {"GN", {"", "", "32", "", "", "", "", "255", "50"}},
    };
}

struct SRecorded
{
    QString page;
    CTextLayoutCheck::SFault fault;
};

} // namespace

class tst_WindowLayout : public QObject
{
    Q_OBJECT

private:
    QTranslator m_english;
    QString m_fontFamily;
    // Faults of each case, for the summary.
    QList<QPair<QString, int>> m_counts;

    // The page shown now: the current place of the model's page stack.
    QQuickItem *shownPage(CWindowRig &rig)
    {
        QQuickItem *content = rig.item(QStringLiteral("contentLoader"));
        QQuickItem *stack = content ? content->property("item").value<QQuickItem *>() : nullptr;
        if (!stack)
            return nullptr;
        for (QQuickItem *place : stack->childItems()) {
            if (place->isVisible())
                return place->property("item").value<QQuickItem *>();
        }
        return nullptr;
    }

    QStringList menuTitles(CWindowRig &rig)
    {
        QStringList titles;
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (item->inherits("QQuickText") && CTextLayoutCheck::isShown(item))
                titles << item->property("text").toString();
            for (QQuickItem *child : item->childItems())
                visit(child);
        };
        visit(rig.item(QStringLiteral("menuLoader")));
        return titles;
    }

    static QList<QQuickItem *> shownItems(QQuickItem *root, const std::function<bool(QQuickItem *)> &accept)
    {
        QList<QQuickItem *> found;
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (accept(item))
                found << item;
            for (QQuickItem *child : item->childItems())
                visit(child);
        };
        if (root)
            visit(root);
        return found;
    }

    // Opens every collapsible section a page shows; the sections do not nest,
    // but a section once open may show further headers.
    void openSections(CWindowRig &rig, QQuickItem *page)
    {
        for (;;) {
            const QList<QQuickItem *> closed = shownItems(page, [](QQuickItem *item) {
                return item->property("visibleEx").isValid() && !item->property("visibleEx").toBool();
            });
            if (closed.isEmpty())
                break;
            for (QQuickItem *header : closed)
                header->setProperty("visibleEx", true);
            rig.waitForFrame();
        }
    }

    // Each spin box at its largest number.
    void largestNumbers(QQuickItem *page)
    {
        const QList<QQuickItem *> spins = shownItems(page, [](QQuickItem *item) {
            return item->property("maximumValue").isValid() && item->property("minimumValue").isValid()
                && item->property("value").isValid();
        });
        for (QQuickItem *spin : spins)
            spin->setProperty("value", spin->property("maximumValue"));
    }

    // Every option of every combo box under root shown in its closed box in
    // turn; the box goes back to the option it held.
    QList<CTextLayoutCheck::SFault> everyOption(const CTextLayoutCheck &check, QQuickItem *root)
    {
        QList<CTextLayoutCheck::SFault> faults;
        const QList<QQuickItem *> boxes = shownItems(root, [](QQuickItem *item) {
            return item->inherits("QQuickComboBox");
        });
        for (QQuickItem *box : boxes) {
            const int held = box->property("currentIndex").toInt();
            const int count = box->property("count").toInt();
            auto *label = box->property("contentItem").value<QQuickItem *>();
            for (int i = 0; i < count; ++i) {
                box->setProperty("currentIndex", i);
                faults << check.checkText(label);
            }
            box->setProperty("currentIndex", held);
        }
        return faults;
    }

    // Every entry of the lists of the combo boxes under root, each list
    // opened as a user opens it and walked from its first entry to its last.
    // A list opens over everything, page frame included: its own check has
    // no frame. Each box is checked once.
    QList<CTextLayoutCheck::SFault> everyListEntry(CWindowRig &rig, QQuickItem *root, QSet<QQuickItem *> &checked)
    {
        CTextLayoutCheck check(rig.window());
        check.setFont(m_fontFamily);
        QList<CTextLayoutCheck::SFault> faults;
        const QList<QQuickItem *> boxes = shownItems(root, [](QQuickItem *item) {
            return item->inherits("QQuickComboBox");
        });
        for (QQuickItem *box : boxes) {
            if (checked.contains(box))
                continue;
            checked.insert(box);
            QObject *popup = box->property("popup").value<QObject *>();
            auto *list = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
            if (!list) {
                faults << CTextLayoutCheck::SFault{QStringLiteral("no list to open"), CTextLayoutCheck::pathOf(box),
                                                   QString(), 1, QRectF()};
                continue;
            }
            QMetaObject::invokeMethod(popup, "open");
            if (!waitUntil([popup] { return popup->property("opened").toBool(); }, 2000)) {
                faults << CTextLayoutCheck::SFault{QStringLiteral("list does not open"),
                                                   CTextLayoutCheck::pathOf(box), QString(), 1, QRectF()};
                continue;
            }
            const int count = box->property("count").toInt();
            for (int i = 0; i < count; ++i) {
                // ListView.Contain: scrolled only as far as the entry needs.
                QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 4));
                rig.waitForFrame();
                for (CTextLayoutCheck::SFault fault : check.checkTexts(list)) {
                    fault.item = CTextLayoutCheck::pathOf(box) + QStringLiteral(" list/") + fault.item;
                    faults << fault;
                }
            }
            QMetaObject::invokeMethod(popup, "close");
            waitUntil([popup] { return !popup->property("visible").toBool(); }, 2000);
        }
        return faults;
    }

    // A picture of the window, and of every further screenful of a page
    // that scrolls.
    void shoot(CWindowRig &rig, QQuickItem *page, const QString &name)
    {
        const QString folder = qEnvironmentVariable("QUORVILEN_LAYOUT_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        auto *flick = page ? page->property("flickable").value<QQuickItem *>() : nullptr;
        const qreal end = flick ? flick->property("contentHeight").toReal() - flick->height() : 0;
        // Each screenful keeps a few rows of the one before, to find one's way.
        const qreal step = flick ? std::max<qreal>(flick->height() - 40, 40) : 0;
        for (int part = 0;; ++part) {
            const qreal y = part * step;
            if (flick)
                flick->setProperty("contentY", std::min(y, std::max<qreal>(end, 0)));
            rig.waitForFrame();
            const QString file = part == 0 ? name : QStringLiteral("%1-%2").arg(name).arg(part);
            if (!rig.window()->grabWindow().save(QDir(folder).filePath(file + QStringLiteral(".png"))))
                qWarning() << "Could not save the picture" << file << "to" << folder;
            if (!flick || y >= end)
                break;
        }
        if (flick)
            flick->setProperty("contentY", 0);
    }

    // Shows each page of the menu in turn, with its sections open and its
    // numbers at their largest, and checks the whole window with it.
    void checkEveryPage(CWindowRig &rig, const CTextLayoutCheck &check, const QString &shotPrefix,
                        QList<SRecorded> &recorded, QSet<QQuickItem *> &listsChecked)
    {
        const QStringList titles = menuTitles(rig);
        QVERIFY2(!titles.isEmpty(), "the menu shows no entries");
        for (int i = 0; i < titles.size(); ++i) {
            QVERIFY2(rig.clickMenu(titles.at(i)), qPrintable(titles.at(i)));
            rig.waitForFrame();
            QQuickItem *page = shownPage(rig);
            QVERIFY2(page, qPrintable(titles.at(i)));
            openSections(rig, page);
            largestNumbers(page);
            rig.waitForFrame();
            const QString where = QStringLiteral("%1 (%2)").arg(titles.at(i), page->objectName());
            for (const CTextLayoutCheck::SFault &fault : check.checkTexts(rig.window()->contentItem()))
                recorded << SRecorded{where, fault};
            for (const CTextLayoutCheck::SFault &fault : check.checkControlsOffFrame())
                recorded << SRecorded{where, fault};
            for (const CTextLayoutCheck::SFault &fault : everyOption(check, page))
                recorded << SRecorded{where, fault};
            for (const CTextLayoutCheck::SFault &fault : everyListEntry(rig, page, listsChecked))
                recorded << SRecorded{where, fault};
            shoot(rig, page, QStringLiteral("%1-%2-%3").arg(shotPrefix).arg(i + 1, 2, 10, QLatin1Char('0'))
                                 .arg(page->objectName()));
        }
    }

private slots:
    void initTestCase()
    {
        // Every value the pages take is reported to the bridge and the
        // controller, each with a debug line; they would bury the report.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        QVERIFY(m_english.load(QStringLiteral(":/i18n/i18n/BrennixConfigEnglish.qm")));
        // A text that names no font of its own takes the application's
        // default: whatever family the machine's fontconfig prefers, in the
        // platform's size (12 pt offscreen, 9 pt on an X desktop). The test
        // makes that default a family far wider than the window's, in
        // points, so that such a text is caught as not in the window's font
        // and every other text is measured as a user sees it.
        const QFont foreign(QStringLiteral("DejaVu Sans"), 12);
        QVERIFY2(QFontInfo(foreign).family() == foreign.family(), "DejaVu Sans is not installed (fonts-dejavu-core)");
        QGuiApplication::setFont(foreign);
        CWindowRig rig(4);
        QVERIFY(rig.start());
        QQmlExpression font(qmlContext(rig.window()), rig.window(), QStringLiteral("localFont"));
        QObject *loader = font.evaluate().value<QObject *>();
        QVERIFY2(loader && loader->inherits("QQuickFontLoader"), "the window loads no font as localFont");
        QCOMPARE(loader->property("status").toInt(), 1); // FontLoader.Ready
        const QUrl source = loader->property("source").toUrl();
        QVERIFY2(source.scheme() == QLatin1String("qrc"), qPrintable(source.toString()));
        m_fontFamily = loader->property("name").toString();
        QVERIFY2(m_fontFamily != foreign.family(), "the window's font is the test's default: a text without a font would pass");
        qInfo().noquote() << "Font:" << m_fontFamily << "from" << source.toString();
    }

    void cleanupTestCase()
    {
        int total = 0;
        QStringList parts;
        for (const auto &count : qAsConst(m_counts)) {
            total += count.second;
            parts << QStringLiteral("%1: %2").arg(count.first).arg(count.second);
        }
        qInfo().noquote() << QStringLiteral("Layout faults in all: %1 (%2)").arg(total).arg(parts.join(", "));
    }

    void everyTextIsReadWhole_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("language");
        for (const QString &language : {QStringLiteral("ru"), QStringLiteral("en")}) {
            QTest::addRow("type 3, %s", qPrintable(language)) << 3 << 0 << language;
            QTest::addRow("type 4, %s", qPrintable(language)) << 4 << 0 << language;
            QTest::addRow("type 4.1, %s", qPrintable(language)) << 4 << 1 << language;
            QTest::addRow("type 5, %s", qPrintable(language)) << 5 << 0 << language;
        }
    }

    void everyTextIsReadWhole()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(QString, language);
        const QString model = subType ? QStringLiteral("%1.%2").arg(type).arg(subType) : QString::number(type);

        // The window takes its texts' language when it is built.
        if (language == QLatin1String("en"))
            QCoreApplication::installTranslator(&m_english);
        auto dropLanguage = qScopeGuard([this] { QCoreApplication::removeTranslator(&m_english); });

        CWindowRig rig(type, subType);
        rig.tracker.settings = longSettings(type);
        // The largest firmware number and tracker id, an eight-digit password.
        rig.tracker.swFields = QByteArrayLiteral("BRX,1,0,65535,63040899");
        rig.tracker.trackerId = 999999;
        rig.tracker.password = QStringLiteral("99999999");
        rig.device.deviceId = rig.tracker.trackerId;
        rig.device.password = rig.tracker.password;
        QVERIFY(rig.start());

        // A module mode the scan cannot take leaves the Bluetooth list as the
        // test fills it; a scan would clear it.
        rig.tracker.setCustomAnswer(QStringLiteral("BTCF"), [](const QByteArray &line) -> QByteArray {
            return line.endsWith("=?") ? QByteArrayLiteral("+RESP:BTCF,-\r\n") : QByteArray();
        });
        rig.bridge()->appendBluetoothDevice(QStringLiteral("A1B2C3D4E5F6"), QStringLiteral("-127"),
                                            QStringLiteral("12.60"));
        rig.bridge()->appendOWDevice(QStringLiteral("28FF0123456789AB"));
        rig.bridge()->appendOWDevice(QStringLiteral("28FF0123456789AC"));
        rig.bridge()->appendConsoleData(QStringLiteral("+RESP:SMSD,monitor.ombrisk.example,99999,BRX"));
        rig.bridge()->appendConsoleData(QStringLiteral("$SW:BRX,1,0,65535,63040899"));
        for (const auto &line : longStateLines(type))
            rig.bridge()->setStateValues(line.first, line.second);
        if (QQuickItem *command = rig.item(QStringLiteral("consoleCommand")))
            command->setProperty("text", QStringLiteral("AT+SMSD=99999999,monitor.ombrisk.example,99999,BRX"));
        QQuickItem *service = qobject_cast<QQuickItem *>(rig.object(QStringLiteral("pageSim")));
        QQuickItem *newPassword = CWindowRig::findItem(service, [](QQuickItem *item) {
            return item->inherits("QQuickTextField");
        });
        QVERIFY(newPassword);
        newPassword->setProperty("text", QStringLiteral("99999999"));

        QQuickItem *panel = rig.item(QStringLiteral("pageSettings"));
        QVERIFY(panel);
        CTextLayoutCheck check(rig.window());
        check.setFrame(rig.item(QStringLiteral("bodyPlace")), {panel});
        check.setFont(m_fontFamily);

        QList<SRecorded> recorded;
        QSet<QQuickItem *> listsChecked;
        const QString prefix = QStringLiteral("type%1-%2").arg(model, language);
        checkEveryPage(rig, check, prefix + QStringLiteral("-long"), recorded, listsChecked);
        if (QTest::currentTestFailed())
            return;

        // The settings panel over the window, in the mode that shows both of
        // its fields.
        SDeviceSettings relay;
        relay.workMode = 1;
        relay.deviceId = rig.tracker.trackerId;
        relay.password = rig.tracker.password;
        rig.bridge()->setSettings(relay);
        panel->setVisible(true);
        rig.waitForFrame();
        for (const CTextLayoutCheck::SFault &fault :
             check.checkTexts(panel) + everyOption(check, panel) + everyListEntry(rig, panel, listsChecked))
            recorded << SRecorded{QStringLiteral("settings panel"), fault};
        shoot(rig, nullptr, prefix + QStringLiteral("-panel"));
        panel->setVisible(false);

        const QMap<QString, QString> hiding = hidingSettings(type, subType);
        for (auto it = hiding.begin(); it != hiding.end(); ++it)
            rig.bridge()->setCommandValues(it.key(), it.value().split(QLatin1Char(',')));
        for (const auto &line : emptyingStateLines())
            rig.bridge()->setStateValues(line.first, line.second);
        checkEveryPage(rig, check, prefix + QStringLiteral("-hiding"), recorded, listsChecked);
        if (QTest::currentTestFailed())
            return;

        // One line per fault, the first time it is seen.
        QSet<QString> seen;
        QStringList lines;
        for (const SRecorded &entry : qAsConst(recorded)) {
            const CTextLayoutCheck::SFault &fault = entry.fault;
            const QString key = fault.kind + QLatin1Char('|') + fault.item + QLatin1Char('|') + fault.text;
            if (seen.contains(key))
                continue;
            seen.insert(key);
            lines << QStringLiteral("%1 | type %2 | %3 | %4 | %5 | \"%6\" | %7 px | at %8,%9 %10x%11")
                         .arg(entry.page, model, language, fault.kind, fault.item, fault.text)
                         .arg(fault.overflow)
                         .arg(qRound(fault.ink.x()))
                         .arg(qRound(fault.ink.y()))
                         .arg(qRound(fault.ink.width()))
                         .arg(qRound(fault.ink.height()));
        }
        // Straight to the output: Qt Test stops printing messages after its
        // two thousandth, and a report has to be whole.
        for (const QString &line : qAsConst(lines))
            std::printf("LAYOUT | %s\n", line.toUtf8().constData());
        std::fflush(stdout);
        m_counts << qMakePair(QStringLiteral("type %1 %2").arg(model, language), lines.size());
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 layout faults").arg(lines.size())));
    }

    // The areas the pages hand to texts of any length take the sizes drawn
    // for them, in steps of the page frame; a narrower area cuts what the
    // longest values need.
    void areasTakeTheirSizes_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("across");
        // The size is the page frame's less the amount, or the amount itself.
        QTest::addColumn<bool>("fromFrame");
        QTest::addColumn<int>("amount");
        QTest::addRow("console command field width") << "Консоль" << "consoleCommand" << true << true << 40;
        QTest::addRow("console answer area width") << "Консоль" << "consoleAnswers" << true << true << 40;
        QTest::addRow("console answer area height") << "Консоль" << "consoleAnswers" << false << true << 150;
        QTest::addRow("live-state area width") << "Текущее состояние" << "pageState" << true << true << 40;
        QTest::addRow("live-state area height") << "Текущее состояние" << "pageState" << false << true << 100;
        QTest::addRow("Bluetooth list width") << "Bluetooth" << "blDeviceList" << true << true << 40;
        QTest::addRow("Bluetooth list height") << "Bluetooth" << "blDeviceList" << false << false << 368;
    }

    void areasTakeTheirSizes()
    {
        QFETCH(QString, menu);
        QFETCH(QString, area);
        QFETCH(bool, across);
        QFETCH(bool, fromFrame);
        QFETCH(int, amount);

        CWindowRig rig(3);
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(menu));
        rig.waitForFrame();
        QQuickItem *frame = rig.item(QStringLiteral("bodyPlace"));
        QQuickItem *item = rig.item(area);
        QVERIFY(frame && item);
        // The answer area scrolls inside its view, and a page's rows inside
        // the page's own scrolling area: those have the size.
        if (area == QLatin1String("consoleAnswers")) {
            while (item && !item->inherits("QQuickScrollView"))
                item = item->parentItem();
        } else if (item->property("flickable").isValid()) {
            item = item->property("flickable").value<QQuickItem *>();
        }
        QVERIFY(item);
        const qreal frameSize = across ? frame->width() : frame->height();
        const qreal expected = fromFrame ? frameSize - amount : amount;
        const qreal actual = across ? item->width() : item->height();
        QVERIFY2(qAbs(actual - expected) < 1.0,
                 qPrintable(QStringLiteral("%1 is %2, not %3").arg(area).arg(actual).arg(expected)));
    }
};

QTEST_MAIN(tst_WindowLayout)
#include "tst_WindowLayout.moc"
