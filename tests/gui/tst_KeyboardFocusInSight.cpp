// The keyboard in the real window goes only where the user sees it: a click
// anywhere but on the control that has it takes it away (and keeps what was
// typed, as Tab does), a control hidden with its page or section loses it,
// and the control it lands on, by Tab, a click or an accessibility client,
// is brought whole into view with its label.
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "controller/QBrennixConfig.h"
#include "tests/gui/CAccessibilityClient.h"
#include "tests/gui/CWindowRig.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/TestWait.h"

namespace {

const QString kTrack = QStringLiteral("Трек");
const QString kTrackPage = QStringLiteral("pageTrack");
// The type 3 factory profile's track settings; type 5 has no profile and
// gets the same values.
const QString kFactorySMTD = QStringLiteral("1,60,60,600,300,10,15,75,1000,0,0");

bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// The control an item with the keyboard belongs to (a spin box for its
// inner text): the nearest one Tab stops at.
QQuickItem *controlOf(QQuickItem *item)
{
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->activeFocusOnTab())
            return up;
    }
    return item;
}

QQuickItem *focusedControl(const CWindowRig &rig)
{
    return controlOf(rig.window()->activeFocusItem());
}

// Who has the keyboard, for a failure message.
QString keyboardHolder(const CWindowRig &rig)
{
    const QQuickItem *item = rig.window()->activeFocusItem();
    if (!item)
        return QStringLiteral("nothing");
    const QQuickItem *control = controlOf(const_cast<QQuickItem *>(item));
    return QStringLiteral("%1 \"%2\" (in %3 \"%4\")")
        .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName(),
             QString::fromLatin1(control->metaObject()->className()), control->objectName());
}

// Whether a control of any device page has the keyboard.
bool keyboardOnAPage(const CWindowRig &rig)
{
    return within(rig.window()->activeFocusItem(), rig.item(QStringLiteral("contentLoader")));
}

// The row a control is read with: a spin box or a field goes with its
// labelled row, a check box carries its own text.
QQuickItem *labelledRowOf(QQuickItem *control)
{
    if (control->metaObject()->indexOfProperty("checkState") >= 0)
        return control;
    for (QQuickItem *up = control->parentItem(); up; up = up->parentItem()) {
        if (up->metaObject()->indexOfProperty("label") >= 0)
            return up;
    }
    return control;
}

QString labelOf(QQuickItem *control)
{
    QQuickItem *row = labelledRowOf(control);
    return row->property(row == control ? "text" : "label").toString();
}

// The text a user reads beside a control: the row's label item.
QQuickItem *labelItemOf(QQuickItem *control)
{
    QQuickItem *row = labelledRowOf(control);
    const QString label = row->property("label").toString();
    if (row == control || label.isEmpty())
        return nullptr;
    return CWindowRig::findItem(row, [&](QQuickItem *item) {
        return item != row && item->property("text").toString() == label;
    });
}

QRectF rectIn(const QQuickItem *area, const QQuickItem *item)
{
    return item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height()));
}

QString whereIs(const QQuickItem *area, const QQuickItem *item, const QString &name)
{
    const QRectF rect = rectIn(area, item);
    return QStringLiteral("\"%1\" lies at %2 to %3; the page shows 0 to %4 (scrolled %5)")
        .arg(QString(name).replace(QLatin1Char('\n'), QLatin1Char(' ')))
        .arg(rect.top())
        .arg(rect.bottom())
        .arg(area->height())
        .arg(area->property("contentY").toReal());
}

// A control and the row it is read with, both whole in the page's area.
bool shownWithItsLabel(const QQuickItem *area, QQuickItem *control, QString *why)
{
    for (QQuickItem *part : {control, labelledRowOf(control)}) {
        if (!CWindowRig::wholeInView(part, area)) {
            *why = whereIs(area, part, part == control ? labelOf(control) : QStringLiteral("its row"));
            return false;
        }
    }
    return true;
}

void clickAt(CWindowRig &rig, const QPointF &scenePos)
{
    rig.waitForFrame();
    QTest::mouseClick(rig.window(), Qt::LeftButton, Qt::NoModifier, scenePos.toPoint());
}

// The lines as one text, so that a failure shows what went out.
QByteArray joined(const QByteArrayList &lines)
{
    return lines.join();
}

QByteArray written(const CWindowRig &rig, const QString &command, const QString &values)
{
    return "AT+" + command.toLatin1() + "=" + rig.tracker.password.toLatin1() + "," + values.toLatin1() + "\r\n";
}

QQuickItem *sectionHeader(const CWindowRig &rig, const QString &page, const QString &title)
{
    return CWindowRig::findItem(rig.page(page), [&](QQuickItem *item) {
        return item->property("visibleEx").isValid() && item->property("text").toString() == title;
    });
}

// The "+" or "-" a section's header shows.
QQuickItem *sectionSign(QQuickItem *header)
{
    return CWindowRig::findItem(header, [](QQuickItem *item) {
        const QString text = item->property("text").toString();
        return text == QLatin1String("+") || text == QLatin1String("-");
    });
}

// Where on the window a click lands that is on no control: the places a
// user clicks to get out of a box.
QPointF placeBeside(CWindowRig &rig, const QString &pageName, const QString &place, QQuickItem *control,
                     QString *why)
{
    QQuickItem *page = rig.page(pageName);
    QQuickItem *area = rig.scrollingArea(pageName);
    if (place == QLatin1String("empty page space")) {
        // Right of the row's label, inside the page's area.
        QQuickItem *row = labelledRowOf(control);
        const QPointF end = row->mapToItem(area, QPointF(row->width(), row->height() / 2));
        const QPointF at(area->width() - 15, end.y());
        if (at.x() < end.x() + 20)
            *why = QStringLiteral("the row reaches %1 of the area's %2").arg(end.x()).arg(area->width());
        return area->mapToScene(at);
    }
    if (place == QLatin1String("a label")) {
        QQuickItem *label = labelItemOf(control);
        if (!label)
            *why = QStringLiteral("the box has no label");
        return CWindowRig::centreOf(label);
    }
    if (place == QLatin1String("the page header")) {
        const QString header = page->property("headerText").toString();
        QQuickItem *text = CWindowRig::findItem(page, [&](QQuickItem *item) {
            return item->property("text").toString() == header && !item->property("headerText").isValid();
        });
        if (!text)
            *why = QStringLiteral("no header");
        return CWindowRig::centreOf(text);
    }
    if (place == QLatin1String("the window background")) {
        // Left, below the menu's last entry and above the profile links.
        QQuickItem *menu = rig.item(QStringLiteral("menuLoader"));
        const QPointF at = menu->mapToScene(QPointF(menu->width() / 2, menu->height() + 15));
        for (const char *name : {"menuLoader", "bodyPlace", "saveProfileLink", "loadProfileLink", "settingsBtn1"}) {
            QQuickItem *item = rig.item(QLatin1String(name));
            if (item && item->isVisible() && item->contains(item->mapFromScene(at)))
                *why = QStringLiteral("the point lies on %1").arg(QLatin1String(name));
        }
        return at;
    }
    *why = QStringLiteral("no such place: %1").arg(place);
    return QPointF();
}

// Where a click away from a control goes: a menu entry by its title, else
// one of the places beside the control.
QPointF clickTarget(CWindowRig &rig, const QString &pageName, const QString &clickOn, QQuickItem *control,
                    QString *why)
{
    QQuickItem *entry = CWindowRig::findItem(rig.item(QStringLiteral("menuLoader")), [&](QQuickItem *item) {
        return item->property("text").toString() == clickOn && item->isVisible();
    });
    return entry ? CWindowRig::centreOf(entry) : placeBeside(rig, pageName, clickOn, control, why);
}

} // namespace

class tst_KeyboardFocusInSight : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every value the pages take is reported with a debug line.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }

    // A click on anything but the box the user typed in takes the keyboard
    // from it: the keys and the wheel that follow change nothing, and
    // nothing is left to write.
    void clickElsewhereTakesTheKeyboard_data()
    {
        // A place of the window, or a menu entry by its title.
        QTest::addColumn<QString>("clickOn");

        QTest::addRow("empty page space") << "empty page space";
        QTest::addRow("a label") << "a label";
        QTest::addRow("the page header") << "the page header";
        QTest::addRow("the window background") << "the window background";
        QTest::addRow("the page's own menu entry") << kTrack;
        QTest::addRow("another menu entry") << "Роуминг";
    }

    void clickElsewhereTakesTheKeyboard()
    {
        QFETCH(QString, clickOn);

        CWindowRig rig(3);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(kTrack));
        QQuickItem *area = rig.scrollingArea(kTrackPage);
        QQuickItem *spin = rig.control(kTrackPage, QStringLiteral("SMTD"), 3);
        QVERIFY(area && spin);
        QCOMPARE(spin->property("value").toInt(), 600);
        QVERIFY(rig.click(spin));
        QTRY_VERIFY(rig.holdsFocus(spin));

        QString why;
        const QPointF at = clickTarget(rig, kTrackPage, clickOn, spin, &why);
        QVERIFY2(why.isEmpty() && !at.isNull(), qPrintable(why));
        const QPointF overTheBox = CWindowRig::centreOf(spin);
        clickAt(rig, at);
        rig.waitForFrame();
        const bool keyboardLeft = !keyboardOnAPage(rig);
        const QString holder = keyboardHolder(rig);

        // Where the box stood: over a page still shown this scrolls it.
        QVERIFY(rig.turnWheel(overTheBox, -3));
        QVERIFY(rig.settle({area}));
        const int afterWheel = spin->property("value").toInt();
        rig.pressKey(Qt::Key_Up);
        rig.pressKey(Qt::Key_Up);
        const int afterKeys = spin->property("value").toInt();
        const QStringList left = rig.queued();

        QCOMPARE(joined(rig.applied()), QByteArray());
        QCOMPARE(left, QStringList());
        QCOMPARE(afterWheel, 600);
        QCOMPARE(afterKeys, 600);
        QVERIFY2(keyboardLeft, qPrintable(QStringLiteral("the keyboard stayed with ") + holder));
    }

    // What was typed into a box or a field and left by a click elsewhere is
    // taken as Tab takes it: a box shows the value it holds, its range
    // applied or, emptied, the value it had; an apply writes that one line.
    void typedValueIsKeptByAClickElsewhere_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("before");
        // Typed over the whole text; empty: the text is erased.
        QTest::addColumn<QString>("typed");
        // Where the click goes: a place of the page, or a menu entry.
        QTest::addColumn<QString>("clickOn");
        QTest::addColumn<QString>("after");
        // The command's values an apply writes; empty: nothing is written.
        QTest::addColumn<QString>("values");

        QTest::addRow("spin box, then its label")
            << kTrack << kTrackPage << "SMTD" << 1 << "60" << "75" << "a label" << "75"
            << "1,75,60,600,300,10,15,75,1000,0,0";
        QTest::addRow("spin box, then another menu entry")
            << kTrack << kTrackPage << "SMTD" << 3 << "600" << "1250" << "Роуминг" << "1250"
            << "1,60,60,1250,300,10,15,75,1000,0,0";
        QTest::addRow("spin box below its range, then its label")
            << kTrack << kTrackPage << "SMTD" << 1 << "60" << "0" << "a label" << "1"
            << "1,1,60,600,300,10,15,75,1000,0,0";
        QTest::addRow("spin box emptied, then empty page space")
            << kTrack << kTrackPage << "SMTD" << 1 << "60" << "" << "empty page space" << "60" << "";
        QTest::addRow("server address, then its label")
            << "Подключение" << "pageConnection" << "SMSD" << 1 << "192.0.2.10" << "127.0.0.1" << "a label"
            << "127.0.0.1" << "127.0.0.1,21289,BRX";
        QTest::addRow("port, then another menu entry")
            << "Подключение" << "pageConnection" << "SMSD" << 2 << "21289" << "21300" << kTrack << "21300"
            << "192.0.2.10,21300,BRX";
    }

    void typedValueIsKeptByAClickElsewhere()
    {
        QFETCH(QString, menu);
        QFETCH(QString, page);
        QFETCH(QString, command);
        QFETCH(int, index);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, clickOn);
        QFETCH(QString, after);
        QFETCH(QString, values);

        CWindowRig rig(3);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(menu));
        QQuickItem *control = rig.control(page, command, index);
        QVERIFY(control);
        QVERIFY(rig.click(control));
        QTRY_VERIFY(rig.holdsFocus(control));
        // What takes the keys shows the text: a field, a spin box's input.
        QQuickItem *text = rig.window()->activeFocusItem();
        QCOMPARE(text->property("text").toString(), before);
        QTest::keyClick(rig.window(), Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty())
            rig.pressKey(Qt::Key_Backspace);
        else
            rig.typeText(typed);

        QString why;
        const QPointF at = clickTarget(rig, page, clickOn, control, &why);
        QVERIFY2(why.isEmpty() && !at.isNull(), qPrintable(why));
        clickAt(rig, at);
        rig.waitForFrame();
        const bool keyboardLeft = !keyboardOnAPage(rig);
        const QString holder = keyboardHolder(rig);
        QCOMPARE(text->property("text").toString(), after);
        QCOMPARE(rig.queued(), values.isEmpty() ? QStringList() : QStringList{command});
        QCOMPARE(joined(rig.applied()), values.isEmpty() ? QByteArray() : written(rig, command, values));
        QVERIFY2(keyboardLeft, qPrintable(QStringLiteral("the keyboard stayed with ") + holder));
    }

    // Keys pressed after a control was hidden, with its page or its section,
    // reach nothing.
    void keysNeverReachAHiddenControl_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("page");
        // The section the control stands in, opened first; empty for none.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        // How the control goes out of sight: "menu" (another entry),
        // "window" (the window shows the first page itself), "click" (the
        // section's "-"), "reader" (a screen reader presses the header).
        QTest::addColumn<QString>("hiddenBy");

        QTest::addRow("type 3, another page from the menu")
            << 3 << kTrack << kTrackPage << QString() << "SMTD" << 1 << 60 << "menu";
        QTest::addRow("type 5, another page from the menu")
            << 5 << kTrack << kTrackPage << QString() << "SMTD" << 1 << 60 << "menu";
        QTest::addRow("type 3, the window goes to the first page")
            << 3 << kTrack << kTrackPage << QString() << "SMTD" << 1 << 60 << "window";
        QTest::addRow("type 5, the window goes to the first page")
            << 5 << kTrack << kTrackPage << QString() << "SMTD" << 3 << 600 << "window";
        QTest::addRow("type 3, section closed by a click")
            << 3 << "Периферия" << "pagePeriph" << "Сглаживание данных" << "SFUL" << 0 << 10 << "click";
        QTest::addRow("type 3, section closed by a screen reader")
            << 3 << "Периферия" << "pagePeriph" << "Сглаживание данных" << "SFUL" << 1 << 10 << "reader";
    }

    void keysNeverReachAHiddenControl()
    {
        QFETCH(int, type);
        QFETCH(QString, menu);
        QFETCH(QString, page);
        QFETCH(QString, section);
        QFETCH(QString, command);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QString, hiddenBy);

        CWindowRig rig(type);
        if (type == 5)
            rig.tracker.settings[QStringLiteral("SMTD")] = kFactorySMTD;
        else
            QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(menu));
        QQuickItem *header = nullptr;
        if (!section.isEmpty()) {
            header = sectionHeader(rig, page, section);
            QVERIFY(header);
            QVERIFY(rig.click(sectionSign(header)));
            QVERIFY(header->property("visibleEx").toBool());
        }
        QQuickItem *spin = rig.control(page, command, index);
        QVERIFY(spin);
        QCOMPARE(spin->property("value").toInt(), value);
        QVERIFY(rig.click(spin));
        QTRY_VERIFY(rig.holdsFocus(spin));

        if (hiddenBy == QLatin1String("menu")) {
            QVERIFY(rig.clickMenu(QStringLiteral("Роуминг")));
        } else if (hiddenBy == QLatin1String("window")) {
            rig.call(rig.window(), "setConnectionState", {true});
        } else if (hiddenBy == QLatin1String("click")) {
            QVERIFY(rig.click(sectionSign(header)));
        } else {
            CAccessibilityClient reader;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(header);
            QVERIFY(iface && iface->actionInterface());
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QVERIFY(rig.waitForFrame());
        QVERIFY(!spin->isVisible() || !rig.page(page)->isVisible());
        const bool keyboardLeft = !within(rig.window()->activeFocusItem(), rig.page(page));
        const QString holder = keyboardHolder(rig);

        rig.pressKey(Qt::Key_Down);
        rig.pressKey(Qt::Key_Down);
        const int shown = spin->property("value").toInt();
        const QStringList left = rig.queued();

        QCOMPARE(joined(rig.applied()), QByteArray());
        QCOMPARE(left, QStringList());
        QCOMPARE(shown, value);
        QVERIFY2(keyboardLeft, qPrintable(QStringLiteral("the keyboard stayed with ") + holder));
    }

    // Tab from the last box goes down the check boxes below the page's
    // fold, and Shift+Tab back up to the first box: every control the
    // keyboard reaches stands whole in view with its label.
    void tabBringsEachControlIntoView_data()
    {
        QTest::addColumn<int>("type");
        // The check boxes Tab reaches after the last box, in order.
        QTest::addColumn<QStringList>("boxes");

        QTest::addRow("type 3") << 3
                                << QStringList{"Вход 1", "Вход 2", "Вход 3", "Остановка или начало движения"};
        QTest::addRow("type 4") << 4 << QStringList{"DIN", "1Wire", "Остановка или начало движения"};
    }

    void tabBringsEachControlIntoView()
    {
        QFETCH(int, type);
        QFETCH(QStringList, boxes);

        CWindowRig rig(type);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(kTrack));
        QVERIFY(rig.waitForFrame());
        QQuickItem *area = rig.scrollingArea(kTrackPage);
        QVERIFY(area);

        // The page's controls from the top: the nine boxes of SMTD, the two
        // of OVSP, then the check boxes.
        QList<QQuickItem *> controls;
        for (int i = 0; i < 9; ++i)
            controls << rig.control(kTrackPage, QStringLiteral("SMTD"), i);
        controls << rig.control(kTrackPage, QStringLiteral("OVSP"), 0) << rig.control(kTrackPage, QStringLiteral("OVSP"), 1);
        for (int i = 9; QQuickItem *box = rig.control(kTrackPage, QStringLiteral("SMTD"), i); ++i) {
            if (box->isVisible())
                controls << box;
        }
        QVERIFY(!controls.contains(nullptr));
        QStringList labels;
        for (QQuickItem *box : controls.mid(11))
            labels << labelOf(box);
        QCOMPARE(labels, boxes);

        // The last box is in view as the page opens, the first check box is
        // not: that is what Tab has to bring up.
        QQuickItem *last = controls.at(10);
        QString why;
        QVERIFY2(shownWithItsLabel(area, last, &why), qPrintable(why));
        QVERIFY(!CWindowRig::wholeInView(controls.at(11), area));
        QVERIFY(rig.click(last));
        QTRY_VERIFY(rig.holdsFocus(last));

        for (int i = 11; i < controls.size(); ++i) {
            rig.pressKey(Qt::Key_Tab);
            QVERIFY(rig.settle({area}));
            QCOMPARE(labelOf(focusedControl(rig)), labelOf(controls.at(i)));
            QVERIFY2(shownWithItsLabel(area, controls.at(i), &why), qPrintable(QStringLiteral("Tab: ") + why));
        }
        for (int i = controls.size() - 2; i >= 0; --i) {
            QTest::keyClick(rig.window(), Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY(rig.settle({area}));
            QCOMPARE(focusedControl(rig), controls.at(i));
            QVERIFY2(shownWithItsLabel(area, controls.at(i), &why), qPrintable(QStringLiteral("Shift+Tab: ") + why));
        }
        QCOMPARE(area->property("contentY").toReal(), 0.0);

        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(joined(rig.applied()), QByteArray());
    }

    // A screen reader that moves the keyboard to a control out of view
    // brings it into view, above or below.
    void accessibilityFocusBringsIntoView_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("index");
        // Where the page stands first: at its top or its bottom.
        QTest::addColumn<bool>("fromBottom");

        QTest::addRow("a check box below") << "SMTD" << 10 << false;
        QTest::addRow("the last check box below") << "SMTD" << 12 << false;
        QTest::addRow("a spin box above") << "SMTD" << 0 << true;
    }

    void accessibilityFocusBringsIntoView()
    {
        QFETCH(QString, command);
        QFETCH(int, index);
        QFETCH(bool, fromBottom);

        CAccessibilityClient reader;
        CWindowRig rig(3);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(kTrack));
        QVERIFY(rig.waitForFrame());
        QQuickItem *area = rig.scrollingArea(kTrackPage);
        QQuickItem *control = rig.control(kTrackPage, command, index);
        QVERIFY(area && control);
        if (fromBottom) {
            area->setProperty("contentY",
                              area->property("contentHeight").toReal() - area->height());
            QVERIFY(rig.settle({area}));
        }
        QVERIFY2(!CWindowRig::wholeInView(control, area), qPrintable(whereIs(area, control, labelOf(control))));

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface && iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_VERIFY(rig.holdsFocus(control));
        QVERIFY(rig.settle({area}));
        QString why;
        QVERIFY2(shownWithItsLabel(area, control, &why), qPrintable(why));

        QCOMPARE(rig.queued(), QStringList());
        QCOMPARE(joined(rig.applied()), QByteArray());
    }

    // A check box that the area's bottom edge cuts toggles under a click on
    // the part that shows, and then shows whole: the click is one edit.
    void clickOnACutCheckBoxTogglesAndShowsIt_data()
    {
        QTest::addColumn<int>("index");
        // How much of the box shows above the area's bottom edge.
        QTest::addColumn<qreal>("showing");
        QTest::addColumn<QString>("values");

        QTest::addRow("first input, a third shows") << 9 << 1.0 / 3 << "1,60,60,600,300,10,15,75,1000,1,0";
        QTest::addRow("second input, half shows") << 10 << 0.5 << "1,60,60,600,300,10,15,75,1000,2,0";
        QTest::addRow("start or stop, a third shows") << 12 << 1.0 / 3 << "1,60,60,600,300,10,15,75,1000,0,1";
    }

    void clickOnACutCheckBoxTogglesAndShowsIt()
    {
        QFETCH(int, index);
        QFETCH(qreal, showing);
        QFETCH(QString, values);

        CWindowRig rig(3);
        QVERIFY(rig.useFactorySettings());
        QVERIFY(rig.start());
        QVERIFY(rig.clickMenu(kTrack));
        QVERIFY(rig.waitForFrame());
        QQuickItem *area = rig.scrollingArea(kTrackPage);
        QQuickItem *box = rig.control(kTrackPage, QStringLiteral("SMTD"), index);
        QVERIFY(area && box);
        QVERIFY(!box->property("checked").toBool());

        // The box's top that far above the area's bottom edge.
        const qreal visiblePart = std::floor(box->height() * showing);
        const qreal top = rectIn(area, box).top() + area->property("contentY").toReal();
        area->setProperty("contentY", top - area->height() + visiblePart);
        QVERIFY(rig.settle({area}));
        QCOMPARE(rectIn(area, box).top(), area->height() - visiblePart);

        // On the indicator, in the strip that shows.
        const QPointF at = box->mapToScene(QPointF(10, visiblePart / 2));
        QVERIFY(area->contains(area->mapFromScene(at)));
        clickAt(rig, at);
        QTRY_VERIFY2(CWindowRig::wholeInView(box, area), qPrintable(whereIs(area, box, labelOf(box))));
        QVERIFY(box->property("checked").toBool());

        QCOMPARE(rig.queued(), QStringList{"SMTD"});
        QCOMPARE(joined(rig.applied()), written(rig, QStringLiteral("SMTD"), values));
    }
};

QTEST_MAIN(tst_KeyboardFocusInSight)
#include "tst_KeyboardFocusInSight.moc"
