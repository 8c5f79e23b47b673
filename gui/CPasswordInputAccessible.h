#pragma once

#include <QAccessibleObject>
#include <QPointer>

class QQuickItem;

// What accessibility clients get for a text input that hides what is typed
// (QPasswordAccessibility hands it out). Qt Quick's own interface gives them
// the clear text, in the tree and with the text events it raises on every
// change, whatever the echo mode. This one has no text interface at all, so
// a client has no text to read and the platform bridge drops those events
// (it sends them only for an object with a text interface); it keeps what a
// client needs to find and use the field: name, role, states, focus action.
class CPasswordInputAccessible : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit CPasswordInputAccessible(QQuickItem *input);

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text which) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    QWindow *window() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QObject *attached() const;

    QPointer<QQuickItem> input;
};
