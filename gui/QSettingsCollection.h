#pragma once

#include <QObject>

// The enums the QML pages share with the program, registered as a singleton.
// The settings file and the controller use the same integer values.
class QSettingsCollection : public QObject
{
    Q_OBJECT

public:
    enum EWorkMode {
        WORK_MODE_USB = 0,
        WORK_MODE_TCP = 1,
        WORK_MODE_BT = 2,
    };
    Q_ENUM(EWorkMode)

    enum EPlatform {
        PLATFORM_WIN = 0,
        PLATFORM_ANDROID = 1,
    };
    Q_ENUM(EPlatform)

    enum EHWVersion {
        HWZelk3 = 3,
        HWZelk4 = 4,
        HWPersonal = 5,
    };
    Q_ENUM(EHWVersion)

    explicit QSettingsCollection(QObject *parent = nullptr) : QObject(parent) {}
};
