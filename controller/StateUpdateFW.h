#pragma once

#include "controller/StateBase.h"

// The firmware update state. Its own handlers are not built yet: every event
// gets the state base's default.
class StateUpdateFW : public StateBase
{
public:
    explicit StateUpdateFW(QBrennixConfig *owner);

    // Enters this state to send the image in fileName.
    void start(const QString &fileName);
    // The image of the update started last.
    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
