#pragma once

#include <QObject>

class QAccessibleInterface;

// Keeps what a text input hides by its echo mode away from accessibility
// clients: such an input is answered for by CPasswordInputAccessible instead
// of Qt Quick's own interface. One lives in the GUI bridge.
class QPasswordAccessibility : public QObject
{
    Q_OBJECT

public:
    explicit QPasswordAccessibility(QObject *parent = nullptr);
    ~QPasswordAccessibility() override;

    // Qt asks the factories class by class, from the most derived one up;
    // Qt Quick's answers at QQuickItem, this one at the input's own class,
    // so it is asked first whichever was installed first.
    void install();

private slots:
    void slotEchoModeChanged();
    void slotPasswordEditChanged();

private:
    static QAccessibleInterface *factory(const QString &className, QObject *object);
    void watch(QObject *input, QObject *attached);

    static QPasswordAccessibility *active;
};
