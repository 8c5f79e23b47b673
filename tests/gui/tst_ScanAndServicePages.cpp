// The 1-Wire, Bluetooth-scan and service pages through the real window,
// bridge and controller, with an emulated tracker: what the user sees and
// exactly what reaches the tracker.
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "controller/CProfileSettings.h"
#include "controller/QBrennixConfig.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/CLogCapture.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/TestWait.h"

namespace {

// The version lands in the fourth field: firmware(47) gives "BRX,1,0,47,63040899". Tests put it in
// tracker.swFields before start(), and the service page chooses its rows by it.
QByteArray firmware(int fwVer)
{
    return "BRX,1,0," + QByteArray::number(fwVer) + ",63040899";
}

// Depth-first search that tests an item before its children, so a control whose own text matches
// is returned rather than a label inside it. The first match in child order wins. A null start
// gives null, so a lookup that failed can be passed straight in.
QQuickItem *shownWithText(QQuickItem *from, const QString &text)
{
    // A hidden item hides its whole subtree in Qt Quick, so the search stops here and a page that
    // is not on the screen yields nothing.
    if (!from || !from->isVisible())
        return nullptr;
    // An item without a text property reads as an empty string here, so the text searched for must
    // not be empty: it would match the first visible item of that kind.
    if (from->property("text").toString() == text)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = shownWithText(child, text))
            return found;
    }
    return nullptr;
}

// The combo box under a label of the Bluetooth page's filter row.
QQuickItem *filterBox(CWindowRig &rig, const QString &label)
{
    QQuickItem *caption = shownWithText(rig.item(QStringLiteral("pageBlScan")), label);
    if (!caption)
        return nullptr;
    // The box is known only by its place: the row must hold exactly the label and then the box. A
    // further item in the row makes this return null instead of a wrong control.
    const QList<QQuickItem *> siblings = caption->parentItem()->childItems();
    return siblings.size() == 2 ? siblings.at(1) : nullptr;
}

// Opens a combo box with a click and clicks the entry shown as entry.
bool pick(CWindowRig &rig, QQuickItem *box, const QString &entry)
{
    if (!rig.click(box))
        return false;
    QQuickItem *option = nullptr;
    // The search starts at the window's content item, not at the box, because the popup's entries
    // need not be children of the box. The lambda stores its find in option, so after a timeout
    // option is still null and the function returns false without a click.
    waitUntil([&] { return (option = shownWithText(rig.window()->contentItem(), entry)) != nullptr; }, 2000);
    // The popup opens with a transition; a click during it would miss.
    QTest::qWait(300);
    return option && rig.click(option);
}

// Waits for the window to draw once more, so that what was just shown or
// changed has its place on the screen before it is clicked or read.
void drawn(CWindowRig &rig)
{
    // The spy is connected before the update is asked for, so the frame that follows cannot be
    // missed. When no frame comes within 2 s the caller simply goes on, and its own checks decide.
    QSignalSpy frame(rig.window(), &QQuickWindow::frameSwapped);
    rig.window()->update();
    frame.wait(2000);
}

// Chooses the menu entry and waits until its page is on the screen.
bool openPage(CWindowRig &rig, const QString &title)
{
    // The result tells only whether the menu click succeeded. What the page then shows, or which
    // state the controller enters, is for the test to check.
    if (!rig.clickMenu(title))
        return false;
    drawn(rig);
    return true;
}

// Counts whole lines only: a scan start with other filters is not counted with the one asked for.
int countOf(const QByteArrayList &lines, const QByteArray &line)
{
    return int(lines.count(line));
}

} // namespace

// Each test builds its own rig, sets the tracker's settings and answers before start(), and then
// works through the window by clicks. To check what one action sends, a test notes the number of
// lines so far as a mark and compares only what follows it.
class tst_ScanAndServicePages : public QObject
{
    Q_OBJECT

private slots:
    // Opening the page is enough to start a scan; no button is clicked. The accept button is
    // inactive while the scan lasts and active again once the page has been left.
    void bluetoothPageListsDevicesAndRestartsOnANewFilter()
    {
        CWindowRig rig(4);
        rig.tracker.settings[QStringLiteral("BTCF")] = QStringLiteral("1");
        QByteArray lastStart;
        // Every BLSCN line except the query counts as a scan start and is remembered, and later
        // queries are answered according to it. That lets the list on the screen prove which
        // filters reached the tracker.
        rig.tracker.setCustomAnswer(QStringLiteral("BLSCN"), [&lastStart](const QByteArray &line) -> QByteArray {
            if (line != "AT+BLSCN=?") {
                lastStart = line;
                return "+RESP:BLSCN,OK\r\n";
            }
            // The page takes an answer apart as device, signal and voltage in hundredths:
            // A1B2C3:-67/362 must be shown as "-67 dBm" and "3.62 В".
            return lastStart.endsWith(",-80,E") ? "+RESP:BLSCN,F00D:-71/415\r\n"
                                                : "+RESP:BLSCN,A1B2C3:-67/362\r\n";
        });
        QVERIFY(rig.start());
        QVERIFY(openPage(rig, QStringLiteral("Bluetooth")));
        QTRY_COMPARE(rig.stateName(), QStringLiteral("STATE_BLUETOOTH_SCAN"));
        QVERIFY(!rig.window()->property("acceptedButtonActive").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(rig.shownTexts().contains(QStringLiteral("A1B2C3")), 5000);
        QStringList texts = rig.shownTexts();
        QVERIFY2(texts.contains(QStringLiteral("-67 dBm")) && texts.contains(QStringLiteral("3.62 В")),
                 qPrintable(texts.join(" | ")));
        // Without a filter the start carries -127 and an empty sensor type. It may be sent only
        // once: the polling after it has to use the query alone.
        QCOMPARE(countOf(rig.tracker.received, "AT+BLSCN=1234,1,-127,"), 1);

        // The two filters are picked one after the other. A start with the signal limit alone does
        // not end in ",-80,E" and is still answered with A1B2C3, so F00D appears only when both
        // filters are in one command.
        QVERIFY(pick(rig, filterBox(rig, QStringLiteral("по уровню сигнала")),
                     QStringLiteral("сигнал не хуже -80 dBm")));
        QVERIFY(pick(rig, filterBox(rig, QStringLiteral("по типу датчика")),
                     QStringLiteral("Датчик топлива Эскорт")));
        QTRY_VERIFY_WITH_TIMEOUT(rig.shownTexts().contains(QStringLiteral("F00D")), 5000);
        QCOMPARE(lastStart, QByteArray("AT+BLSCN=1234,1,-80,E"));
        texts = rig.shownTexts();
        // The list was cleared for the new scan.
        QVERIFY2(!texts.contains(QStringLiteral("A1B2C3")), qPrintable(texts.join(" | ")));
        QVERIFY(texts.contains(QStringLiteral("-71 dBm")) && texts.contains(QStringLiteral("4.15 В")));

        // Leaving the page ends the scan; the module was found in mode 1 and
        // stays there without a write.
        QVERIFY(openPage(rig, QStringLiteral("Служебные")));
        QVERIFY(rig.waitReady());
        QVERIFY(rig.window()->property("acceptedButtonActive").toBool());
        // The first pause lets a line already on its way arrive; the second must then pass without
        // a new one, which shows that polling has stopped.
        QTest::qWait(200);
        const int lines = rig.tracker.received.size();
        QTest::qWait(200);
        QCOMPARE(rig.tracker.received.size(), lines);
        // This goes over all lines since the start, not only those after a mark, so a mode write
        // on entering the page would fail here too.
        for (const QByteArray &line : qAsConst(rig.tracker.received))
            QVERIFY2(!line.startsWith("AT+BTCF=1234"), line.constData());
    }

    // Covers both ways a 1-Wire scan ends: by itself once sensors are reported, and by leaving the
    // page when none are.
    void oneWireLinkScansAndLeavingThePageEndsTheScan()
    {
        CWindowRig rig(4);
        rig.tracker.settings[QStringLiteral("C1WR")] = QStringLiteral("1WIRE");
        bool sensors = true;
        // The flag is captured by reference, so clearing it later empties the bus in the middle of
        // the test. From then on a query gets the same plain OK as a start, and the scan has no
        // sensors to finish with.
        rig.tracker.setCustomAnswer(QStringLiteral("TSSCN"), [&sensors](const QByteArray &line) -> QByteArray {
            if (line == "AT+TSSCN=?" && sensors)
                return "+RESP:TSSCN,28FF01,28FF02\r\n";
            return "+RESP:TSSCN,OK\r\n";
        });
        QVERIFY(rig.start());
        QVERIFY(openPage(rig, QStringLiteral("1-Wire")));
        // The page shows its one empty row before any scan.
        QVERIFY(rig.click(rig.item(QStringLiteral("owScanLink"))));
        // Compared without waiting: the state has to be set by the time the click returns.
        QCOMPARE(rig.stateName(), QStringLiteral("STATE_OW_SCAN"));
        QVERIFY(rig.waitReady(5000));
        // The list makes its rows when the window is drawn next.
        QTRY_VERIFY(rig.shownTexts().contains(QStringLiteral("28FF02")));
        QStringList texts = rig.shownTexts();
        const int first = texts.indexOf(QStringLiteral("28FF01"));
        // The second sensor must be the very next text after the first, which checks the order of
        // the rows. value() gives an empty string past the end, so a missing row fails the check
        // instead of stopping the program.
        QVERIFY2(first >= 0 && texts.value(first + 1) == QLatin1String("28FF02"), qPrintable(texts.join(" | ")));
        const QByteArrayList scan{"AT+TSSCN=1234,1", "AT+TSSCN=?"};
        // The last two lines are one start and one query, so nothing was sent after the answer
        // that named the sensors.
        QCOMPARE(rig.tracker.received.mid(rig.tracker.received.size() - 2), scan);

        // A bus without sensors: the scan runs until the page is left.
        sensors = false;
        QVERIFY(rig.click(rig.item(QStringLiteral("owScanLink"))));
        QCOMPARE(rig.stateName(), QStringLiteral("STATE_OW_SCAN"));
        // The earlier sensors have to vanish although the new scan finds none, so the list is
        // cleared by the start and not by a result.
        QTRY_VERIFY(!rig.shownTexts().contains(QStringLiteral("28FF01")));
        QTest::qWait(300);
        QVERIFY(openPage(rig, QStringLiteral("Служебные")));
        QVERIFY(rig.waitReady());
        const int lines = rig.tracker.received.size();
        // A poll repeating at any interval shorter than this wait would add a line and fail the
        // comparison.
        QTest::qWait(1800);
        QCOMPARE(rig.tracker.received.size(), lines);
    }

    // The expected rows are listed in page order, since the test compares the lists element by
    // element.
    void serviceRowsOfAModel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("fwVer");
        QTest::addColumn<QStringList>("shown");

        const QString clear = QStringLiteral("Очистка Flash-памяти");
        const QString server = QStringLiteral("Подключение к серверу");
        const QString point = QStringLiteral("Генерация точки");
        const QString gps = QStringLiteral("Рестарт GPS");
        const QString sim = QStringLiteral("Проверка SIM-карт");
        const QString factory = QStringLiteral("Заводские настройки");
        const QString reboot = QStringLiteral("Перезагрузка Трекера");
        QTest::addRow("type 3, firmware 40") << 3 << 40 << QStringList{clear, sim, factory, reboot};
        // Between firmware 40 and 47 type 3 gains the server, point and GPS rows.
        QTest::addRow("type 3, firmware 47")
            << 3 << 47 << QStringList{clear, server, point, gps, sim, factory, reboot};
        // The point row is absent here, while serviceButtonsSendTheirCommand clicks it on the same
        // type with firmware 95.
        QTest::addRow("type 4, firmware 91") << 4 << 91 << QStringList{clear, server, gps, factory, reboot};
        QTest::addRow("type 5") << 5 << 200 << QStringList{clear, reboot};
    }

    void serviceRowsOfAModel()
    {
        QFETCH(int, type);
        QFETCH(int, fwVer);
        QFETCH(QStringList, shown);

        CWindowRig rig(type);
        rig.tracker.swFields = firmware(fwVer);
        QVERIFY(rig.start());
        QVERIFY(openPage(rig, QStringLiteral("Служебные")));
        // All seven titles are looked for, whatever the model, so a row that should be hidden is
        // noticed as well as one that is missing.
        const QStringList all{QStringLiteral("Очистка Flash-памяти"), QStringLiteral("Подключение к серверу"),
                              QStringLiteral("Генерация точки"), QStringLiteral("Рестарт GPS"),
                              QStringLiteral("Проверка SIM-карт"), QStringLiteral("Заводские настройки"),
                              QStringLiteral("Перезагрузка Трекера")};
        QStringList seen;
        // This row is expected for every model in the table, so its appearance can serve as the
        // sign that the page has been drawn.
        QTRY_VERIFY(rig.shownTexts().contains(QStringLiteral("Очистка Flash-памяти")));
        const QStringList texts = rig.shownTexts();
        for (const QString &text : texts) {
            // Texts from the rest of the window are dropped, and a title met twice counts once, at
            // its first place.
            if (all.contains(text) && !seen.contains(text))
                seen << text;
        }
        QCOMPARE(seen, shown);
    }

    void serviceButtonsSendTheirCommand()
    {
        CWindowRig rig(4);
        // With this version type 4 shows all the buttons clicked below, the point row included.
        rig.tracker.swFields = firmware(95);
        QVERIFY(rig.start());
        QVERIFY(openPage(rig, QStringLiteral("Служебные")));
        // These are the raw bytes written to the link, so they include the line end, unlike the
        // lines in tracker.received. The password is followed by an empty parameter.
        const QList<QPair<QString, QByteArray>> buttons{
            {QStringLiteral("Очистка Flash-памяти"), "AT+FRST=1234,\r\n"},
            {QStringLiteral("Подключение к серверу"), "AT+DTRI=1234,\r\n"},
            {QStringLiteral("Генерация точки"), "AT+PNT=1234,\r\n"},
            {QStringLiteral("Рестарт GPS"), "AT+GRST=1234,\r\n"},
            {QStringLiteral("Перезагрузка Трекера"), "AT+SRBT=1234,\r\n"}};
        for (const auto &button : buttons) {
            // The link is fetched anew in each round, so that the mark and the check after the
            // click refer to the same exchanger.
            QFakeExchanger *link = rig.link();
            const int mark = link->sent.size();
            QVERIFY(rig.click(shownWithText(rig.item(QStringLiteral("pageSim")), button.first)));
            QTRY_COMPARE(link->sent.mid(mark), QByteArrayList{button.second});
            QVERIFY(rig.waitReady());
        }
    }

    void passwordChangeSendsOnlyAnAcceptablePassword()
    {
        CWindowRig rig(4);
        QVERIFY(rig.start());
        QVERIFY(openPage(rig, QStringLiteral("Служебные")));
        QQuickItem *button = shownWithText(rig.item(QStringLiteral("pageSim")), QStringLiteral("Сменить пароль"));
        QVERIFY(button);
        // The field has no text to be found by, so it is taken as the first child of the button's
        // row. The echoMode property then confirms that it is a text input and not some other
        // item.
        QQuickItem *field = button->parentItem()->childItems().value(0);
        QVERIFY(field && field->property("echoMode").isValid());

        for (const QString &typed : {QString(), QStringLiteral("12")}) {
            // Typing adds to what the field holds, so it is emptied first; otherwise the text left
            // by an earlier round would become part of the new password.
            field->setProperty("text", QString());
            QVERIFY(rig.click(field));
            rig.typeText(typed);
            QCOMPARE(field->property("text").toString(), typed);
            const int mark = rig.tracker.received.size();
            QVERIFY(rig.click(button));
            // Nothing marks a command that was not sent, so the test gives it time to appear
            // before checking that no line came.
            QTest::qWait(200);
            QCOMPARE(rig.tracker.received.mid(mark), QByteArrayList());
        }

        field->setProperty("text", QString());
        QVERIFY(rig.click(field));
        rig.typeText(QStringLiteral("5678"));
        // The new password is named after its button and kept from
        // accessibility clients like every password of the window.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Сменить пароль"));
        QVERIFY(accessible->state().passwordEdit);
        QCOMPARE(accessible->textInterface(), nullptr);
        QCOMPARE(accessible->text(QAccessible::Value), QString());
        const int mark = rig.tracker.received.size();
        QVERIFY(rig.click(button));
        // at(mark) needs a line to exist, hence the wait before it. The command carries the old
        // password first and then the new one.
        QTRY_VERIFY(!rig.tracker.received.mid(mark).isEmpty());
        QCOMPARE(rig.tracker.received.at(mark), QByteArray("AT+SUPW=1234,5678"));
        QTRY_COMPARE(rig.tracker.password, QStringLiteral("5678"));
        QVERIFY(rig.waitReady());
    }

    void factorySettingsWriteTheFactoryValues()
    {
        CWindowRig rig(4);
        QVERIFY(rig.useFactorySettings());
        // The tracker differs from its factory profile on the 1-Wire page.
        rig.tracker.settings[QStringLiteral("C1WR")] = QStringLiteral("INP2");
        rig.tracker.settings[QStringLiteral("IBTN")] = QStringLiteral("KEY,,3");
        rig.tracker.settings[QStringLiteral("TSID")] = QStringLiteral("28FF01,28FF02,,");
        QVERIFY(rig.start());
        QVERIFY(openPage(rig, QStringLiteral("Служебные")));
        const int mark = rig.tracker.received.size();
        QVERIFY(rig.click(shownWithText(rig.item(QStringLiteral("pageSim")), QStringLiteral("Заводские настройки"))));
        QVERIFY(rig.waitReady());
        QCOMPARE(rig.stateName(), QStringLiteral("STATE_READY_WORK"));

        CProfileSettings profile(QStringLiteral(":/factory_settings/FactorySettings/BRENNIX_4.brennix"));
        // The 1-Wire page sends all three RFID parameters (the flag mask
        // included) and its four sensor fields, whatever the profile spells.
        // The connection and work-mode pages drop the file's trailing empty
        // field, as every page does with parameters it has no control for;
        // the peripheral and message pages send each command's own number of
        // parameters (the third input kept), the masks without leading zeros.
        const QString zeros = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0");
        // Commands whose written form differs from the profile's text. One without an entry here,
        // such as C1WR, is expected exactly as the profile spells it, while IBTN must go out as
        // AT+IBTN=1234,CARD,,0.
        const QMap<QString, QString> pageForm{{QStringLiteral("IBTN"), QStringLiteral("CARD,,0")},
                                              {QStringLiteral("TSID"), QStringLiteral(",,,")},
                                              {QStringLiteral("SSPR"), QStringLiteral("0,1,1")},
                                              {QStringLiteral("SSLP"), QStringLiteral("0,1,40,60")},
                                              {QStringLiteral("DINP"), QStringLiteral("POS,POS,POS")},
                                              {QStringLiteral("MSG1"), QStringLiteral("f,8,") + zeros},
                                              {QStringLiteral("MSG2"), QStringLiteral("0,0,") + zeros},
                                              {QStringLiteral("SFUL"), QStringLiteral("10,10,10,0,0,0,0")},
                                              {QStringLiteral("SPWR"), QStringLiteral("12,0")},
                                              {QStringLiteral("SUPWR"), QStringLiteral("0,0")}};
        QStringList written;
        for (const QByteArray &line : rig.tracker.received.mid(mark)) {
            const QString cmd = QTrackerEmulator::keyOf(line);
            const QString expected = pageForm.value(cmd, profile.text(cmd));
            QVERIFY2(profile.contains(cmd), line.constData());
            // Both arguments are given in one arg() call, so a percent sign inside a value would
            // not be taken for a place marker.
            QCOMPARE(QString::fromUtf8(line), QStringLiteral("AT+%1=1234,%2").arg(cmd, expected));
            written << cmd;
        }
        // The loop above accepts any subset of the profile, even an empty one. This makes sure
        // that the three settings changed before the start were really written.
        for (const char *changed : {"C1WR", "IBTN", "TSID"})
            QVERIFY2(written.contains(QLatin1String(changed)), qPrintable(written.join(" ")));
        QCOMPARE(rig.tracker.settings.value(QStringLiteral("C1WR")), QStringLiteral("1WIRE"));
    }

    void fullReadLeavesNoWarningOfThesePages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 4") << 4;
        QTest::addRow("type 5") << 5;
    }

    void fullReadLeavesNoWarningOfThesePages()
    {
        QFETCH(int, type);
        // The capture is created before the rig, so messages logged while the window is built and
        // the tracker is read are checked too.
        CLogCapture log(QByteArrayList{});
        CWindowRig rig(type);
        QVERIFY(rig.start());
        const QStringList ours{QStringLiteral("PageOWScan"), QStringLiteral("PageBLScan"),
                               QStringLiteral("PageService")};
        const QStringList oneWire{QStringLiteral("TSID"), QStringLiteral("IBTN"), QStringLiteral("C1WR")};
        for (const QString &line : log.lines()) {
            for (const QString &page : ours)
                QVERIFY2(!line.contains(page), qPrintable(line));
            // Hiding a page as the model loads is not leaving it.
            QVERIFY2(!line.contains(QLatin1String("onBluetoothScanModeChanged for state"))
                         && !line.contains(QLatin1String("onOwScanModeChanged for state")),
                     qPrintable(line));
            // The 1-Wire commands of types 3 and 4 have their page.
            for (const QString &cmd : oneWire) {
                // The whole line is compared, including the two spaces and the quotes around the
                // command, so a change in that message's wording must be repeated here.
                QVERIFY2(line != QStringLiteral("Cannot find page for command:  \"%1\"").arg(cmd),
                         qPrintable(line));
            }
        }
        // An empty window would log no warning either; this shows that something was really on the
        // screen.
        QVERIFY(rig.shownTexts().size() > 0);
    }
};

// Qt Test runs the private slots in the order they are declared. Those ending in _data are not
// tests but fill the table for the slot of the same name.
QTEST_MAIN(tst_ScanAndServicePages)
#include "tst_ScanAndServicePages.moc"
