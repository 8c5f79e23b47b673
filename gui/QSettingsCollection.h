#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "app/EPlatform.h"
#include "app/EWorkMode.h"

// The enums the QML pages share with the program, registered as a singleton.
// The work modes and platforms are the program's own (app/EWorkMode.h,
// app/EPlatform.h), given again here only because QML sees the enums of a
// registered class.
class QSettingsCollection : public QObject
{
    Q_OBJECT

public:
    // A fixed underlying type lets any int that QML hands over be a valid
    // value, so an unknown work mode is a plain case rather than undefined.
    enum EWorkMode : int {
        WORK_MODE_USB = ::WORK_MODE_USB,
        WORK_MODE_TCP = ::WORK_MODE_TCP,
        WORK_MODE_BT = ::WORK_MODE_BT,
    };
    Q_ENUM(EWorkMode)

    enum EPlatform : int {
        PLATFORM_WIN = ::PLATFORM_WIN,
        PLATFORM_ANDROID = ::PLATFORM_ANDROID,
    };
    Q_ENUM(EPlatform)

    enum EHWVersion : int {
        HWZelk3 = 3,
        HWZelk4 = 4,
        HWPersonal = 5,
    };
    Q_ENUM(EHWVersion)

    explicit QSettingsCollection(QObject *parent = nullptr) : QObject(parent) {}

    // "USB", "TCP", "BT", or an empty text for a value that is no work mode.
    Q_INVOKABLE QString getWorkModeStr(QSettingsCollection::EWorkMode mode) const;
    Q_INVOKABLE QList<int> getAvaibleWorkModes() const;
};
