#pragma once

#include <QElapsedTimer>

#include "link/QAnswerBuffer.h"
#include "link/SAnswerPrefix.h"

// What a sent command expects back, and for how long.
class CCommand
{
public:
    enum EFlags : quint8 {
        PREFIX_PENDING = 0x01,
        END_MARKER_PENDING = 0x02,
    };

    // endMarker nullptr means the default "$OK".
    explicit CCommand(int type = 0, const SAnswerPrefix *prefix = nullptr, bool multiLine = false,
                      unsigned timeoutMs = 0, const SAnswerPrefix *endMarker = nullptr);

    void restartTimer();
    bool isExpired() const;

    bool multiLine = false;
    quint32 timeoutMs = 0;
    quint8 flags = 0;
    const SAnswerPrefix *prefix = nullptr;
    const SAnswerPrefix *endMarker = nullptr;
    QAnswerBuffer answer;
    QElapsedTimer timer;
};
