/*
 * Runs the program's real window, bridge and controller against an emulated tracker, and plays the
 * user's hand on them. start() joins the three: the controller gets its links from a factory that
 * attaches a new QFakeExchanger to the emulator. Tests then find items by objectName or by walking
 * the item tree, and send mouse, key and wheel events to the window, not to the items. Input and
 * lookups need a built window, and the waits run the event loop until the controller is ready or a
 * frame is drawn.
 */
#include "tests/gui/CWindowRig.h"

#include "MainWindowLookup.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

#include "app/SServerSettings.h"
#include "controller/CProfileSettings.h"
#include "controller/QBrennixConfig.h"
#include "controller/StateBase.h"
#include "controller/StateReadyWork.h"
#include "gui/QGuiQml.h"
#include "tests/support/QFakeExchanger.h"
#include "tests/support/TestWait.h"

// The id and the password are copied from the emulator once, here. A test that changes
// tracker.password later must change device.password too, since start() fills in only an empty
// one.
CWindowRig::CWindowRig(int hwType, int hwSubType)
    : tracker(hwType, hwSubType)
    , m_hwType(hwType)
{
    device.workMode = 0;
    device.deviceId = tracker.trackerId;
    device.password = tracker.password;
}

CWindowRig::~CWindowRig()
{
    // The window goes first: its pages call into the bridge while they go.
    m_gui.reset();
    // Reset here because the exchanger factory it holds refers to m_links, which is declared last
    // and would otherwise be destroyed before the controller.
    m_config.reset();
}

bool CWindowRig::useFactorySettings()
{
    // Type 4 reads BRENNIX_4.brennix from the resources; without such a profile the tracker's
    // settings stay as they were.
    const QString path = QStringLiteral(":/factory_settings/FactorySettings/BRENNIX_%1.brennix").arg(m_hwType);
    if (!QFile::exists(path))
        return false;
    CProfileSettings profile(path);
    // A command the profile lacks keeps the emulator's value, and one that only the profile has is
    // passed over.
    for (const QString &cmd : QTrackerEmulator::settingCommands(m_hwType)) {
        if (profile.contains(cmd))
            tracker.settings[cmd] = profile.text(cmd);
    }
    return true;
}

bool CWindowRig::start(int timeoutMs)
{
    device.password = device.password.isEmpty() ? tracker.password : device.password;
    m_config = std::make_unique<QBrennixConfig>();
    m_gui = std::make_unique<QGuiQml>(m_config.get(), this);
    m_config->setGui(m_gui.get());
    // The window's side is initialised first; if that fails, the controller's init is not run at
    // all.
    if (m_gui->init() != 0 || m_config->init() != 0)
        return false;
    m_config->connectRetryMs = 50;
    // The new exchanger is handed to the caller, and m_links keeps only a QPointer, so an
    // exchanger deleted later reads as null there.
    m_config->setExchangerFactory([this](const SDeviceSettings &, const SServerSettings &) {
        auto *fake = new QFakeExchanger;
        tracker.attach(fake);
        m_links << fake;
        return fake;
    });
    m_gui->show();
    if (!QTest::qWaitForWindowExposed(window()))
        return false;
    // Comes after the factory is installed, so that the connection made from these settings uses
    // the fake link.
    m_config->settingsChanged(device, SServerSettings());
    return waitReady(timeoutMs);
}

bool CWindowRig::waitReady(int timeoutMs)
{
    return waitUntil(
        [this] {
            // Both conditions are needed: the ready state with the indicator still on does not
            // count. Before start() there is no controller, and the wait can only time out.
            return m_config && m_config->currentState() == static_cast<StateBase *>(m_config->stateReadyWork)
                && window() && !window()->property("isLoading").toBool();
        },
        timeoutMs);
}

QString CWindowRig::stateName() const
{
    return m_config && m_config->currentState() ? m_config->currentState()->displayName() : QString();
}

QQuickWindow *CWindowRig::window() const
{
    return findMainWindow();
}

QFakeExchanger *CWindowRig::link() const
{
    return m_links.isEmpty() ? nullptr : m_links.last().data();
}

QQuickItem *CWindowRig::findItem(QQuickItem *from, const std::function<bool(QQuickItem *)> &accept)
{
    // The item itself is tried before its children, and the walk ends at the first match, so
    // accept may keep a count between calls, as control() does.
    if (!from)
        return nullptr;
    if (accept(from))
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = findItem(child, accept))
            return found;
    }
    return nullptr;
}

QQuickItem *CWindowRig::item(const QString &objectName) const
{
    // findChild follows QObject parentage, hidden items included, whereas findItem follows the
    // visual tree of childItems.
    return window() ? window()->findChild<QQuickItem *>(objectName) : nullptr;
}

QObject *CWindowRig::object(const QString &objectName) const
{
    return window() ? window()->findChild<QObject *>(objectName) : nullptr;
}

QQuickItem *CWindowRig::control(const QString &pageName, const QString &objectName, int index) const
{
    auto *page = qobject_cast<QQuickItem *>(object(pageName));
    int seen = 0;
    return findItem(page, [&](QQuickItem *candidate) {
        // The count rises only on a name match, because && skips the right side otherwise. With
        // index 1 the first match compares 0 with 1 and is refused, the second compares 1 with 1
        // and is taken.
        return candidate->objectName() == objectName && seen++ == index;
    });
}

QStringList CWindowRig::shownTexts() const
{
    QStringList texts;
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        // A hidden item ends its whole branch. A control and the label inside it may both have the
        // text, so the same words can be listed twice.
        if (!item->isVisible())
            return;
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty())
            texts << text.toString();
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    if (window())
        visit(window()->contentItem());
    return texts;
}

QVariant CWindowRig::call(QObject *target, const char *function, const QVariantList &args) const
{
    // QML functions take and return QVariant, hence the argument types below. A null target or a
    // failed call gives an invalid QVariant, the latter with a warning.
    QVariant result;
    if (!target)
        return result;
    bool ok = false;
    switch (args.size()) {
    case 0:
        ok = QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result));
        break;
    case 1:
        ok = QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args.at(0)));
        break;
    case 2:
        ok = QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args.at(0)),
                                       Q_ARG(QVariant, args.at(1)));
        break;
    default:
        ok = QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args.at(0)),
                                       Q_ARG(QVariant, args.at(1)), Q_ARG(QVariant, args.at(2)));
        break;
    }
    if (!ok)
        qWarning() << "call failed:" << function;
    return result;
}

bool CWindowRig::waitForFrame(int timeoutMs)
{
    QQuickWindow *win = window();
    if (!win)
        return false;
    // The spy is set before update(), so the swap cannot be missed; update() asks for a frame even
    // when nothing has changed.
    QSignalSpy swapped(win, &QQuickWindow::frameSwapped);
    win->update();
    return swapped.wait(timeoutMs);
}

bool CWindowRig::click(QQuickItem *target)
{
    // A page just switched to or a section just opened has not been laid out
    // yet: its items would still sit where the click cannot find them.
    waitForFrame();
    if (!target || !isShown(target) || !window())
        return false;
    // The window delivers the click to whatever lies at that point, so true means sent, not taken.
    // An item scrolled out of its area still passes isShown(); openSections() scrolls first for
    // that reason.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centreOf(target).toPoint());
    return true;
}

bool CWindowRig::clickMenu(const QString &title)
{
    QQuickItem *menu = item(QStringLiteral("menuLoader"));
    // The title must match the whole text, and hidden entries are passed over. When none matches,
    // click() gets null and returns false.
    QQuickItem *entry = findItem(menu, [&](QQuickItem *candidate) {
        return candidate->property("text").toString() == title && isShown(candidate);
    });
    return click(entry);
}

void CWindowRig::typeText(const QString &text)
{
    for (const QChar c : text) {
        // Only ASCII has a key code to derive from the character: "A" (0x41) goes as a key click,
        // "ж" (0x436) as an unknown key that carries its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(window(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void CWindowRig::pressKey(int key)
{
    QTest::keyClick(window(), Qt::Key(key));
}

QPointF CWindowRig::centreOf(const QQuickItem *item)
{
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
}

bool CWindowRig::wheelAt(const QPointF &scenePos, const QPoint &angleDelta, const QPoint &pixelDelta,
                         Qt::ScrollPhase phase, Qt::MouseEventSource source)
{
    QQuickWindow *win = window();
    if (!win)
        return false;
    const bool taken = QWindowSystemInterface::handleWheelEvent(win, scenePos, win->mapToGlobal(scenePos.toPoint()),
                                                                pixelDelta, angleDelta, Qt::NoModifier, phase, source);
    // Delivers what is still queued, so that the caller sees the event's effect on return.
    QWindowSystemInterface::flushWindowSystemEvents();
    return taken;
}

bool CWindowRig::turnWheel(const QPointF &scenePos, int notches, int eventsPerNotch)
{
    // Two notches down in 4 events each give 8 events of -30, -240 in all. The division is whole,
    // so eventsPerNotch should divide 120.
    const QPoint notch(0, (notches > 0 ? 120 : -120) / eventsPerNotch);
    for (int i = 0; i < qAbs(notches) * eventsPerNotch; ++i) {
        if (i > 0)
            QTest::qWait(30);
        if (!wheelAt(scenePos, notch))
            return false;
    }
    return true;
}

bool CWindowRig::strokeTouchpad(const QPointF &scenePos, int pixels)
{
    const int step = pixels > 0 ? 4 : -4;
    // The begin and end events move nothing. Once an event is refused the stroke stops, and no end
    // is sent.
    bool sent = wheelAt(scenePos, QPoint(), QPoint(), Qt::ScrollBegin, Qt::MouseEventSynthesizedBySystem);
    for (int moved = 0; sent && moved != pixels;) {
        // The last step is cut to what is left, so that moved meets pixels exactly and the loop
        // ends: 10 goes as 4, 4, 2.
        const int now = qAbs(pixels - moved) < qAbs(step) ? pixels - moved : step;
        QTest::qWait(10);
        // The platform reckons an angle from the stroke too; here one eighth
        // of a degree for each pixel.
        sent = wheelAt(scenePos, QPoint(0, now), QPoint(0, now), Qt::ScrollUpdate, Qt::MouseEventSynthesizedBySystem);
        moved += now;
    }
    QTest::qWait(10);
    return sent && wheelAt(scenePos, QPoint(), QPoint(), Qt::ScrollEnd, Qt::MouseEventSynthesizedBySystem);
}

QQuickItem *CWindowRig::page(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(object(objectName));
}

QQuickItem *CWindowRig::scrollingArea(const QString &page) const
{
    QObject *found = object(page);
    return found ? found->property("flickable").value<QQuickItem *>() : nullptr;
}

QQuickItem *CWindowRig::scrollBar(const QString &page) const
{
    QObject *found = object(page);
    return found ? found->property("scrollBar").value<QQuickItem *>() : nullptr;
}

bool CWindowRig::isShown(const QQuickItem *item)
{
    if (!item)
        return false;
    for (; item; item = item->parentItem()) {
        // Opacity plays no part: a fully transparent item counts as shown.
        if (!item->isVisible())
            return false;
    }
    return true;
}

bool CWindowRig::wholeInView(const QQuickItem *item, const QQuickItem *area)
{
    const QRectF rect = item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height()));
    // Half a pixel is allowed for fractional positions: in an area 400 high a bottom at 400.4
    // passes, one at 401 does not. Only the vertical is checked.
    return rect.top() >= -0.5 && rect.bottom() <= area->height() + 0.5;
}

bool CWindowRig::turn(const QPointF &at, const QString &input, int amount)
{
    if (input == QLatin1String("touchpad"))
        return strokeTouchpad(at, amount);
    // The amount is pixels for a touchpad but notches here, and an input of another name turns as
    // a plain mouse wheel.
    return turnWheel(at, amount, input == QLatin1String("fine wheel") ? 4 : 1);
}

QRectF CWindowRig::sceneRect(const QQuickItem *item)
{
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

qreal CWindowRig::scrolled(const QQuickItem *area)
{
    // A Flickable's content need not begin at 0: with originY -50 and contentY -20 it stands 30
    // below its top.
    return area->property("contentY").toReal() - area->property("originY").toReal();
}

qreal CWindowRig::lowestScroll(const QQuickItem *area)
{
    // Content 900 high in an area of 400 can go 500; content shorter than the area gives 0.
    return std::max<qreal>(0, area->property("contentHeight").toReal() - area->height());
}

bool CWindowRig::scrollTo(QQuickItem *area, qreal y)
{
    area->setProperty("contentY", area->property("originY").toReal() + y);
    // One is added to both sides because qFuzzyCompare does not work against 0, which is the top.
    return waitForFrame() && qFuzzyCompare(scrolled(area) + 1, y + 1);
}

bool CWindowRig::settle(const QList<QQuickItem *> &areas)
{
    const bool still = waitUntil(
        [&areas] {
            for (const QQuickItem *area : areas) {
                if (area->property("moving").toBool())
                    return false;
            }
            return true;
        },
        5000);
    // The frame is waited for even when the areas did not come to rest in time.
    return waitForFrame() && still;
}

bool CWindowRig::openSections(const QString &pageName)
{
    QQuickItem *area = scrollingArea(pageName);
    QList<QQuickItem *> closed;
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        // A section header is known by its visibleEx property, false while closed. Prepending
        // reverses the tree order, so the last section is opened first.
        if (item->property("visibleEx").isValid() && item->isVisible() && !item->property("visibleEx").toBool())
            closed.prepend(item);
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    if (QQuickItem *root = page(pageName))
        visit(root);
    for (QQuickItem *header : qAsConst(closed)) {
        QQuickItem *plus = findItem(header, [](QQuickItem *item) {
            return item->property("text").toString() == QLatin1String("+");
        });
        if (!plus || !area)
            return false;
        // A click lands where the sign is drawn: the sign is brought whole
        // into the area first.
        const qreal top = plus->mapToItem(area, QPointF(0, 0)).y();
        // In an area 400 high, a sign 20 high at 450 needs 70 more (450 + 20 - 400); one at -30
        // needs 30 less. The sum is then bounded to the range the area can scroll.
        qreal to = scrolled(area);
        if (top < 0)
            to += top;
        else if (top + plus->height() > area->height())
            to += top + plus->height() - area->height();
        if (!scrollTo(area, qBound<qreal>(0, to, lowestScroll(area))) || !click(plus)
            || !header->property("visibleEx").toBool())
            return false;
    }
    // False also when nothing was closed, so a page that is missing never reaches scrollTo() with
    // a null area.
    return !closed.isEmpty() && scrollTo(area, 0);
}

bool CWindowRig::holdsFocus(const QQuickItem *control) const
{
    // Focus often sits on an inner item, such as a control's text input, so the walk goes up from
    // there to the control.
    for (const QQuickItem *item = window() ? window()->activeFocusItem() : nullptr; item; item = item->parentItem()) {
        if (item == control)
            return true;
    }
    return false;
}

QStringList CWindowRig::queued() const
{
    return m_config ? m_config->changedSettings.values().keys() : QStringList();
}

QByteArrayList CWindowRig::applied()
{
    // Failures come back as a line of text, so a test that compares the list fails with the reason
    // in view.
    if (stateName() != QLatin1String("STATE_READY_WORK")
        && (!clickMenu(QStringLiteral("Подключение")) || !waitReady()))
        return {"(the settings pages did not come back)"};
    // Marks the end of what was sent before, so that only the lines after the click are returned.
    const int mark = link()->sent.size();
    if (!click(item(QStringLiteral("acceptButton"))) || !waitReady())
        return {"(the apply did not end)"};
    // Leaves time for lines sent just after the ready state is reached.
    QTest::qWait(50);
    return link()->sent.mid(mark);
}

void CWindowRig::applyDeviceSettings(const SDeviceSettings &settings)
{
    // Kept in device as well, so that it holds what was applied last. The controller must exist by
    // now.
    device = settings;
    m_config->settingsChanged(settings, SServerSettings());
}
