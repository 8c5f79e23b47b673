// Open combo lists and the Bluetooth device list of the real window, under
// the wheel, clicks and keys: an open list stays with its box or closes, and
// is never open while its box is out of sight; it scrolls by the window's
// steady step; the device list shows a bar of its own when it holds more
// devices than it shows, a bar that covers no text of its rows.
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>

#include "controller/QBrennixConfig.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/TestWait.h"

namespace {

const QString kPeriph = QStringLiteral("pagePeriph");
const QString kScan = QStringLiteral("pageBlScan");

// A notch of the wheel: the desktop's three lines of 20 pixels.
const qreal kNotch = 60;

QString describe(const QRectF &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The peripherals page of a type-3 tracker on its factory values with every
// section open: its scrolling area, or null when a step fails.
QQuickItem *openPeripherals(CWindowRig &rig)
{
    if (!rig.useFactorySettings() || !rig.start() || !rig.clickMenu(QStringLiteral("Периферия"))
        || !rig.openSections(kPeriph))
        return nullptr;
    return rig.scrollingArea(kPeriph);
}

// The Controls 2 combo box inside one of ours.
QQuickItem *innerBox(QQuickItem *box)
{
    return CWindowRig::findItem(box, [](QQuickItem *item) { return item->inherits("QQuickComboBox"); });
}

// A box's list, the popup of its inner combo box.
QObject *listOf(QQuickItem *box)
{
    QQuickItem *inner = innerBox(box);
    return inner ? inner->property("popup").value<QObject *>() : nullptr;
}

// The list's rows: the popup's content, a ListView.
QQuickItem *rowsOf(const QObject *list)
{
    return list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
}

// Open while any of it is on the screen, closing transition included.
bool isOpen(const QObject *list)
{
    return list && list->property("visible").toBool();
}

// Where the list stands in the window: the popup's own item, which holds
// the rows and the frame around them.
QRectF listRect(const QObject *list)
{
    QQuickItem *rows = rowsOf(list);
    return rows && rows->parentItem() ? CWindowRig::sceneRect(rows->parentItem()) : QRectF();
}

// Placed at its box: as wide as the box and in line with it, touching it
// from below or from above.
bool standsAt(const QObject *list, const QQuickItem *box)
{
    const QRectF at = listRect(list);
    const QRectF by = CWindowRig::sceneRect(box);
    const bool inLine = qAbs(at.left() - by.left()) < 1 && qAbs(at.width() - by.width()) < 1;
    const bool touches = qAbs(at.top() - by.bottom()) < 1 || qAbs(at.bottom() - by.top()) < 1;
    return inLine && touches;
}

QString placeOf(const QObject *list, const QQuickItem *box)
{
    if (!list || !box)
        return QStringLiteral("the list or its box is gone");
    return QStringLiteral("the list stands at %1, its box at %2")
        .arg(describe(listRect(list)), describe(CWindowRig::sceneRect(box)));
}

// Scrolls an area to a place, or to its nearest end.
void scrollWithin(CWindowRig &rig, QQuickItem *area, qreal to)
{
    rig.scrollTo(area, qBound<qreal>(0, to, CWindowRig::lowestScroll(area)));
}

// Scrolls the page so that the box stands whole near the area's top or its
// bottom edge, where the page can still move both ways if its rows allow.
bool placeBox(CWindowRig &rig, QQuickItem *area, QQuickItem *box, const QString &edge)
{
    const qreal top = box->mapToItem(area, QPointF(0, 0)).y() + CWindowRig::scrolled(area);
    const qreal to = edge == QLatin1String("top") ? top - 10 : top + box->height() - area->height() + 10;
    scrollWithin(rig, area, to);
    return CWindowRig::wholeInView(box, area);
}

// The pixels a turn scrolls, down for more than 0.
qreal travelOf(const QString &input, int amount)
{
    return input == QLatin1String("touchpad") ? -amount : -amount * kNotch;
}

// The Bluetooth page with the tracker's module left as it is: a mode it
// cannot read keeps the scan from starting, so the device list holds what
// the test puts in it and nothing clears it.
bool openScanPage(CWindowRig &rig)
{
    rig.tracker.setCustomAnswer(QStringLiteral("BTCF"), [](const QByteArray &line) -> QByteArray {
        return line.endsWith("=?") ? QByteArrayLiteral("+RESP:BTCF,-\r\n") : QByteArray();
    });
    if (!rig.start() || !rig.clickMenu(QStringLiteral("Bluetooth")))
        return false;
    return waitUntil([&rig] { return rig.stateName() == QLatin1String("STATE_BLUETOOTH_SCAN"); }, 5000)
        && rig.waitForFrame();
}

// Devices found by a scan, each with its signal and its battery, as the
// tracker's scan reports them.
void addDevices(CWindowRig &rig, int count)
{
    QObject *page = rig.object(kScan);
    for (int i = 0; i < count; ++i) {
        rig.call(page, "appendBluetoothDevice",
                 {QStringLiteral("A1B2C3D4E5%1").arg(i, 2, 16, QLatin1Char('0')).toUpper(),
                  QString::number(-60 - i), QStringLiteral("3.%1").arg(10 + i)});
    }
    rig.waitForFrame();
}

// Nothing queued, and an apply writes nothing; the apply waits until the
// scan's page is left.
bool leftNothingToWrite(CWindowRig &rig)
{
    if (!rig.clickMenu(QStringLiteral("Трек")) || !rig.waitReady())
        return false;
    return rig.queued().isEmpty() && rig.applied().isEmpty();
}

// A filter box of the Bluetooth page by the label above it.
QQuickItem *filterBox(const CWindowRig &rig, const QString &label)
{
    return CWindowRig::findItem(qobject_cast<QQuickItem *>(rig.object(kScan)), [&](QQuickItem *item) {
        return item->property("description").toString() == label && item->property("modelsList").isValid();
    });
}

// Every text of the device list's rows now on the screen, with where it
// stands; false when a row lacks its device, signal or battery.
bool rowTexts(const QQuickItem *list, QList<QPair<QString, QRectF>> *texts)
{
    const QRectF shown = CWindowRig::sceneRect(list);
    auto *content = list->property("contentItem").value<QQuickItem *>();
    bool whole = true;
    for (QQuickItem *row : content->childItems()) {
        if (!row->isVisible() || row->childItems().size() != 3)
            continue;
        const QList<QQuickItem *> columns = row->childItems();
        whole = whole && !columns.at(0)->property("text").toString().isEmpty()
            && columns.at(1)->property("text").toString().endsWith(QLatin1String(" dBm"))
            && columns.at(2)->property("text").toString().endsWith(QStringLiteral(" В"));
        for (QQuickItem *column : columns) {
            const QRectF at = CWindowRig::sceneRect(column).intersected(shown);
            if (!at.isEmpty())
                texts->append({column->property("text").toString(), at});
        }
    }
    return whole;
}

} // namespace

class tst_OpenListsAndDeviceList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every value the pages take is reported with a debug line.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }

    // A screen reader a case brought along leaves with it.
    void cleanup()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }

    // The wheel beside an open list moves nothing: the page would carry the
    // box away while the list stayed behind, pinned at the window's edge,
    // where a click in it set a box no longer seen. A click beside the list
    // closes it and sets nothing.
    void wheelBesideAnOpenListLeavesThePage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("index");
        // Where the box stands in the area: near its top or its bottom.
        QTest::addColumn<QString>("edge");
        // Where the wheel turns: beside the list, or over the rows at the
        // area's top or bottom.
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("amount");

        QTest::addRow("driver, notches down over the rows below")
            << "S485" << 0 << "top" << "bottom rows" << "mouse" << -3;
        QTest::addRow("driver, notches up beside the list") << "S485" << 0 << "top" << "beside" << "mouse" << 3;
        QTest::addRow("driver, touchpad down beside the list")
            << "S485" << 0 << "top" << "beside" << "touchpad" << -120;
        // Near the bottom the list opens above its box.
        QTest::addRow("relay, list above, notches up over the rows above")
            << "SREL" << 0 << "bottom" << "top rows" << "mouse" << 3;
        QTest::addRow("relay, list above, fine wheel down beside the list")
            << "SREL" << 0 << "bottom" << "beside" << "fine wheel" << -2;
        QTest::addRow("engine, seven entries above, notches down over the rows above")
            << "ENGC" << 1 << "bottom" << "top rows" << "mouse" << -3;
    }

    void wheelBesideAnOpenListLeavesThePage()
    {
        QFETCH(QString, command);
        QFETCH(int, index);
        QFETCH(QString, edge);
        QFETCH(QString, where);
        QFETCH(QString, input);
        QFETCH(int, amount);

        CWindowRig rig(3);
        QQuickItem *area = openPeripherals(rig);
        QQuickItem *box = rig.control(kPeriph, command, index);
        QVERIFY(area && box);
        QVERIFY(placeBox(rig, area, box, edge));
        const int chosen = box->property("currentIndex").toInt();
        QVERIFY(rig.click(box));
        QObject *list = listOf(box);
        QTRY_VERIFY(list && list->property("opened").toBool());
        rig.waitForFrame();
        QVERIFY2(standsAt(list, box), qPrintable(placeOf(list, box)));

        const QRectF shown = CWindowRig::sceneRect(area);
        const QRectF open = listRect(list);
        QPointF at(shown.center().x(), shown.bottom() - 25);
        if (where == QLatin1String("beside"))
            at = QPointF((open.right() + shown.right()) / 2, open.center().y());
        else if (where == QLatin1String("top rows"))
            at.setY(shown.top() + 25);
        QVERIFY2(shown.contains(at) && !open.contains(at) && !CWindowRig::sceneRect(box).contains(at),
                 qPrintable(QStringLiteral("the wheel at %1,%2 is not beside the list").arg(at.x()).arg(at.y())));
        // Where the page could go: the wheel has something to move.
        const qreal start = CWindowRig::scrolled(area);
        QVERIFY(amount > 0 ? start > 0 : start < CWindowRig::lowestScroll(area));

        QVERIFY(rig.turn(at, input, amount));
        QVERIFY(rig.settle({area}));
        QVERIFY2(!isOpen(list) || standsAt(list, box), qPrintable(placeOf(list, box)));
        QVERIFY2(!isOpen(list) || CWindowRig::wholeInView(box, area),
                 qPrintable(QStringLiteral("the list is open, its box at %1").arg(describe(CWindowRig::sceneRect(box)))));
        QCOMPARE(CWindowRig::scrolled(area), start);

        QTest::mouseClick(rig.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QTRY_VERIFY(!isOpen(list));
        QCOMPARE(box->property("currentIndex").toInt(), chosen);
        QCOMPARE(CWindowRig::scrolled(area), start);
        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }

    // A list is never open while its box is out of sight: the window
    // hiding the box's page closes it, and it stays closed when the page is
    // shown again.
    void hidingTheBoxClosesItsList_data()
    {
        QTest::addColumn<QString>("how");

        // The window does so on every connection.
        QTest::addRow("the window shows its first page") << "first page";
        // A screen reader presses a menu entry: no click reaches the window.
        QTest::addRow("a screen reader picks another page") << "screen reader";
    }

    void hidingTheBoxClosesItsList()
    {
        QFETCH(QString, how);

        // A client is there before the window, as a screen reader is.
        if (how == QLatin1String("screen reader"))
            QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        CWindowRig rig(3);
        QQuickItem *area = openPeripherals(rig);
        QQuickItem *box = rig.control(kPeriph, QStringLiteral("S485"));
        QVERIFY(area && box);
        const int chosen = box->property("currentIndex").toInt();
        QVERIFY(rig.click(box));
        QObject *list = listOf(box);
        QTRY_VERIFY(list && list->property("opened").toBool());

        if (how == QLatin1String("first page")) {
            rig.call(rig.window(), "setConnectionState", {true});
        } else {
            QQuickItem *entry = CWindowRig::findItem(rig.item(QStringLiteral("menuLoader")), [](QQuickItem *item) {
                return item->property("text").toString() == QStringLiteral("Трек");
            });
            while (entry && !entry->activeFocusOnTab())
                entry = entry->parentItem();
            QAccessibleInterface *node = entry ? QAccessible::queryAccessibleInterface(entry) : nullptr;
            QVERIFY(node && node->actionInterface());
            node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QTRY_VERIFY(!CWindowRig::isShown(box));
        QTRY_VERIFY2(!isOpen(list), qPrintable(placeOf(list, box)));

        // Back on the page, the box shows its value and no list.
        QVERIFY(rig.clickMenu(QStringLiteral("Периферия")));
        rig.waitForFrame();
        QVERIFY(CWindowRig::isShown(box));
        QVERIFY(!isOpen(list));
        QCOMPARE(box->property("currentIndex").toInt(), chosen);
        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }

    // A box cut at the area's edge is brought whole into view before its
    // list opens, by a click on its visible part and by the keyboard alike;
    // the list then stands at the box.
    void openingAHalfHiddenBoxShowsItWhole_data()
    {
        QTest::addColumn<QString>("command");
        // The area's edge that cuts the box.
        QTest::addColumn<QString>("edge");
        // A click, or Space with the box holding the keyboard.
        QTest::addColumn<QString>("how");

        QTest::addRow("cut at the top, a click") << "S232" << "top" << "click";
        QTest::addRow("cut at the top, Space") << "S232" << "top" << "Space";
        QTest::addRow("cut at the bottom, a click") << "SREL" << "bottom" << "click";
        QTest::addRow("cut at the bottom, Space") << "SREL" << "bottom" << "Space";
    }

    void openingAHalfHiddenBoxShowsItWhole()
    {
        QFETCH(QString, command);
        QFETCH(QString, edge);
        QFETCH(QString, how);

        CWindowRig rig(3);
        QQuickItem *area = openPeripherals(rig);
        QQuickItem *box = rig.control(kPeriph, command);
        QVERIFY(area && box);
        const int chosen = box->property("currentIndex").toInt();
        QObject *list = listOf(box);
        QVERIFY(list);
        if (how == QLatin1String("Space")) {
            // The box takes the keyboard with a click; Escape closes its
            // list and leaves the keyboard with it.
            QVERIFY(placeBox(rig, area, box, QStringLiteral("top")));
            QVERIFY(rig.click(box));
            QTRY_VERIFY(list->property("opened").toBool());
            rig.pressKey(Qt::Key_Escape);
            QTRY_VERIFY(!isOpen(list));
            QVERIFY(rig.holdsFocus(innerBox(box)));
        }

        // Half the box behind the edge.
        const qreal top = box->mapToItem(area, QPointF(0, 0)).y() + CWindowRig::scrolled(area);
        scrollWithin(rig, area, edge == QLatin1String("top") ? top + box->height() / 2
                                              : top + box->height() / 2 - area->height());
        const QRectF part = CWindowRig::sceneRect(box).intersected(CWindowRig::sceneRect(area));
        QVERIFY2(qAbs(part.height() - box->height() / 2) < 1,
                 qPrintable(QStringLiteral("%1 of the box shows").arg(describe(part))));

        if (how == QLatin1String("click")) {
            QTest::mouseClick(rig.window(), Qt::LeftButton, Qt::NoModifier, part.center().toPoint());
        } else {
            QVERIFY(rig.holdsFocus(innerBox(box)));
            rig.pressKey(Qt::Key_Space);
        }
        QTRY_VERIFY(list->property("opened").toBool());
        QVERIFY(rig.settle({area}));
        QVERIFY2(CWindowRig::wholeInView(box, area), qPrintable(QStringLiteral("the box stands at %1, the area shows %2")
                                                        .arg(describe(CWindowRig::sceneRect(box)), describe(CWindowRig::sceneRect(area)))));
        QVERIFY2(standsAt(list, box), qPrintable(placeOf(list, box)));

        rig.pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!isOpen(list));
        QCOMPARE(box->property("currentIndex").toInt(), chosen);
        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }

    // A list taller than the window shows moves by the steady step: a notch
    // 60 pixels (or to its end) however quick the notches come, a touchpad
    // by its own pixels; the page under it stays.
    void anOpenListScrollsByTheSteadyStep_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("amount");
        // Each notch given after the list has come to rest, as a slow hand
        // turns the wheel.
        QTest::addColumn<bool>("slow");

        QTest::addRow("a notch down") << "mouse" << -1 << false;
        QTest::addRow("three quick notches down") << "mouse" << -3 << false;
        QTest::addRow("three slow notches down") << "mouse" << -3 << true;
        QTest::addRow("a fine wheel's two notches down") << "fine wheel" << -2 << false;
        QTest::addRow("a touchpad's 100 pixels down") << "touchpad" << -100 << false;
        QTest::addRow("a notch up at the top") << "mouse" << 1 << false;
        QTest::addRow("quick notches past the end") << "mouse" << -15 << false;
    }

    void anOpenListScrollsByTheSteadyStep()
    {
        QFETCH(QString, input);
        QFETCH(int, amount);
        QFETCH(bool, slow);

        CWindowRig rig(3);
        QVERIFY(openScanPage(rig));
        QQuickItem *area = rig.scrollingArea(kScan);
        QQuickItem *box = filterBox(rig, QStringLiteral("по типу датчика"));
        QVERIFY(area && box);
        // Thirty sensor types, every third on two lines as some of the
        // page's own are: more than the window can show.
        QVariantList types;
        for (int i = 0; i < 30; ++i) {
            const QString name = i % 3 ? QStringLiteral("Датчик %1").arg(i)
                                       : QStringLiteral("Датчик температуры\nи освещенности %1").arg(i);
            types << QVariantMap{{QStringLiteral("model"), name}, {QStringLiteral("value"), QString::number(i)}};
        }
        box->setProperty("modelsList", types);
        QCOMPARE(box->property("count").toInt(), 30);

        QVERIFY(rig.click(box));
        QObject *list = listOf(box);
        QTRY_VERIFY(list && list->property("opened").toBool());
        rig.waitForFrame();
        QQuickItem *rows = rowsOf(list);
        QVERIFY(rows);
        const qreal end = CWindowRig::lowestScroll(rows);
        // Room for three notches, and fewer than the fifteen that run past
        // its end.
        QVERIFY2(end > 3 * kNotch && end < 15 * kNotch,
                 qPrintable(QStringLiteral("the list scrolls %1 pixels").arg(end)));
        QCOMPARE(CWindowRig::scrolled(rows), 0.0);
        const qreal page = CWindowRig::scrolled(area);

        const QPointF at = CWindowRig::centreOf(rows);
        if (slow) {
            for (int i = 0; i < qAbs(amount); ++i) {
                QVERIFY(rig.turnWheel(at, amount > 0 ? 1 : -1));
                QVERIFY(rig.settle({rows}));
            }
        } else {
            QVERIFY(rig.turn(at, input, amount));
        }
        QVERIFY(rig.settle({rows}));
        // The list reckons its length from the rows it has made so far: its
        // end is known once it has been reached.
        const qreal travel = travelOf(input, amount);
        QCOMPARE(CWindowRig::scrolled(rows), qBound<qreal>(0, travel, CWindowRig::lowestScroll(rows)));
        QCOMPARE(rows->property("atYEnd").toBool(), travel >= CWindowRig::lowestScroll(rows));
        QVERIFY(list->property("opened").toBool());
        QCOMPARE(CWindowRig::scrolled(area), page);

        rig.pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!isOpen(list));
        QVERIFY(leftNothingToWrite(rig));
    }

    // The device list shows its bar exactly when it holds more devices than
    // it shows at once; the bar stands clear of every text of the rows,
    // wherever the list is scrolled.
    void deviceListShowsABarWhenItOverflows_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("bar");

        QTest::addRow("3 devices") << 3 << false;
        // Eleven rows of 22 pixels and the gaps between them fill 342 of
        // the list's 368; a twelfth no longer fits.
        QTest::addRow("11 devices, all shown") << 11 << false;
        QTest::addRow("12 devices") << 12 << true;
        QTest::addRow("18 devices") << 18 << true;
    }

    void deviceListShowsABarWhenItOverflows()
    {
        QFETCH(int, devices);
        QFETCH(bool, bar);

        CWindowRig rig(4);
        QVERIFY(openScanPage(rig));
        addDevices(rig, devices);
        QQuickItem *list = rig.item(QStringLiteral("blDeviceList"));
        QVERIFY(list);
        QCOMPARE(list->property("count").toInt(), devices);
        QCOMPARE(CWindowRig::lowestScroll(list) > 0, bar);

        QQuickItem *scrollBar = rig.item(QStringLiteral("blDeviceBar"));
        if (!bar) {
            QVERIFY(!scrollBar || !CWindowRig::isShown(scrollBar));
            return;
        }
        QVERIFY2(scrollBar, "the list has no bar");
        QVERIFY(CWindowRig::isShown(scrollBar) && scrollBar->width() > 0);
        QVERIFY(CWindowRig::sceneRect(list).contains(CWindowRig::sceneRect(scrollBar)));

        // At the top and at the end, and every notch between.
        for (;;) {
            QList<QPair<QString, QRectF>> texts;
            QVERIFY(rowTexts(list, &texts));
            QVERIFY(!texts.isEmpty());
            for (const auto &text : qAsConst(texts)) {
                QVERIFY2(!text.second.intersects(CWindowRig::sceneRect(scrollBar)),
                         qPrintable(QStringLiteral("\"%1\" at %2 lies under the bar at %3")
                                        .arg(text.first, describe(text.second), describe(CWindowRig::sceneRect(scrollBar)))));
            }
            if (CWindowRig::scrolled(list) >= CWindowRig::lowestScroll(list))
                break;
            scrollWithin(rig, list, CWindowRig::scrolled(list) + kNotch);
        }
    }

    // The wheel over the device list's rows or its bar scrolls the list by
    // the steady step, and the page stays.
    void wheelScrollsTheDeviceList_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("amount");

        QTest::addRow("rows, a notch") << "rows" << "mouse" << -1;
        QTest::addRow("rows, three quick notches") << "rows" << "mouse" << -3;
        QTest::addRow("rows, touchpad") << "rows" << "touchpad" << -45;
        QTest::addRow("bar, a notch") << "bar" << "mouse" << -1;
        QTest::addRow("bar, three quick notches") << "bar" << "mouse" << -3;
    }

    void wheelScrollsTheDeviceList()
    {
        QFETCH(QString, over);
        QFETCH(QString, input);
        QFETCH(int, amount);

        CWindowRig rig(4);
        QVERIFY(openScanPage(rig));
        addDevices(rig, 18);
        QQuickItem *area = rig.scrollingArea(kScan);
        QQuickItem *list = rig.item(QStringLiteral("blDeviceList"));
        QQuickItem *scrollBar = rig.item(QStringLiteral("blDeviceBar"));
        QVERIFY(area && list);
        QVERIFY2(over == QLatin1String("rows") || scrollBar, "the list has no bar");
        const qreal page = CWindowRig::scrolled(area);
        QCOMPARE(CWindowRig::scrolled(list), 0.0);

        const QPointF at = CWindowRig::centreOf(over == QLatin1String("rows") ? list : scrollBar);
        QVERIFY(rig.turn(at, input, amount));
        QVERIFY(rig.settle({list}));
        QCOMPARE(CWindowRig::scrolled(list), qMin(travelOf(input, amount), CWindowRig::lowestScroll(list)));
        QCOMPARE(CWindowRig::scrolled(area), page);
        QVERIFY(leftNothingToWrite(rig));
    }

    // At the list's end the wheel goes on to the page, which here has no
    // room to move: nothing moves, and neither filter changes.
    void wheelAtTheDeviceListsEndGoesOnToThePage_data()
    {
        QTest::addColumn<QString>("over");
        // The list at its end or at its top.
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("amount");

        QTest::addRow("rows at the end, notches down") << "rows" << true << "mouse" << -3;
        QTest::addRow("rows at the top, touchpad up") << "rows" << false << "touchpad" << 90;
        QTest::addRow("type filter, list at its end, notches down")
            << "по типу датчика" << true << "mouse" << -3;
    }

    void wheelAtTheDeviceListsEndGoesOnToThePage()
    {
        QFETCH(QString, over);
        QFETCH(bool, atEnd);
        QFETCH(QString, input);
        QFETCH(int, amount);

        CWindowRig rig(4);
        QVERIFY(openScanPage(rig));
        addDevices(rig, 18);
        QQuickItem *area = rig.scrollingArea(kScan);
        QQuickItem *list = rig.item(QStringLiteral("blDeviceList"));
        QQuickItem *types = filterBox(rig, QStringLiteral("по типу датчика"));
        QQuickItem *levels = filterBox(rig, QStringLiteral("по уровню сигнала"));
        QVERIFY(area && list && types && levels);
        if (atEnd)
            scrollWithin(rig, list, CWindowRig::lowestScroll(list));
        const qreal where = CWindowRig::scrolled(list);
        const qreal page = CWindowRig::scrolled(area);
        const QString filter = rig.call(rig.object(kScan), "getBluetoothFilter").toString();
        const int type = types->property("currentIndex").toInt();
        const int level = levels->property("currentIndex").toInt();

        const QPointF at = CWindowRig::centreOf(over == QLatin1String("rows") ? list : filterBox(rig, over));
        QVERIFY(rig.turn(at, input, amount));
        QVERIFY(rig.settle({list}));
        QVERIFY(rig.settle({area}));
        QCOMPARE(CWindowRig::scrolled(list), where);
        const bool pageCanMove = amount < 0 ? page < CWindowRig::lowestScroll(area) : page > 0;
        if (pageCanMove)
            QVERIFY2(CWindowRig::scrolled(area) != page, "the page stayed");
        else
            QCOMPARE(CWindowRig::scrolled(area), page);
        QCOMPARE(types->property("currentIndex").toInt(), type);
        QCOMPARE(levels->property("currentIndex").toInt(), level);
        QCOMPARE(rig.call(rig.object(kScan), "getBluetoothFilter").toString(), filter);
        QVERIFY(!isOpen(listOf(types)) && !isOpen(listOf(levels)));
        QVERIFY(leftNothingToWrite(rig));
    }
};

QTEST_MAIN(tst_OpenListsAndDeviceList)
#include "tst_OpenListsAndDeviceList.moc"
