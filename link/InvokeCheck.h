#pragma once

#include <QtDebug>
#include <QtGlobal>

// A misspelt slot or argument type makes invokeMethod do nothing at all: the
// command it carried would vanish without a word. Every queued entry into a
// device thread passes its result here.
inline void checkInvoked(bool ok, const char *slot, const char *owner)
{
    Q_UNUSED(owner)   // read only by the assertion, gone from release builds
    if (ok)
        return;
    Q_ASSERT_X(false, owner, slot);
    qWarning() << "Cannot invoke" << slot;
}
