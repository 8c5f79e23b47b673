#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The enums the QML pages share with the program, registered as a singleton.
// The settings file and the controller use the same integer values.
class QSettingsCollection : public QObject
{
    Q_OBJECT

public:
    // A fixed underlying type lets any int that QML hands over be a valid
    // value, so an unknown work mode is a plain case rather than undefined.
    enum EWorkMode : int {
        WORK_MODE_USB = 0,
        WORK_MODE_TCP = 1,
        WORK_MODE_BT = 2,
    };
    Q_ENUM(EWorkMode)

    enum EPlatform : int {
        PLATFORM_WIN = 0,
        PLATFORM_ANDROID = 1,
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
