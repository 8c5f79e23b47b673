// The window as an accessibility client sees it: the real main.qml through
// the bridge, with a fake controller behind it. Clients reach the window only
// through QAccessible interfaces, so every check goes through them too.
#include <QAccessible>
#include <QFileDialog>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <functional>
#include <memory>

#include "AccessibleWalk.h"
#include "FakeBrennixConfig.h"
#include "MainWindowLookup.h"
#include "FakeMainClass.h"
#include "app/SDeviceSettings.h"
#include "app/SHwVersion.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"
#include "gui/CFileSaveDialog.h"
#include "gui/QGuiQml.h"

namespace {

// Every accessibility event raised while it lives, as the platform bridge
// would receive them.
class EventRecorder
{
public:
    // The handler sees an event only while Qt delivers it, so what the checks need later is copied
    // out here. The object pointer is kept to be compared, not to be followed.
    struct Event
    {
        QAccessible::Event type;
        QObject *object;
        // What a platform bridge could send: text goes out only for an
        // object whose interface has a text interface.
        bool textReadable;
        // The text the event itself brings along, empty for a type that handle() does not unpack.
        QString carried;
    };

    // Each recorder starts from an empty list, so what an earlier one left behind does not count.
    // The handler found in place is kept for the destructor. Two recorders alive together would
    // share one list, and the second would wipe what the first had gathered.
    EventRecorder()
    {
        recorded().clear();
        previous = QAccessible::installUpdateHandler(&EventRecorder::handle);
    }
    ~EventRecorder() { QAccessible::installUpdateHandler(previous); }

    // An update handler is a plain function pointer with no room for an instance, so the list has
    // to be static. It outlives the recorder and keeps its content until the next one is made.
    static QList<Event> &recorded()
    {
        static QList<Event> events;
        return events;
    }

private:
    // Copies the event into the list and does not pass it on to the previous handler. The static
    // casts rely on Qt pairing each of these event types with its own event class.
    static void handle(QAccessibleEvent *event)
    {
        QString carried;
        switch (event->type()) {
        case QAccessible::TextInserted:
            carried = static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
            break;
        case QAccessible::TextRemoved:
            carried = static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved();
            break;
        // An update carries both sides, joined by a bar: "7391" replaced by "2" is kept as
        // "7391|2", so a search finds the old text as well as the new.
        case QAccessible::TextUpdated: {
            auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
            carried = update->textRemoved() + QLatin1Char('|') + update->textInserted();
            break;
        }
        case QAccessible::ValueChanged:
            carried = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
            break;
        default:
            break;
        }
        // Asked at the moment of the event, because the same object may gain or lose its text
        // interface later, as when its echo mode changes. An event without an interface counts as
        // not readable.
        QAccessibleInterface *iface = event->accessibleInterface();
        recorded() << Event{event->type(), event->object(), iface && iface->textInterface(), carried};
    }

    QAccessible::UpdateHandler previous;
};

// Gathers the strings a client could read from one node, so that a single contains() covers them
// all. The bar keeps neighbouring pieces apart: "73" next to "91" gives "73|91", which is no false
// match for "7391".
QString allTexts(QAccessibleInterface *iface)
{
    QStringList texts;
    for (QAccessible::Text which : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                    QAccessible::Help, QAccessible::Accelerator})
        texts << iface->text(which);
    if (QAccessibleTextInterface *text = iface->textInterface())
        texts << text->text(0, text->characterCount());
    // A spin box or similar can give its content away through its value even when it has no text
    // interface.
    if (QAccessibleValueInterface *value = iface->valueInterface())
        texts << value->currentValue().toString();
    return texts.join(QLatin1Char('|'));
}

// The ways a user can trigger a control: PressAction goes through the accessibility interface with
// no key or focus involved, the others are real key clicks on the focused item.
enum class Activation { PressAction, Space, Return, Enter };

// One string for a whole list of nodes, so a single comparison checks their number, order and
// names, and a failure prints all of them.
QString joinedNames(const QList<QAccessibleInterface *> &nodes)
{
    QStringList names;
    for (QAccessibleInterface *node : nodes)
        names << node->text(QAccessible::Name);
    return names.join(QLatin1Char(','));
}

} // namespace

// QFETCH and addColumn store the value in a QVariant, which needs the type declared. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Activation)

class tst_Accessibility : public QObject
{
    Q_OBJECT

private:
    // Both fakes are declared before gui, which receives pointers to them: members are destroyed
    // in reverse order, so the fakes outlive it.
    FakeBrennixConfig config;
    FakeMainClass mainClass;
    std::unique_ptr<QGuiQml> gui;

    // Looked up on every call and not stored, since each test row builds a new gui and with it a
    // new window.
    QQuickWindow *window() const
    {
        return findMainWindow();
    }

    // Finds an object by its objectName anywhere below the window. Returns null when there is no
    // window, no such name, or the object is not a T, so callers check the result or pass it to
    // accessible(), which accepts null.
    template<typename T = QQuickItem>
    T *named(const QString &name) const
    {
        return window() ? window()->findChild<T *>(name) : nullptr;
    }

    // The interface belongs to Qt's accessibility cache and lives no longer than its object, so
    // callers must neither delete it nor keep it past the window.
    static QAccessibleInterface *accessible(QObject *object)
    {
        return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    }

    // The nodes of the window's tree that pass the filter, as a client
    // walking the tree finds them.
    QList<QAccessibleInterface *> nodes(const std::function<bool(QAccessibleInterface *)> &filter) const
    {
        // The result keeps the order of the walk, which lets a test use a position in the list as
        // an index. The pointers are borrowed, as in accessible().
        QList<QAccessibleInterface *> found;
        walk(accessible(window()), [&](QAccessibleInterface *iface) {
            if (filter(iface))
                found << iface;
        });
        return found;
    }

    // Brings the window to the state most tests start from: exposed, connected, and with a
    // hardware type set. A failed QVERIFY in a helper like this leaves only the helper; the
    // calling test is marked as failed but runs on.
    void showConnected(int type)
    {
        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        gui->setConnectionState(true);
        SHwVersion hw;
        hw.hwType = quint16(type);
        gui->setHwVersion(hw);
    }

    // Triggers a control in the given way. For the press action the interface must offer that
    // action by name, otherwise doAction() could do nothing and the cause would be hard to see.
    void activate(QAccessibleInterface *iface, Activation how)
    {
        QVERIFY(iface);
        if (how == Activation::PressAction) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            actions->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
        // Key events are sent to the window, which hands them to its active focus item. The focus
        // is therefore moved first and checked, or the key would land on some other control.
        auto *item = qobject_cast<QQuickItem *>(iface->object());
        QVERIFY(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(item->hasActiveFocus());
        const Qt::Key key = how == Activation::Space    ? Qt::Key_Space
                            : how == Activation::Return ? Qt::Key_Return
                                                        : Qt::Key_Enter;
        QTest::keyClick(window(), key);
    }

    // Sends one key click per byte, so each character has to fit in one byte; the digits used here
    // do. The item that should receive them must already have the focus.
    void typeText(const QByteArray &text)
    {
        for (char c : text)
            QTest::keyClick(window(), c);
    }

    // Builds components of the window inside it, where their ids resolve.
    QQuickItem *createInWindow(const QByteArray &qml)
    {
        QQmlComponent component(qmlEngine(window()));
        component.setData("import QtQuick 2.7\nimport \"qrc:/QML/Gui/Qml/Components\"\n" + qml,
                          QUrl(QStringLiteral("qrc:/QML/Gui/Qml/AccessibilityCase.qml")));
        // The window's own context is what makes its ids visible to the new component.
        QObject *object = component.create(qmlContext(window()));
        if (!object)
            qWarning() << component.errors();
        // Null when creation failed or the root is not an item.
        auto *item = qobject_cast<QQuickItem *>(object);
        // This sets the visual parent only, which puts the item into the scene so that it can take
        // focus and appear in the tree. The QObject parent stays unset, so the caller owns the
        // item and has to destroy it before the window goes.
        if (item)
            item->setParentItem(window()->contentItem());
        return item;
    }

    // Climbs the QObject parents, not the visual ones. An object counts as within itself, and null
    // is within nothing.
    static bool within(QObject *object, QObject *ancestor)
    {
        for (; object; object = object->parent()) {
            if (object == ancestor)
                return true;
        }
        return false;
    }

private slots:
    void init()
    {
        // A client is there before the window, as with a screen reader that
        // runs when the program starts: Qt Quick then raises accessibility
        // events from the first moment.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        // The fakes live as long as the test object, so their logs would otherwise carry over from
        // one row to the next.
        config.calls.clear();
        mainClass.applied.clear();
        gui = std::make_unique<QGuiQml>(&config, &mainClass);
        // init() must report 0 and leave a window that can be found. It is not shown yet; each
        // test does that itself, directly or through showConnected().
        QCOMPARE(gui->init(), 0);
        QVERIFY(window());
    }

    // Runs after a failed test as well. Without it the next init() would build a new QGuiQml while
    // the old one still existed, as the assignment destroys the old one last, and two windows
    // could then be found.
    void cleanup() { gui.reset(); }

    // entry counts from 0 in the menu, so 11 is "Текущее состояние" and 2 is "Трек". No row uses
    // 0, the entry selected at the start, because a click that did nothing would then pass.
    void menuEntriesAreTabsThatSwitchThePage_data()
    {
        QTest::addColumn<Activation>("how");
        QTest::addColumn<int>("entry");

        QTest::addRow("press action") << Activation::PressAction << 11;
        QTest::addRow("space") << Activation::Space << 2;
        QTest::addRow("return") << Activation::Return << 12;
        QTest::addRow("enter") << Activation::Enter << 1;
    }

    void menuEntriesAreTabsThatSwitchThePage()
    {
        QFETCH(Activation, how);
        QFETCH(int, entry);

        showConnected(3);
        // The interfaces are collected once and asked again after each step, so the test also
        // shows that their state follows the window. An entry's position is its page number, which
        // is why the order of the names is fixed here.
        const auto tabs = nodes([](QAccessibleInterface *iface) { return iface->role() == QAccessible::PageTab; });
        QCOMPARE(joinedNames(tabs), QStringLiteral("Подключение,Настройки SIM,Трек,Периферия,1-Wire,Bluetooth,"
                                                   "Тревожная кнопка,Сообщения,Роуминг,Режим работы,Служебные,"
                                                   "Текущее состояние,Консоль"));
        // Returns every selected index, not just the first, so two selected tabs or none fail the
        // comparison too.
        auto selected = [&tabs] {
            QList<int> indexes;
            for (int i = 0; i < tabs.size(); ++i) {
                if (tabs.at(i)->state().selected)
                    indexes << i;
            }
            return indexes;
        };
        QCOMPARE(selected(), QList<int>{0});

        activate(tabs.at(entry), how);
        QCOMPARE(window()->property("currentPage").toInt(), entry);
        QCOMPARE(selected(), QList<int>{entry});
        // The window's own return to page 0 moves the selection too.
        gui->setConnectionState(true);
        QCOMPARE(selected(), QList<int>{0});
    }

    // Walks the focus chain as a keyboard user would, starting at the password field, and gathers
    // the names met on the way.
    void tabReachesEveryControl()
    {
        showConnected(3);
        named(QStringLiteral("passwordTracker"))->forceActiveFocus(Qt::TabFocusReason);
        QStringList reached;
        // The focus is read before Tab is pressed, so the starting field counts as reached. The 60
        // steps are only an upper bound; names met again after the chain wraps round are not added
        // twice.
        for (int i = 0; i < 60; ++i) {
            QQuickItem *focused = window()->activeFocusItem();
            QAccessibleInterface *iface = accessible(focused);
            if (iface && !reached.contains(iface->text(QAccessible::Name)))
                reached << iface->text(QAccessible::Name);
            QTest::keyClick(window(), Qt::Key_Tab);
        }
        // Only presence is checked, not order. The first and the last menu entry stand for the
        // menu.
        const QStringList expected{"Пароль", "Подключение", "Консоль", "Сохранить профиль", "Загрузить профиль",
                                   "Применить настройки", "Конвертировать SDBox", "Режим конфигуратора: USB"};
        for (const QString &name : expected)
            QVERIFY2(reached.contains(name), qPrintable(name + QLatin1String(" not in: ") + reached.join(',')));
    }

    void buttonsActLikeAClick_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Activation>("how");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("panelShown");

        // The apply rows expect one call and a hidden panel, the work mode rows no call and an
        // open panel, so each row also shows that the other effect stays away.
        const QString apply = QStringLiteral("Применить настройки");
        const QString mode = QStringLiteral("Режим конфигуратора: USB");
        const QStringList accept{QStringLiteral("acceptSettings()")};
        QTest::addRow("apply, press action") << "acceptButton" << apply << Activation::PressAction << accept << false;
        QTest::addRow("apply, space") << "acceptButton" << apply << Activation::Space << accept << false;
        QTest::addRow("apply, return") << "acceptButton" << apply << Activation::Return << accept << false;
        QTest::addRow("work mode, press action")
            << "settingsBtn" << mode << Activation::PressAction << QStringList() << true;
        QTest::addRow("work mode, enter") << "settingsBtn" << mode << Activation::Enter << QStringList() << true;
    }

    void buttonsActLikeAClick()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(Activation, how);
        QFETCH(QStringList, calls);
        QFETCH(bool, panelShown);

        showConnected(3);
        QAccessibleInterface *iface = accessible(named(button));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // Hidden beforehand, so a visible panel at the end can only come from the activation.
        QVERIFY(!named(QStringLiteral("pageSettings"))->isVisible());
        // Connecting may already have logged calls; from here on the log holds what the activation
        // causes.
        config.calls.clear();

        activate(iface, how);
        QCOMPARE(config.callsBut(QStringLiteral("passwordChanged")), calls);
        QCOMPARE(named(QStringLiteral("pageSettings"))->isVisible(), panelShown);
    }

    // A key held down repeats its press; one hold is one activation, as
    // with the mouse, or a held Enter on a service button would send its
    // command again and again.
    void heldKeyActivatesOnce_data()
    {
        // qml: a component built for the case (empty: the window's apply
        // button); after the hold its property reads expected.
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        // The callback counts its runs, so if each of the four presses got through, activations
        // would read 4 and not 1.
        const QByteArray link("MenuLink { property int activations: 0; text: \"Сканировать\";"
                              " callback: function() { ++activations } }");
        // Four toggles would leave it closed, as if nothing was pressed.
        const QByteArray section("MessagesHeader { text: \"Сообщения\" }");
        // The button rows leave property and expected empty, since their result is read from the
        // calls the fake logged.
        QTest::addRow("button, space") << QByteArray() << int(Qt::Key_Space) << QByteArray() << QVariant();
        QTest::addRow("button, return") << QByteArray() << int(Qt::Key_Return) << QByteArray() << QVariant();
        QTest::addRow("button, enter") << QByteArray() << int(Qt::Key_Enter) << QByteArray() << QVariant();
        QTest::addRow("link, space") << link << int(Qt::Key_Space) << QByteArray("activations") << QVariant(1);
        QTest::addRow("link, return") << link << int(Qt::Key_Return) << QByteArray("activations") << QVariant(1);
        QTest::addRow("section, space") << section << int(Qt::Key_Space) << QByteArray("visibleEx") << QVariant(true);
        QTest::addRow("section, enter") << section << int(Qt::Key_Enter) << QByteArray("visibleEx") << QVariant(true);
    }

    void heldKeyActivatesOnce()
    {
        QFETCH(QByteArray, qml);
        QFETCH(int, key);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        showConnected(3);
        // Owns the item only in the rows that build one. It goes out of scope at the end of the
        // test, before cleanup() destroys the window.
        std::unique_ptr<QQuickItem> made;
        if (!qml.isEmpty())
            made.reset(createInWindow(qml));
        QQuickItem *target = made ? made.get() : named(QStringLiteral("acceptButton"));
        QVERIFY(target);
        target->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(target->hasActiveFocus());
        config.calls.clear();

        // Return and Enter both carry a carriage return as their text and differ only in the key
        // code.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        // The first press is a real one and the next three are marked as auto-repeat, with no
        // release in between, which is what holding a key produces. The events are built by hand
        // because QTest's key functions offer no way to set that mark.
        for (int i = 0; i < 4; ++i) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, i > 0);
            QGuiApplication::sendEvent(window(), &press);
        }
        // The result is read only after the release, so it does not matter whether a control acts
        // on the press or on the release.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QGuiApplication::sendEvent(window(), &release);
        if (made)
            QCOMPARE(target->property(property.constData()), expected);
        else
            QCOMPARE(config.callsBut(QStringLiteral("passwordChanged")), QStringList{QStringLiteral("acceptSettings()")});
    }

    void buttonDarkensWhilePressed_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::addRow("mouse") << true;
        QTest::addRow("space") << false;
    }

    // Reads the colour at rest, while pressed and after release. Press and release are separate
    // steps here because a click in one call would leave no moment to look at the pressed state.
    void buttonDarkensWhilePressed()
    {
        QFETCH(bool, byMouse);

        showConnected(3);
        QQuickItem *button = named(QStringLiteral("acceptButton"));
        auto *background = button->property("background").value<QQuickItem *>();
        QVERIFY(background);
        // The mouse functions expect a position in the window, so the button's centre is mapped
        // from its own coordinates to those of the scene.
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        config.calls.clear();

        QCOMPARE(background->property("color").value<QColor>(), QColor("green"));
        if (byMouse) {
            QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, centre);
        } else {
            // Only the key needs the focus; the mouse press finds the button by its position.
            button->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyPress(window(), Qt::Key_Space);
        }
        QCOMPARE(background->property("color").value<QColor>(), QColor("darkgreen"));
        if (byMouse)
            QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, centre);
        else
            QTest::keyRelease(window(), Qt::Key_Space);
        QCOMPARE(background->property("color").value<QColor>(), QColor("green"));
        // The press and release together make exactly one activation, in both rows.
        QCOMPARE(config.callsBut(QStringLiteral("passwordChanged")), QStringList{"acceptSettings()"});
    }

    void linksActLikeAClick_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Activation>("how");

        QTest::addRow("save, press action") << "saveProfileLink" << "Сохранить профиль" << Activation::PressAction;
        QTest::addRow("save, return") << "saveProfileLink" << "Сохранить профиль" << Activation::Return;
        QTest::addRow("load, space") << "loadProfileLink" << "Загрузить профиль" << Activation::Space;
    }

    // Both dialogs are checked closed before and both are checked after, so a link that opens the
    // wrong one, or both, fails.
    void linksActLikeAClick()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(Activation, how);

        showConnected(3);
        QAccessibleInterface *iface = accessible(named(link));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Link);
        QCOMPARE(iface->text(QAccessible::Name), name);

        auto *save = named<CFileSaveDialog>(QStringLiteral("saveProfile"));
        QObject *open = named<QObject>(QStringLiteral("openProfile"));
        QVERIFY(save && open);
        QVERIFY(!save->isShown());
        QVERIFY(!open->property("visible").toBool());
        activate(iface, how);
        const bool saving = link == QLatin1String("saveProfileLink");
        QCOMPARE(save->isShown(), saving);
        QCOMPARE(open->property("visible").toBool(), !saving);
        // The dialog that was opened is closed again before the window is destroyed. For saving
        // this goes through Qt's own dialog, so the row counts on the platform supplying no native
        // one.
        if (saving)
            save->fallbackDialog()->reject();
        else
            QMetaObject::invokeMethod(open, "close");
    }

    void labelledControlsAreNamedByTheirLabel_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // A null QString means the description is not checked, while an empty string would be
        // compared. The combo boxes need it: their name is the current choice, so the label is
        // found in the description.
        QTest::addColumn<QString>("description");

        // The first entry is the current one. The expected name is "Brennix", its model text, and
        // not its value "BRX".
        const QByteArray options = "modelsList: [{ model: \"Brennix\", value: \"BRX\" }, { model: \"EGTS\", value: "
                                   "\"EGTS\" }]";
        QTest::addRow("text field, label right")
            << QByteArray("TextFieldCustomTextRight { label: \"Адрес сервера\" }") << int(QAccessible::EditableText)
            << "Адрес сервера" << QString();
        QTest::addRow("text field, label above") << QByteArray("TextFieldCustomTextUp { label: \"APN\" }")
                                                 << int(QAccessible::EditableText) << "APN" << QString();
        QTest::addRow("spin box") << QByteArray("SpinBoxCustomTextRight { label: \"Период, с\"; value: 30 }")
                                  << int(QAccessible::SpinBox) << "Период, с" << QString();
        QTest::addRow("combo box, label right")
            << QByteArray("ComboBoxCustomTextRight { label: \"Протокол\"; " + options + " }")
            << int(QAccessible::ComboBox) << "Brennix" << "Протокол";
        QTest::addRow("combo box, label above")
            << QByteArray("ComboBoxCustomTextUp { label: \"Протокол\"; " + options + " }")
            << int(QAccessible::ComboBox) << "Brennix" << "Протокол";
        QTest::addRow("grey combo box")
            << QByteArray("ComboBoxCustomTextUpGrey { label: \"Протокол\"; " + options + " }")
            << int(QAccessible::ComboBox) << "Brennix" << "Протокол";
        QTest::addRow("check box") << QByteArray("CheckBoxCustom { text: \"Вход 3\" }") << int(QAccessible::CheckBox)
                                   << "Вход 3" << QString();
    }

    void labelledControlsAreNamedByTheirLabel()
    {
        QFETCH(QByteArray, qml);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);

        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // Destroyed at the end of the test, while the window it sits in still exists.
        std::unique_ptr<QQuickItem> control(createInWindow(qml));
        QVERIFY(control);
        // The control as a client finds it: one node for it in the tree.
        const auto found = nodes([&control, role](QAccessibleInterface *iface) {
            // The node may belong to the component's root or to an input inside it, and within()
            // accepts either.
            return iface->role() == QAccessible::Role(role) && within(iface->object(), control.get());
        });
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->text(QAccessible::Name), name);
        if (!description.isNull())
            QCOMPARE(found.first()->text(QAccessible::Description), description);
    }

    // Starts with firmware and ID at 0, then sets them one after the other. The interface fetched
    // at the start is asked again at the end, so the name has to follow the data without a new
    // lookup.
    void deviceLineIsReadAsText()
    {
        showConnected(4);
        QAccessibleInterface *line = accessible(named(QStringLiteral("deviceLine")));
        QVERIFY(line);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Tolvask4X. FW 0. ID 0"));
        SSwVersion sw;
        sw.fwVer = 95;
        gui->setSwVersion(sw);
        STrackerId id;
        id.trackerId = 951234;
        gui->setTrackerId(id);
        QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Tolvask4X. FW 95. ID 951234"));
    }

    void passwordFieldsRevealNothing_data()
    {
        QTest::addColumn<bool>("inPanel");
        QTest::addColumn<QString>("name");

        QTest::addRow("title bar") << false << "Пароль";
        QTest::addRow("settings panel") << true << "Пароль трекера";
    }

    // Puts one password in from the program and types another, then checks that neither can be
    // read from any node of the window, and that the field's events come from an interface without
    // text. The device ID 123456 contains neither run of digits, so it cannot cause a false match.
    void passwordFieldsRevealNothing()
    {
        QFETCH(bool, inPanel);
        QFETCH(QString, name);

        const QString secret = QStringLiteral("7391");
        const QString typed = QStringLiteral("2468");
        showConnected(3);
        // Has to exist before the password is set: the events that carry it are raised then, and
        // the count at the end needs at least one of them.
        EventRecorder recorder;
        if (inPanel) {
            SDeviceSettings settings;
            settings.workMode = 1;
            settings.deviceId = 123456;
            settings.password = secret;
            gui->setSettings(settings);
            activate(accessible(named(QStringLiteral("settingsBtn"))), Activation::PressAction);
            QVERIFY(named(QStringLiteral("pageSettings"))->isVisible());
        } else {
            gui->setPassword(secret);
        }

        // The SIM page has password fields of its own, also named "Пароль".
        QObject *owner = named<QObject>(inPanel ? QStringLiteral("pageSettings") : QStringLiteral("titleBar"));
        QVERIFY(owner);
        const auto fields = nodes([&name, owner](QAccessibleInterface *iface) {
            return iface->state().passwordEdit && iface->text(QAccessible::Name) == name
                && within(iface->object(), owner);
        });
        QCOMPARE(fields.size(), 1);
        QAccessibleInterface *field = fields.first();
        auto *input = qobject_cast<QQuickItem *>(field->object());
        QVERIFY(input);
        // The item really holds the clear text; without this the checks below would pass on an
        // empty field.
        QCOMPARE(input->property("text").toString(), secret);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QVERIFY(field->state().focusable);
        // The passwordEdit state, the role and the name are what a client can still learn. The
        // field has no text interface, and its value reads as empty.
        QCOMPARE(field->textInterface(), nullptr);
        QCOMPARE(field->text(QAccessible::Value), QString());
        // Searches the whole window and not just the field, so a copy of the password in a label
        // or another control would be found as well.
        const auto revealing = nodes([&secret](QAccessibleInterface *iface) { return allTexts(iface).contains(secret); });
        QCOMPARE(revealing.size(), 0);

        // A client moves the focus there and the user types as usual.
        field->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QVERIFY(input->hasActiveFocus());
        QVERIFY(field->state().focused);
        // The field held "7391" and must end up as "2468", not "73912468", so typing has to
        // replace the old text.
        typeText(typed.toLatin1());
        QCOMPARE(input->property("text").toString(), typed);
        if (!inPanel)
            QCOMPARE(gui->getPassword(), typed);
        QCOMPARE(nodes([&typed](QAccessibleInterface *iface) { return allTexts(iface).contains(typed); }).size(), 0);

        // Qt raises the clear text with its events all the same; none may go
        // where a bridge would send it on, and only the field raises it.
        int carrying = 0;
        bool focusSeen = false;
        for (const auto &event : EventRecorder::recorded()) {
            // Only the first password is searched for, because it was set in one piece; the second
            // is typed one key at a time.
            if (event.carried.contains(secret)) {
                ++carrying;
                QCOMPARE(event.object, input);
            }
            if (event.object != input)
                continue;
            focusSeen = focusSeen || event.type == QAccessible::Focus;
            // Demanded of every event the field raises, not only of those that carry the password.
            QVERIFY2(!event.textReadable, qPrintable(QStringLiteral("event %1").arg(event.type)));
        }
        // Without these two, a recorder that had received nothing would pass the loop above.
        QVERIFY(carrying > 0);
        QVERIFY(focusSeen);
    }

    // Switches the echo mode of a living input both ways. The interface is fetched again after
    // each switch and an earlier pointer is not used further, since the text interface has to go
    // and come back.
    void inputTurnedIntoPasswordLosesItsText()
    {
        gui->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        std::unique_ptr<QQuickItem> row(createInWindow("TextFieldCustomTextRight { label: \"Новый пароль\"; text: \"7391\" }"));
        QVERIFY(row);
        // Relies on the input being the first child item of the row.
        QQuickItem *input = row->childItems().first();
        QAccessibleInterface *before = accessible(input);
        QVERIFY(before && before->textInterface());
        QCOMPARE(before->textInterface()->text(0, 4), QStringLiteral("7391"));

        row->setProperty("echoMode", 2); // TextInput.Password
        QAccessibleInterface *hidden = accessible(input);
        QVERIFY(hidden->state().passwordEdit);
        QCOMPARE(hidden->textInterface(), nullptr);
        QCOMPARE(hidden->text(QAccessible::Name), QStringLiteral("Новый пароль"));

        // 0 is TextInput.Normal. The same text is readable again, so hiding it did not change what
        // the input holds.
        row->setProperty("echoMode", 0);
        QAccessibleInterface *shown = accessible(input);
        QVERIFY(shown->textInterface());
        QCOMPARE(shown->textInterface()->text(0, 4), QStringLiteral("7391"));
    }
};

// The save dialog can fall back to QFileDialog, a widget, so a QApplication is needed; QTEST_MAIN
// creates one when the test is built with Qt Widgets.
QTEST_MAIN(tst_Accessibility)
#include "tst_Accessibility.moc"
