#pragma once

#include <QGuiApplication>
#include <QQuickWindow>

// The program's window among the application's top-level windows, by the
// objectName main.qml gives it; null before it is built.
inline QQuickWindow *findMainWindow()
{
    for (QWindow *candidate : QGuiApplication::topLevelWindows()) {
        if (candidate->objectName() == QLatin1String("mainWindow"))
            return qobject_cast<QQuickWindow *>(candidate);
    }
    return nullptr;
}
