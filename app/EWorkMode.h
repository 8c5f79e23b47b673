#pragma once

// How the tool reaches the tracker; stored as this int in the settings file
// and offered to the settings page under the same names. The fixed
// underlying type makes any stored int a valid value, so an unknown mode is a
// plain case rather than undefined.
enum EWorkMode : int {
    WORK_MODE_USB = 0,
    WORK_MODE_TCP = 1,
    WORK_MODE_BT = 2,
};
