/*
 * Supplies the three work modes as numbers and a short label for each; a value outside them gets
 * an empty label.
 */
#include "gui/QSettingsCollection.h"

QString QSettingsCollection::getWorkModeStr(QSettingsCollection::EWorkMode mode) const
{
    switch (mode) {
    case WORK_MODE_USB:
        return QStringLiteral("USB");
    case WORK_MODE_TCP:
        return QStringLiteral("TCP");
    case WORK_MODE_BT:
        return QStringLiteral("BT");
    }
    return QString();
}

QList<int> QSettingsCollection::getAvaibleWorkModes() const
{
    return {WORK_MODE_USB, WORK_MODE_TCP, WORK_MODE_BT};
}
