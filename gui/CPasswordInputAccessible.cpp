/*
 * Answers accessibility queries about one text input while giving out its label and state but not
 * its value. Whatever depends on the item is read from it at the time of the query, through a
 * pointer that turns null when the item is destroyed; from then on the answers are empty, null or
 * marked invalid. The label comes from an attached object among the item's children, the place in
 * the tree from its parents, and the one action from the interface that interface_cast() exposes.
 */
#include "gui/CPasswordInputAccessible.h"

#include <QQuickItem>
#include <QQuickWindow>

CPasswordInputAccessible::CPasswordInputAccessible(QQuickItem *input)
    : QAccessibleObject(input)
    , input(input)
{
}

QObject *CPasswordInputAccessible::attached() const
{
    if (!input)
        return nullptr;
    // Matching by class name avoids Qt Quick's private headers; an input without attached
    // Accessible properties yields null, and text() then has no label to give.
    for (QObject *child : input->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

QAccessibleInterface *CPasswordInputAccessible::parent() const
{
    if (!input)
        return nullptr;
    // The nearest ancestor that Qt Quick shows in the tree; the window's
    // content item stands for the window itself.
    for (QQuickItem *above = input->parentItem(); above; above = above->parentItem()) {
        if (input->window() && above == input->window()->contentItem())
            break;
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(above))
            return iface;
    }
    // Reached at the content item or when the parents run out.
    return input->window() ? QAccessible::queryAccessibleInterface(input->window()) : nullptr;
}

QAccessibleInterface *CPasswordInputAccessible::child(int) const
{
    return nullptr;
}

int CPasswordInputAccessible::childCount() const
{
    return 0;
}

int CPasswordInputAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *CPasswordInputAccessible::childAt(int, int) const
{
    return nullptr;
}

QString CPasswordInputAccessible::text(QAccessible::Text which) const
{
    QObject *properties = attached();
    if (!properties)
        return QString();
    switch (which) {
    case QAccessible::Name:
        return properties->property("name").toString();
    case QAccessible::Description:
        return properties->property("description").toString();
    default:
        // The value of a password field is the password.
        return QString();
    }
}

QAccessible::Role CPasswordInputAccessible::role() const
{
    return QAccessible::EditableText;
}

QAccessible::State CPasswordInputAccessible::state() const
{
    QAccessible::State state;
    if (!input) {
        state.invalid = true;
        return state;
    }
    state.passwordEdit = true;
    state.focusable = true;
    state.focused = input->hasActiveFocus();
    state.readOnly = input->property("readOnly").toBool();
    state.editable = !state.readOnly;
    state.disabled = !input->isEnabled();
    // An item with opacity 0, or one in a hidden window, still reports isVisible() as true, so
    // both are tested separately.
    state.invisible = !input->isVisible() || qFuzzyIsNull(input->opacity()) || !input->window()
                      || !input->window()->isVisible();
    return state;
}

QRect CPasswordInputAccessible::rect() const
{
    if (!input || !input->window())
        return QRect();
    // Mapping to the scene first takes in the position and scale of the ancestors. An unscaled 200
    // by 30 input at (10, 20), in a window whose content starts at (100, 50) on screen, gives
    // (110, 70) with size 200 by 30.
    const QRectF scene = input->mapRectToScene(QRectF(0, 0, input->width(), input->height()));
    return QRect(input->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

QWindow *CPasswordInputAccessible::window() const
{
    return input ? input->window() : nullptr;
}

void *CPasswordInputAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void pointer: the action base lies at a
    // different address from the QAccessibleObject base. Any other type, text included, gets null.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList CPasswordInputAccessible::actionNames() const
{
    return {QAccessibleActionInterface::setFocusAction()};
}

void CPasswordInputAccessible::doAction(const QString &actionName)
{
    if (input && input->isEnabled() && actionName == QAccessibleActionInterface::setFocusAction())
        input->forceActiveFocus(Qt::OtherFocusReason);
}

QStringList CPasswordInputAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}
