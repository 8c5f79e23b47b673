#pragma once

#include <QAccessibleInterface>

#include <functional>

// Every interface below the given one, depth first, as an accessibility
// client walks the window.
inline void walk(QAccessibleInterface *iface, const std::function<void(QAccessibleInterface *)> &visit)
{
    if (!iface)
        return;
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), visit);
}
