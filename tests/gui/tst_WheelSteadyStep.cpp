// The wheel's step on the pages of the real window: a notch moves a page 60
// pixels (three lines of 20) however fast the notches come, a fine wheel's
// quarter notches and a touchpad's pixels add up to the same, the page takes
// the wheel wherever the pointer is on its place, an inner scrolling area
// under the pointer goes first, and a box the user clicked into keeps its
// value when the page carries it under the pointer.
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>

#include "controller/QBrennixConfig.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/TestWait.h"

namespace {

// The desktop's three lines a notch, 20 pixels a line.
constexpr qreal kNotch = 60;

// Starts the rig on its model's factory values and shows a page by its menu
// title, its sections opened where asked: the page's scrolling area, or null
// when a step fails.
QQuickItem *openPage(CWindowRig &rig, const QString &menu, const QString &page, bool sections)
{
    if (!rig.useFactorySettings() || !rig.start() || !rig.clickMenu(menu))
        return nullptr;
    if (sections && !rig.openSections(page))
        return nullptr;
    return rig.waitForFrame() ? rig.scrollingArea(page) : nullptr;
}

// A turn at a point, down for less than 0, as the input says:
// - "pace": notches of a mouse wheel, each once the areas have come to rest
//   and a frame is drawn, as a person turns it notch by notch;
// - "quick": notches about 50 ms apart, a quick flick of the finger;
// - "fine": the same quick notches from a fine wheel, a quarter notch an
//   event;
// - "touchpad": a touchpad's stroke of that many pixels.
// Whether anything takes an event is what the test asserts afterwards, so a
// turn spent on nothing is no failure here.
bool turn(CWindowRig &rig, const QPointF &at, const QString &input, int amount, const QList<QQuickItem *> &areas)
{
    if (!rig.window())
        return false;
    if (input == QLatin1String("touchpad"))
        return rig.strokeTouchpad(at, amount);
    const int parts = input == QLatin1String("fine") ? 4 : 1;
    const QPoint delta(0, (amount > 0 ? 120 : -120) / parts);
    for (int i = 0; i < qAbs(amount) * parts; ++i) {
        if (i > 0) {
            if (input == QLatin1String("pace")) {
                if (!rig.settle(areas))
                    return false;
            } else {
                QTest::qWait(50 / parts);
            }
        }
        rig.wheelAt(at, delta);
    }
    return true;
}

// Where on a page's place the pointer rests. The place is the page with its
// frame: the page stands 20 inside it at the left and the top, and 10 at the
// right and the bottom.
QPointF pointOn(const CWindowRig &rig, const QString &page, const QString &where)
{
    const QQuickItem *root = rig.page(page);
    const QQuickItem *area = rig.scrollingArea(page);
    const auto *bar = rig.object(page)->property("scrollBar").value<QQuickItem *>();
    const QRectF shown = CWindowRig::sceneRect(root);
    const QRectF place(shown.topLeft() - QPointF(20, 20),
                       QSizeF(root->property("placeWidth").toReal(), root->property("placeHeight").toReal()));
    const QRectF rows = CWindowRig::sceneRect(area);
    if (where == QLatin1String("header")) {
        const QString title = root->property("headerText").toString();
        QQuickItem *header = CWindowRig::findItem(const_cast<QQuickItem *>(root), [&title](QQuickItem *item) {
            return item->property("text").toString() == title;
        });
        return header ? CWindowRig::centreOf(header) : QPointF(-1, -1);
    }
    if (where == QLatin1String("frame above"))
        return QPointF(rows.center().x(), (place.top() + shown.top()) / 2);
    if (where == QLatin1String("frame left"))
        return QPointF((place.left() + rows.left()) / 2, rows.center().y());
    if (where == QLatin1String("frame right"))
        return QPointF((CWindowRig::sceneRect(bar).right() + place.right()) / 2, rows.center().y());
    if (where == QLatin1String("frame below"))
        return QPointF(rows.center().x(), (rows.bottom() + place.bottom()) / 2);
    if (where == QLatin1String("bar"))
        return CWindowRig::centreOf(bar);
    if (where == QLatin1String("below the rows"))
        return QPointF(rows.center().x(), (rows.bottom() + shown.bottom()) / 2);
    return QPointF(-1, -1);
}

// The nearest item of a class an item stands in.
QQuickItem *ancestorOf(QQuickItem *item, const char *className)
{
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (up->inherits(className))
            return up;
    }
    return nullptr;
}

QString travelled(qreal from, qreal to)
{
    return QStringLiteral("the page went from %1 to %2").arg(from).arg(to);
}

} // namespace

class tst_WheelSteadyStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every value the pages take is reported with a debug line.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }

    // The user clicks into the speed limit box, rests the pointer on a box
    // higher up and turns the wheel down. The page carries the clicked box
    // under the pointer on the way; the wheel goes on scrolling the page
    // there and never steps the box.
    void boxCarriedUnderThePointerKeepsItsValue_data()
    {
        QTest::addColumn<QString>("input");

        QTest::addRow("six notches at a person's pace") << "pace";
        QTest::addRow("six quick notches") << "quick";
    }

    void boxCarriedUnderThePointerKeepsItsValue()
    {
        QFETCH(QString, input);

        CWindowRig rig(3);
        QQuickItem *area = openPage(rig, QStringLiteral("Трек"), QStringLiteral("pageTrack"), false);
        QVERIFY(area);
        QQuickItem *clicked = rig.control(QStringLiteral("pageTrack"), QStringLiteral("OVSP"), 0);
        QQuickItem *resting = rig.control(QStringLiteral("pageTrack"), QStringLiteral("SMTD"), 6);
        QVERIFY(clicked && resting);
        QCOMPARE(clicked->property("value").toInt(), 100);
        QVERIFY(rig.click(clicked));
        QTRY_VERIFY(rig.holdsFocus(clicked));
        QVERIFY(rig.settle({area}));
        QVERIFY(!rig.holdsFocus(resting));

        // The pointer rests on the box about 130 pixels higher in the same
        // column, so that the turn brings the clicked one under it.
        const QPointF at = CWindowRig::centreOf(resting);
        const QRectF target = CWindowRig::sceneRect(clicked);
        QCOMPARE(target.left(), CWindowRig::sceneRect(resting).left());
        QVERIFY2(target.top() - CWindowRig::sceneRect(resting).top() > 120 && target.top() - CWindowRig::sceneRect(resting).top() < 140,
                 qPrintable(QStringLiteral("the boxes are %1 apart").arg(target.top() - CWindowRig::sceneRect(resting).top())));
        const int restingValue = resting->property("value").toInt();
        const qreal start = CWindowRig::scrolled(area);
        const qreal end = qMin(start + 6 * kNotch, CWindowRig::lowestScroll(area));
        QVERIFY2(end - start > target.top() - at.y(), "the page cannot carry the box under the pointer");

        QVERIFY(turn(rig, at, input, -6, {area}));
        QVERIFY(rig.settle({area}));

        QCOMPARE(clicked->property("value").toInt(), 100);
        QCOMPARE(resting->property("value").toInt(), restingValue);
        QVERIFY2(qFuzzyCompare(CWindowRig::scrolled(area), end), qPrintable(travelled(start, CWindowRig::scrolled(area))));
        // Where the wheel ends, the clicked box is under the pointer and
        // still has the keyboard.
        QVERIFY(CWindowRig::sceneRect(clicked).contains(at));
        QVERIFY(rig.holdsFocus(clicked));
        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }

    // Each notch moves the page the same step, whatever came before it and
    // however soon: no flick runs on, no speed builds up. Four quarter
    // notches of a fine wheel make a notch, a touchpad moves it by its
    // pixels, and the page stops at its ends.
    void pageMovesASteadyStep_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("input");
        // Notches, or a touchpad's pixels; down for less than 0.
        QTest::addColumn<int>("amount");
        // Where the page starts: this far from its top or its end.
        QTest::addColumn<QString>("from");
        QTest::addColumn<qreal>("offset");
        // Notches the other way after the turn, at a person's pace: a turn
        // that ran into an end leaves nothing over that they must undo.
        QTest::addColumn<int>("back");
        // How far the page goes, down for more than 0.
        QTest::addColumn<qreal>("travel");

        const QString messages = QStringLiteral("Сообщения");
        QTest::addRow("messages, a notch")
            << 3 << messages << "pageMessages" << "pace" << -1 << "top" << 0.0 << 0 << 60.0;
        QTest::addRow("messages, three notches at a person's pace")
            << 3 << messages << "pageMessages" << "pace" << -3 << "top" << 0.0 << 0 << 180.0;
        QTest::addRow("messages, three quick notches")
            << 3 << messages << "pageMessages" << "quick" << -3 << "top" << 0.0 << 0 << 180.0;
        QTest::addRow("messages, three quick notches of a fine wheel")
            << 3 << messages << "pageMessages" << "fine" << -3 << "top" << 0.0 << 0 << 180.0;
        QTest::addRow("messages, a touchpad's 130 pixels")
            << 3 << messages << "pageMessages" << "touchpad" << -130 << "top" << 0.0 << 0 << 130.0;
        QTest::addRow("messages, three quick notches up from the end")
            << 3 << messages << "pageMessages" << "quick" << 3 << "end" << 0.0 << 0 << -180.0;
        QTest::addRow("messages, three quick notches 100 short of the end, a notch back")
            << 3 << messages << "pageMessages" << "quick" << -3 << "end" << 100.0 << 1 << 40.0;

        const QString state = QStringLiteral("Текущее состояние");
        QTest::addRow("live state, three notches at a person's pace")
            << 4 << state << "pageState" << "pace" << -3 << "top" << 0.0 << 0 << 180.0;
        QTest::addRow("live state, three quick notches")
            << 4 << state << "pageState" << "quick" << -3 << "top" << 0.0 << 0 << 180.0;
        QTest::addRow("live state, two quick notches of a fine wheel")
            << 4 << state << "pageState" << "fine" << -2 << "top" << 0.0 << 0 << 120.0;
        QTest::addRow("live state, a touchpad's 45 pixels")
            << 4 << state << "pageState" << "touchpad" << -45 << "top" << 0.0 << 0 << 45.0;
        QTest::addRow("live state, three quick notches up 50 below the top, a notch back")
            << 4 << state << "pageState" << "quick" << 3 << "top" << 50.0 << 1 << 10.0;
    }

    void pageMovesASteadyStep()
    {
        QFETCH(int, type);
        QFETCH(QString, menu);
        QFETCH(QString, page);
        QFETCH(QString, input);
        QFETCH(int, amount);
        QFETCH(QString, from);
        QFETCH(qreal, offset);
        QFETCH(int, back);
        QFETCH(qreal, travel);

        CWindowRig rig(type);
        QQuickItem *area = openPage(rig, menu, page, true);
        QVERIFY(area);
        // Long enough that only the rows' ends clamp the travel.
        QVERIFY2(CWindowRig::lowestScroll(area) > 3 * kNotch + 100, qPrintable(QString::number(CWindowRig::lowestScroll(area))));
        const qreal start = from == QLatin1String("top") ? offset : CWindowRig::lowestScroll(area) - offset;
        QVERIFY(rig.scrollTo(area, start));

        const QPointF at = CWindowRig::centreOf(area);
        QVERIFY(turn(rig, at, input, amount, {area}));
        QVERIFY(rig.settle({area}));
        if (back != 0) {
            QVERIFY(turn(rig, at, QStringLiteral("pace"), amount > 0 ? -back : back, {area}));
            QVERIFY(rig.settle({area}));
        }
        QVERIFY2(qFuzzyCompare(CWindowRig::scrolled(area) - start + 1, travel + 1), qPrintable(travelled(start, CWindowRig::scrolled(area))));
        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }
    // The wheel over the places of a page around its rows scrolls the page a
    // notch's step as over the rows: its header, the frame around it, its
    // bar, and the strip the live state leaves below its shorter area.
    void pageTakesTheWheelAroundItsRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("amount");
        QTest::addColumn<qreal>("travel");

        const QString messages = QStringLiteral("Сообщения");
        const QStringList around{"header", "frame above", "frame left", "frame right", "frame below", "bar"};
        for (const QString &where : around) {
            QTest::addRow("messages, %s, two notches", qPrintable(where))
                << 3 << messages << "pageMessages" << where << "pace" << -2 << 120.0;
        }
        const QString state = QStringLiteral("Текущее состояние");
        QTest::addRow("live state, below the rows, two notches")
            << 4 << state << "pageState" << "below the rows" << "pace" << -2 << 120.0;
        QTest::addRow("live state, below the rows, a touchpad's 25 pixels")
            << 4 << state << "pageState" << "below the rows" << "touchpad" << -25 << 25.0;
    }

    void pageTakesTheWheelAroundItsRows()
    {
        QFETCH(int, type);
        QFETCH(QString, menu);
        QFETCH(QString, page);
        QFETCH(QString, where);
        QFETCH(QString, input);
        QFETCH(int, amount);
        QFETCH(qreal, travel);

        CWindowRig rig(type);
        QQuickItem *area = openPage(rig, menu, page, true);
        QVERIFY(area);
        const QPointF at = pointOn(rig, page, where);
        // Off the rows, and still on the page's place.
        QVERIFY2(!CWindowRig::sceneRect(area).contains(at), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        QVERIFY2(CWindowRig::sceneRect(qobject_cast<QQuickItem *>(rig.object(QStringLiteral("bodyPlace")))).contains(at),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));

        QVERIFY(turn(rig, at, input, amount, {area}));
        QVERIFY(rig.settle({area}));
        QVERIFY2(qFuzzyCompare(CWindowRig::scrolled(area) + 1, travel + 1), qPrintable(travelled(0, CWindowRig::scrolled(area))));
        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }

    // The console's output under the pointer scrolls before the page, by the
    // same steady step. Once it is at its end that way, the wheel goes on to
    // the page where the page can move; where it cannot, nothing moves.
    void consoleOutputScrollsFirst_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("amount");
        // Where the output starts: this far from its top or its end.
        QTest::addColumn<QString>("outputFrom");
        QTest::addColumn<qreal>("outputOffset");
        // "fits": the page as it is, all of it shown. "top", "end": the page
        // given less room than its rows, at its top or its end.
        QTest::addColumn<QString>("pageFrom");
        QTest::addColumn<qreal>("outputTravel");
        QTest::addColumn<qreal>("pageTravel");

        QTest::addRow("a notch") << "pace" << -1 << "top" << 0.0 << "fits" << 60.0 << 0.0;
        QTest::addRow("three notches at a person's pace") << "pace" << -3 << "top" << 0.0 << "fits" << 180.0 << 0.0;
        QTest::addRow("three quick notches") << "quick" << -3 << "top" << 0.0 << "fits" << 180.0 << 0.0;
        QTest::addRow("a touchpad's 90 pixels") << "touchpad" << -90 << "top" << 0.0 << "fits" << 90.0 << 0.0;
        QTest::addRow("at its end, a page that fits") << "quick" << -3 << "end" << 0.0 << "fits" << 0.0 << 0.0;
        QTest::addRow("at its end, the page goes on") << "pace" << -2 << "end" << 0.0 << "top" << 0.0 << 120.0;
        QTest::addRow("20 short of its end, the notch stays with it")
            << "pace" << -1 << "end" << 20.0 << "top" << 20.0 << 0.0;
        QTest::addRow("at its top, the page goes up") << "pace" << 1 << "top" << 0.0 << "end" << 0.0 << -60.0;
    }

    void consoleOutputScrollsFirst()
    {
        QFETCH(QString, input);
        QFETCH(int, amount);
        QFETCH(QString, outputFrom);
        QFETCH(qreal, outputOffset);
        QFETCH(QString, pageFrom);
        QFETCH(qreal, outputTravel);
        QFETCH(qreal, pageTravel);

        CWindowRig rig(3);
        const QString name = QStringLiteral("pageConsole");
        QQuickItem *area = openPage(rig, QStringLiteral("Консоль"), name, false);
        QVERIFY(area);
        QObject *page = rig.object(name);
        QQuickItem *answers = rig.item(QStringLiteral("consoleAnswers"));
        // The output's own scrolling area, inside the page's.
        QQuickItem *output = ancestorOf(answers, "QQuickFlickable");
        QQuickItem *view = ancestorOf(answers, "QQuickScrollView");
        QVERIFY(output && view && output != area);
        // The tracker's answers, many lines of them, newest on top.
        QStringList lines;
        for (int line = 1; line <= 150; ++line)
            lines.prepend(QStringLiteral("$STAT line %1 of the tracker's answer").arg(line));
        rig.call(page, "appendConsoleData", {lines.join(QLatin1Char('\n'))});
        QVERIFY(rig.waitForFrame());
        QVERIFY2(CWindowRig::lowestScroll(output) > 3 * kNotch + 100, qPrintable(QString::number(CWindowRig::lowestScroll(output))));

        if (pageFrom == QLatin1String("fits")) {
            QCOMPARE(CWindowRig::lowestScroll(area), 0.0);
        } else {
            // A shorter area than the page's rows need, as the live state
            // sets itself one: the page can move too.
            page->setProperty("areaHeight", area->height() - 150);
            QVERIFY(rig.waitForFrame());
            QVERIFY(CWindowRig::lowestScroll(area) > kNotch * 2);
            QVERIFY(rig.scrollTo(area, pageFrom == QLatin1String("top") ? 0 : CWindowRig::lowestScroll(area)));
        }
        const qreal outputStart =
            outputFrom == QLatin1String("top") ? outputOffset : CWindowRig::lowestScroll(output) - outputOffset;
        QVERIFY(rig.scrollTo(output, outputStart));
        const qreal pageStart = CWindowRig::scrolled(area);
        // On the stretch of the output the page shows: the text itself runs far
        // below the window.
        const QRectF shown = CWindowRig::sceneRect(view).intersected(CWindowRig::sceneRect(area));
        QVERIFY(shown.height() > 100);

        QVERIFY(turn(rig, shown.center(), input, amount, {output, area}));
        QVERIFY(rig.settle({output, area}));
        QVERIFY2(qFuzzyCompare(CWindowRig::scrolled(output) - outputStart + 1, outputTravel + 1),
                 qPrintable(QStringLiteral("the output went from %1 to %2").arg(outputStart).arg(CWindowRig::scrolled(output))));
        QVERIFY2(qFuzzyCompare(CWindowRig::scrolled(area) - pageStart + 1, pageTravel + 1),
                 qPrintable(travelled(pageStart, CWindowRig::scrolled(area))));
        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(rig.applied(), QByteArrayList());
    }
};

QTEST_MAIN(tst_WheelSteadyStep)
#include "tst_WheelSteadyStep.moc"
