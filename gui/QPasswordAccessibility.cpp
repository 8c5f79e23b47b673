#include "gui/QPasswordAccessibility.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>

#include "gui/CPasswordInputAccessible.h"

namespace {

// QQuickTextInput::EchoMode; Qt Quick's headers for it are private.
constexpr int kEchoNormal = 0;

QMetaMethod notifierOf(const QObject *object, const char *property)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(property);
    return index < 0 ? QMetaMethod() : meta->property(index).notifySignal();
}

QObject *accessibleAttached(const QObject *input)
{
    for (QObject *child : input->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

} // namespace

QPasswordAccessibility *QPasswordAccessibility::active = nullptr;

QPasswordAccessibility::QPasswordAccessibility(QObject *parent)
    : QObject(parent)
{
}

QPasswordAccessibility::~QPasswordAccessibility()
{
    if (active == this) {
        QAccessible::removeFactory(&QPasswordAccessibility::factory);
        active = nullptr;
    }
}

void QPasswordAccessibility::install()
{
    active = this;
    QAccessible::installFactory(&QPasswordAccessibility::factory);
}

QAccessibleInterface *QPasswordAccessibility::factory(const QString &className, QObject *object)
{
    // Asked once per class of the object, most derived first: answering
    // there is enough, and is before Qt Quick's own factory.
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!active || !item || className != QLatin1String(item->metaObject()->className())
        || !item->inherits("QQuickTextInput"))
        return nullptr;
    QObject *attached = accessibleAttached(item);
    active->watch(item, attached);
    if (item->property("echoMode").toInt() == kEchoNormal)
        return nullptr;
    // Qt Quick blanks the accessible name of an input it marks as a password
    // edit; the name is the field's label, which a client needs, and the
    // password state is reported by the interface below.
    if (attached)
        attached->setProperty("passwordEdit", false);
    return new CPasswordInputAccessible(item);
}

void QPasswordAccessibility::watch(QObject *input, QObject *attached)
{
    // Wrappers set the echo mode after the input exists, possibly after an
    // interface for it was made: that one goes when the mode changes.
    const QMetaMethod echoModeChanged = notifierOf(input, "echoMode");
    const QMetaMethod onEchoMode = metaObject()->method(metaObject()->indexOfSlot("slotEchoModeChanged()"));
    if (echoModeChanged.isValid())
        connect(input, echoModeChanged, this, onEchoMode, Qt::UniqueConnection);
    const QMetaMethod passwordEditChanged = attached ? notifierOf(attached, "passwordEdit") : QMetaMethod();
    const QMetaMethod onPasswordEdit = metaObject()->method(metaObject()->indexOfSlot("slotPasswordEditChanged()"));
    if (passwordEditChanged.isValid())
        connect(attached, passwordEditChanged, this, onPasswordEdit, Qt::UniqueConnection);
}

void QPasswordAccessibility::slotEchoModeChanged()
{
    QObject *input = sender();
    if (!input)
        return;
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(input))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void QPasswordAccessibility::slotPasswordEditChanged()
{
    QObject *attached = sender();
    QObject *input = attached ? attached->parent() : nullptr;
    if (input && input->property("echoMode").toInt() != kEchoNormal && attached->property("passwordEdit").toBool())
        attached->setProperty("passwordEdit", false);
}
