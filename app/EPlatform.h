#pragma once

// The platform the window is built for; the window reads it as an int.
enum EPlatform : int {
    PLATFORM_WIN = 0,
    PLATFORM_ANDROID = 1,
};
