#pragma once

#include <QByteArrayList>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

#include "app/IMainClass.h"
#include "app/SDeviceSettings.h"
#include "tests/support/QTrackerEmulator.h"

class QBrennixConfig;
class QFakeExchanger;
class QGuiQml;
class QQuickItem;
class QQuickWindow;

// The program as a user meets it, for end-to-end tests of pages: the real
// window (main.qml, the real model menus and pages) behind the real bridge
// and controller, connected over a fake USB link to an emulated tracker.
//
//     CWindowRig rig(4);                       // a type-4 tracker
//     rig.tracker.settings["SMSD"] = "...";    // what it holds, before start
//     QVERIFY(rig.start());                    // connects and reads it all
//     rig.clickMenu("Подключение");
//     QQuickItem *field = rig.control("pageConnection", "SMSD");
//     ...
//     const int mark = rig.tracker.received.size();
//     rig.click(rig.item("acceptButton"));
//     QVERIFY(rig.waitReady());
//     rig.tracker.received.mid(mark)           // exactly the lines written
class CWindowRig : public IMainClass
{
public:
    explicit CWindowRig(int hwType = 4, int hwSubType = 0);
    ~CWindowRig() override;
    CWindowRig(const CWindowRig &) = delete;
    CWindowRig &operator=(const CWindowRig &) = delete;

    // The tracker behind the link; its settings start as the emulator's
    // defaults (useFactorySettings takes the model's factory profile).
    QTrackerEmulator tracker;
    // What the window applies as the device settings at start; the password
    // is the tracker's unless a test changes it.
    SDeviceSettings device;

    // The tracker's settings become the values of the model's factory
    // profile (types 3 and 4), for the commands the emulator knows.
    bool useFactorySettings();

    // Builds the window and the controller, shows the window, applies the
    // device settings and waits until the whole read has ended in the ready
    // state with the loading indicator off.
    bool start(int timeoutMs = 15000);
    // Waits until the controller is in the ready state and loading is off.
    bool waitReady(int timeoutMs = 10000);
    QString stateName() const;

    QBrennixConfig *controller() const { return m_config.get(); }
    QGuiQml *bridge() const { return m_gui.get(); }
    QQuickWindow *window() const;
    // The link of the current connection (null while there is none).
    QFakeExchanger *link() const;

    // The first item at or under from that accept takes, depth first.
    static QQuickItem *findItem(QQuickItem *from, const std::function<bool(QQuickItem *)> &accept);

    // The first object of that objectName in the window.
    QQuickItem *item(const QString &objectName) const;
    QObject *object(const QString &objectName) const;
    // The first control named after a command on a page found by its
    // objectName; with index, the index-th such control (0 first), in the
    // order of the page's object tree.
    QQuickItem *control(const QString &pageName, const QString &objectName, int index = 0) const;
    // The text of every shown item that has one, in the order of the item
    // tree: what a user can read on the screen now.
    QStringList shownTexts() const;
    // A QML function of target, with up to three arguments.
    QVariant call(QObject *target, const char *function, const QVariantList &args = {}) const;

    // Real input through the window: a left click in the middle of a shown
    // item, a menu entry chosen by its title, keys typed into the focused
    // item.
    bool click(QQuickItem *item);
    // Waits until the window has drawn a frame, so that what a change just
    // showed is laid out (positioners place their items only then).
    bool waitForFrame(int timeoutMs = 2000);
    bool clickMenu(const QString &title);
    void typeText(const QString &text);
    void pressKey(int key);
    // The middle of an item, in window coordinates.
    static QPointF centreOf(const QQuickItem *item);
    // One wheel event with the pointer resting at a point of the window and
    // no button held, handed to the platform's own way in, so the window
    // finds what lies under the point itself. A mouse wheel's notch is an
    // angle of 120 (eighths of a degree); a touchpad gives pixels, marked as
    // the system's own and with the phase of its stroke.
    bool wheelAt(const QPointF &scenePos, const QPoint &angleDelta, const QPoint &pixelDelta = QPoint(),
                 Qt::ScrollPhase phase = Qt::NoScrollPhase,
                 Qt::MouseEventSource source = Qt::MouseEventNotSynthesized);
    // Notches of a mouse wheel at a point, up for more than 0, each event a
    // moment after the one before as a hand turns it: a flickable reckons
    // its speed from the time between them. A fine wheel gives a notch in
    // several events.
    bool turnWheel(const QPointF &scenePos, int notches, int eventsPerNotch = 1);
    // A touchpad's two-finger stroke at a point: it begins, moves by pixels
    // (up for more than 0) in steps of a few pixels, and ends.
    bool strokeTouchpad(const QPointF &scenePos, int pixels);
    // A turn at a point, up for more than 0, by input: "mouse" notches,
    // "fine wheel" notches of a quarter notch an event, or a "touchpad"
    // stroke of that many pixels.
    bool turn(const QPointF &at, const QString &input, int amount);

    // A device page by its objectName, its scrolling area (a Flickable) and
    // that area's bar.
    QQuickItem *page(const QString &objectName) const;
    QQuickItem *scrollingArea(const QString &page) const;
    QQuickItem *scrollBar(const QString &page) const;
    static QRectF sceneRect(const QQuickItem *item);
    // Shown on screen: the item and everything above it visible.
    static bool isShown(const QQuickItem *item);
    // The item stands whole between the top and the bottom of the scrolling
    // area that shows it.
    static bool wholeInView(const QQuickItem *item, const QQuickItem *area);
    // How far a scrolling area stands from its top, and how far it can go.
    static qreal scrolled(const QQuickItem *area);
    static qreal lowestScroll(const QQuickItem *area);
    // Puts a scrolling area at a place and waits for the frame; false when
    // it did not get there.
    bool scrollTo(QQuickItem *area, qreal y);
    // Until none of the areas moves any more and the window has drawn them
    // there: what a hand waiting between notches sees.
    bool settle(const QList<QQuickItem *> &areas);
    // Opens every closed section of a page by a click on its "+", as a user
    // does, the last first, so that the headers above keep their places
    // until clicked; then shows the page's top again.
    bool openSections(const QString &page);
    // Whether the control, or an item inside it, has the keyboard.
    bool holdsFocus(const QQuickItem *control) const;
    // The commands the next apply would write, and what an apply (the
    // button's click) writes to the tracker. The live state, the console and
    // the Bluetooth scan hold the tracker while they are shown: the apply is
    // then made from the first settings page.
    QStringList queued() const;
    QByteArrayList applied();

    // IMainClass: the settings panel's apply, as the application does it.
    void applyDeviceSettings(const SDeviceSettings &settings) override;

private:
    std::unique_ptr<QBrennixConfig> m_config;
    std::unique_ptr<QGuiQml> m_gui;
    QList<QPointer<QFakeExchanger>> m_links;
    int m_hwType;
};
