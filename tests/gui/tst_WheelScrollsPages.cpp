// The mouse wheel and the touchpad over the settings pages of the real
// window: wherever the pointer rests, a control included, focused or not, the
// page scrolls and no setting changes; the page's scroll bar takes the wheel
// like its rows; the Bluetooth scan's bar shows without scrolling.
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>

#include "controller/QBrennixConfig.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/TestWait.h"

namespace {

// Starts the rig's tracker on its model's factory values and shows the page
// chosen by its menu title: the page's scrolling area, or null when a step
// fails.
QQuickItem *openOnFactoryValues(CWindowRig &rig, const QString &menu, const QString &page)
{
    if (!rig.useFactorySettings() || !rig.start() || !rig.clickMenu(menu))
        return nullptr;
    return rig.scrollingArea(page);
}

// Scrolls the area as little as it takes to show the item whole, with a
// margin; false when it cannot.
bool showWhole(CWindowRig &rig, QQuickItem *area, QQuickItem *item)
{
    const qreal top = item->mapToItem(area, QPointF(0, 0)).y();
    const qreal bottom = top + item->height();
    qreal to = CWindowRig::scrolled(area);
    if (top < 10)
        to += top - 10;
    else if (bottom > area->height() - 10)
        to += bottom - area->height() + 10;
    area->setProperty("contentY", qBound<qreal>(0, to, CWindowRig::lowestScroll(area)));
    rig.waitForFrame();
    const qreal shownTop = item->mapToItem(area, QPointF(0, 0)).y();
    return shownTop >= 0 && shownTop + item->height() <= area->height();
}

// The label a user reads for a control: a check box's own text, else the
// label of the row it stands in.
QString labelOf(const QQuickItem *control)
{
    if (control->metaObject()->indexOfProperty("checkState") >= 0)
        return control->property("text").toString();
    for (const QQuickItem *up = control->parentItem(); up; up = up->parentItem()) {
        if (up->metaObject()->indexOfProperty("label") >= 0)
            return up->property("label").toString();
    }
    return QString();
}

} // namespace

class tst_WheelScrollsPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every value the pages take is reported with a debug line.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }

    // The wheel over a control the user has not clicked into scrolls the
    // page where it can, changes nothing, and leaves nothing to write.
    void wheelOverAControlOnlyScrolls_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("page");
        // Whether the page's sections are opened first.
        QTest::addColumn<bool>("sections");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        // The property that holds what the control shows.
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("input");
        // Notches, or a touchpad's pixels; up for more than 0.
        QTest::addColumn<int>("amount");
        // Whether the page can move that way from where the control is in
        // view; where it cannot, it stays.
        QTest::addColumn<bool>("moves");

        const QString track = QStringLiteral("Трек");
        const QString parked = QStringLiteral("Минимальный интервал генерации\nточек в режиме стоянки, (сек.)");
        QTest::addRow("track, spin box, mouse down") << 3 << track << "pageTrack" << false << "SMTD" << 1 << parked
                                                     << "value" << "mouse" << -3 << true;
        QTest::addRow("track, spin box, touchpad down") << 3 << track << "pageTrack" << false << "SMTD" << 1 << parked
                                                        << "value" << "touchpad" << -120 << true;
        QTest::addRow("track, spin box, fine wheel down") << 3 << track << "pageTrack" << false << "SMTD" << 1 << parked
                                                          << "value" << "fine wheel" << -2 << true;
        QTest::addRow("track type 4, spin box, mouse down") << 4 << track << "pageTrack" << false << "SMTD" << 1 << parked
                                                            << "value" << "mouse" << -3 << true;
        // At the top the page cannot go up: the wheel then reaches nothing
        // that moves, and still changes nothing.
        QTest::addRow("track top, spin box at its minimum, mouse up")
            << 3 << track << "pageTrack" << false << "SMTD" << 0
            << "Минимальный интервал генерации\nточек в движении, (сек.)" << "value" << "mouse" << 3 << false;
        QTest::addRow("track top, spin box mid-range, mouse up")
            << 3 << track << "pageTrack" << false << "SMTD" << 1 << parked << "value" << "mouse" << 3 << false;
        QTest::addRow("track top, spin box mid-range, touchpad up")
            << 3 << track << "pageTrack" << false << "SMTD" << 1 << parked << "value" << "touchpad" << 120 << false;
        QTest::addRow("track, check box, mouse up")
            << 3 << track << "pageTrack" << false << "SMTD" << 10 << "Вход 2" << "checked" << "mouse" << 3 << true;
        QTest::addRow("track, check box, touchpad down")
            << 3 << track << "pageTrack" << false << "SMTD" << 10 << "Вход 2" << "checked" << "touchpad" << -120 << true;

        const QString periph = QStringLiteral("Периферия");
        QTest::addRow("peripherals, combo box, mouse down")
            << 3 << periph << "pagePeriph" << true << "S485" << 0
            << "Тип используемого драйвера\nинтерфейса RS485" << "currentIndex" << "mouse" << -3 << true;
        QTest::addRow("peripherals, combo box, mouse up")
            << 3 << periph << "pagePeriph" << true << "S485" << 0
            << "Тип используемого драйвера\nинтерфейса RS485" << "currentIndex" << "mouse" << 3 << false;
        QTest::addRow("peripherals, text field, mouse down")
            << 3 << periph << "pagePeriph" << true << "LSID" << 0 << "Идентификатор датчика 1" << "text" << "mouse"
            << -3 << true;
        QTest::addRow("peripherals, text field, touchpad down")
            << 3 << periph << "pagePeriph" << true << "LSID" << 0 << "Идентификатор датчика 1" << "text"
            << "touchpad" << -120 << true;

        // Pages whose rows all fit: nothing moves, and the value stays.
        QTest::addRow("connection, spin box, mouse up")
            << 3 << "Подключение" << "pageConnection" << false << "SSPR" << 0
            << "Интервал подключения трекера к WEB-конфигуратору , (мин.)" << "value" << "mouse" << 3 << false;
        QTest::addRow("roaming, spin box, mouse up")
            << 3 << "Роуминг" << "pageRoaming" << false << "SRMN" << 2
            << "Минимальный интервал генерации\nданных в движении, (сек.)" << "value" << "mouse" << 3 << false;
        QTest::addRow("work mode, spin box, mouse down")
            << 3 << "Режим работы" << "pageTraffic" << false << "SSLP" << 2 << "Пороговый уровень акселерометра"
            << "value" << "mouse" << -3 << false;
        QTest::addRow("connection, text field, touchpad up")
            << 3 << "Подключение" << "pageConnection" << false << "SMSD" << 1 << "IP-адрес иди DNS"
            << "text" << "touchpad" << 120 << false;
    }

    void wheelOverAControlOnlyScrolls()
    {
        QFETCH(int, type);
        QFETCH(QString, menu);
        QFETCH(QString, page);
        QFETCH(bool, sections);
        QFETCH(QString, command);
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(QString, shows);
        QFETCH(QString, input);
        QFETCH(int, amount);
        QFETCH(bool, moves);

        CWindowRig rig(type);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.controller()->changedSettings.values().isEmpty());
        QVERIFY(rig.clickMenu(menu));
        if (sections)
            QVERIFY(rig.openSections(page));
        QQuickItem *area = rig.scrollingArea(page);
        QQuickItem *control = rig.control(page, command, index);
        QVERIFY(area && control);
        QCOMPARE(labelOf(control), label);
        QVERIFY(showWhole(rig, area, control));
        QVERIFY(!rig.holdsFocus(control));
        // Where the page can go from here, as the table says.
        const qreal start = CWindowRig::scrolled(area);
        QCOMPARE(amount > 0 ? start > 0 : start < CWindowRig::lowestScroll(area), moves);

        const QVariant before = control->property(qPrintable(shows));
        QVERIFY(before.isValid());
        QVERIFY(rig.turn(CWindowRig::centreOf(control), input, amount));
        QVERIFY(rig.settle({area}));

        QCOMPARE(control->property(qPrintable(shows)), before);
        if (moves) {
            QVERIFY2(amount > 0 ? CWindowRig::scrolled(area) < start : CWindowRig::scrolled(area) > start,
                     qPrintable(QStringLiteral("the page stayed at %1").arg(CWindowRig::scrolled(area))));
        } else {
            QCOMPARE(CWindowRig::scrolled(area), start);
        }
        QCOMPARE(rig.controller()->changedSettings.values().keys(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }
    // A box the user has clicked into keeps its value under the wheel too:
    // the page scrolls as over any other row, by the steady step of a notch
    // (60 pixels) or by a touchpad's own pixels, and nothing is written.
    void wheelNeverStepsAFocusedSpinBox_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("amount");
        QTest::addColumn<qreal>("travel");

        QTest::addRow("mouse, two notches down") << "mouse" << -2 << 120.0;
        QTest::addRow("mouse, a notch up at the top") << "mouse" << 1 << 0.0;
        QTest::addRow("fine wheel, two notches down") << "fine wheel" << -2 << 120.0;
        QTest::addRow("touchpad, two notches up at the top") << "touchpad" << 240 << 0.0;
        QTest::addRow("touchpad, less than a notch down") << "touchpad" << -100 << 100.0;
    }

    void wheelNeverStepsAFocusedSpinBox()
    {
        QFETCH(QString, input);
        QFETCH(int, amount);
        QFETCH(qreal, travel);

        CWindowRig rig(3);
        QQuickItem *area = openOnFactoryValues(rig, QStringLiteral("Трек"), QStringLiteral("pageTrack"));
        QQuickItem *spin = rig.control(QStringLiteral("pageTrack"), QStringLiteral("SMTD"), 1);
        QVERIFY(area && spin);
        QVERIFY(rig.click(spin));
        QTRY_VERIFY(rig.holdsFocus(spin));
        QCOMPARE(spin->property("value").toInt(), 60);

        QVERIFY(rig.turn(CWindowRig::centreOf(spin), input, amount));
        QVERIFY(rig.settle({area}));
        QCOMPARE(spin->property("value").toInt(), 60);
        QCOMPARE(CWindowRig::scrolled(area), travel);
        QVERIFY(rig.holdsFocus(spin));
        QCOMPARE(rig.controller()->changedSettings.values().keys(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }

    // A box that has lost the keyboard is scrolled past again.
    void wheelScrollsPastABoxThatLostTheKeyboard()
    {
        CWindowRig rig(3);
        QQuickItem *area = openOnFactoryValues(rig, QStringLiteral("Трек"), QStringLiteral("pageTrack"));
        QQuickItem *spin = rig.control(QStringLiteral("pageTrack"), QStringLiteral("SMTD"), 1);
        QVERIFY(area && spin);
        QVERIFY(rig.click(spin));
        QTRY_VERIFY(rig.holdsFocus(spin));
        rig.pressKey(Qt::Key_Tab);
        QTRY_VERIFY(!rig.holdsFocus(spin));

        QVERIFY(rig.turnWheel(CWindowRig::centreOf(spin), -3));
        QVERIFY(rig.settle({area}));
        QCOMPARE(spin->property("value").toInt(), 60);
        QVERIFY(CWindowRig::scrolled(area) > 0);
        QCOMPARE(rig.applied(), QByteArrayList());
    }

    // A focused box that the page carries under the pointer while a
    // touchpad stroke scrolls it neither stops the page there nor steps. (A
    // mouse wheel's notches carrying a box under the pointer, slow and
    // quick, are tried in tst_WheelSteadyStep.)
    void focusedBoxPassingUnderThePointerLetsThePageGoOn()
    {
        CWindowRig rig(3);
        QQuickItem *area = openOnFactoryValues(rig, QStringLiteral("Трек"), QStringLiteral("pageTrack"));
        QQuickItem *top = rig.control(QStringLiteral("pageTrack"), QStringLiteral("SMTD"), 0);
        QQuickItem *focused = rig.control(QStringLiteral("pageTrack"), QStringLiteral("SMTD"), 2);
        QVERIFY(area && top && focused);
        const QPointF at = CWindowRig::centreOf(top);

        // How far the same stroke takes the page with no box focused.
        QVERIFY(rig.strokeTouchpad(at, -120));
        QVERIFY(rig.settle({area}));
        const qreal travel = CWindowRig::scrolled(area);
        area->setProperty("contentY", 0);
        rig.waitForFrame();
        // The box passes under the pointer on that way.
        const qreal below = focused->mapToScene(QPointF(0, 0)).y() - at.y();
        QVERIFY2(below > 0 && below + focused->height() < travel,
                 qPrintable(QStringLiteral("the box lies %1 below, the page goes %2").arg(below).arg(travel)));

        const int value = focused->property("value").toInt();
        QVERIFY(rig.click(focused));
        QTRY_VERIFY(rig.holdsFocus(focused));
        QVERIFY(rig.strokeTouchpad(at, -120));
        QVERIFY(rig.settle({area}));
        QCOMPARE(focused->property("value").toInt(), value);
        QCOMPARE(CWindowRig::scrolled(area), travel);
        QCOMPARE(rig.applied(), QByteArrayList());
    }

    // The wheel over the page's scroll bar scrolls the page.
    void wheelOverTheBarScrolls_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("amount");
        // Whether the page starts at its bottom, to go up.
        QTest::addColumn<bool>("fromBottom");

        const QString track = QStringLiteral("Трек");
        const QString state = QStringLiteral("Текущее состояние");
        QTest::addRow("track, mouse down") << 3 << track << "pageTrack" << "mouse" << -1 << false;
        QTest::addRow("track, mouse up") << 3 << track << "pageTrack" << "mouse" << 1 << true;
        QTest::addRow("track, touchpad down") << 3 << track << "pageTrack" << "touchpad" << -60 << false;
        QTest::addRow("track, fine wheel down") << 3 << track << "pageTrack" << "fine wheel" << -1 << false;
        QTest::addRow("live state type 4, mouse down") << 4 << state << "pageState" << "mouse" << -1 << false;
        QTest::addRow("live state type 4, touchpad up") << 4 << state << "pageState" << "touchpad" << 60 << true;
    }

    void wheelOverTheBarScrolls()
    {
        QFETCH(int, type);
        QFETCH(QString, menu);
        QFETCH(QString, page);
        QFETCH(QString, input);
        QFETCH(int, amount);
        QFETCH(bool, fromBottom);

        CWindowRig rig(type);
        QQuickItem *area = openOnFactoryValues(rig, menu, page);
        QQuickItem *bar = rig.scrollBar(page);
        QVERIFY(area && bar);
        QVERIFY(bar->isVisible());
        if (fromBottom) {
            area->setProperty("contentY", CWindowRig::lowestScroll(area));
            rig.waitForFrame();
        }
        const qreal start = CWindowRig::scrolled(area);

        QVERIFY(rig.turn(CWindowRig::centreOf(bar), input, amount));
        QVERIFY(rig.settle({area}));
        QVERIFY2(amount > 0 ? CWindowRig::scrolled(area) < start : CWindowRig::scrolled(area) > start,
                 qPrintable(QStringLiteral("the page stayed at %1").arg(CWindowRig::scrolled(area))));
    }

    // A touchpad's stroke moves the page by its pixels: over the bar, as far
    // as over the rows.
    void touchpadOverTheBarGoesAsFarAsOverTheRows()
    {
        CWindowRig rig(3);
        QQuickItem *area = openOnFactoryValues(rig, QStringLiteral("Трек"), QStringLiteral("pageTrack"));
        QQuickItem *bar = rig.scrollBar(QStringLiteral("pageTrack"));
        QVERIFY(area && bar);

        QVERIFY(rig.strokeTouchpad(CWindowRig::centreOf(area), -80));
        QVERIFY(rig.settle({area}));
        const qreal overRows = CWindowRig::scrolled(area);
        QVERIFY(overRows > 0);

        area->setProperty("contentY", 0);
        rig.waitForFrame();
        QVERIFY(rig.strokeTouchpad(CWindowRig::centreOf(bar), -80));
        QVERIFY(rig.settle({area}));
        QCOMPARE(CWindowRig::scrolled(area), overRows);
    }

    // The bar's handle still drags the page, and a click on its track still
    // moves it there.
    void barStillDragsAndTakesClicks()
    {
        CWindowRig rig(3);
        QQuickItem *area = openOnFactoryValues(rig, QStringLiteral("Трек"), QStringLiteral("pageTrack"));
        QQuickItem *bar = rig.scrollBar(QStringLiteral("pageTrack"));
        QVERIFY(area && bar);
        auto *handle = bar->property("contentItem").value<QQuickItem *>();
        QVERIFY(handle);
        rig.waitForFrame();

        const QPoint grip = CWindowRig::centreOf(handle).toPoint();
        QTest::mousePress(rig.window(), Qt::LeftButton, Qt::NoModifier, grip);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(rig.window(), grip + QPoint(0, step * 10));
        QTest::mouseRelease(rig.window(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 40));
        QVERIFY(rig.settle({area}));
        const qreal dragged = CWindowRig::scrolled(area);
        QVERIFY2(dragged > 0, "the drag left the page at its top");

        area->setProperty("contentY", 0);
        rig.waitForFrame();
        const QPointF track = bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 5));
        QTest::mouseClick(rig.window(), Qt::LeftButton, Qt::NoModifier, track.toPoint());
        QVERIFY(rig.settle({area}));
        QVERIFY2(CWindowRig::scrolled(area) > 0, "the click on the track left the page at its top");
    }

    // The Bluetooth scan's bar shows with the page at its top: the list
    // above it leaves it room inside the page's area.
    void scanBarShowsWithoutScrolling_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("type 3") << 3;
        QTest::addRow("type 4") << 4;
    }

    void scanBarShowsWithoutScrolling()
    {
        QFETCH(int, type);

        CWindowRig rig(type);
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(QStringLiteral("Bluetooth")));
        rig.waitForFrame();
        QQuickItem *area = rig.scrollingArea(QStringLiteral("pageBlScan"));
        QQuickItem *list = rig.item(QStringLiteral("blDeviceList"));
        QQuickItem *scan = CWindowRig::findItem(qobject_cast<QQuickItem *>(rig.object(QStringLiteral("pageBlScan"))),
                                                [](QQuickItem *item) { return item->inherits("QQuickProgressBar"); });
        QVERIFY(area && list && scan);
        QCOMPARE(CWindowRig::scrolled(area), 0.0);
        QVERIFY(scan->isVisible() && scan->height() > 0);
        QCOMPARE(list->width(), 440.0);

        const QRectF shown = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        const QRectF bar = scan->mapRectToScene(QRectF(0, 0, scan->width(), scan->height()));
        QVERIFY2(shown.contains(bar), qPrintable(QStringLiteral("the scan's bar lies at %1 to %2, the page shows %3 to %4")
                                                     .arg(bar.top())
                                                     .arg(bar.bottom())
                                                     .arg(shown.top())
                                                     .arg(shown.bottom())));
    }
};

QTEST_MAIN(tst_WheelScrollsPages)
#include "tst_WheelScrollsPages.moc"
