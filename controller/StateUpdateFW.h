#pragma once

#include "controller/CFirmwareImage.h"
#include "controller/StateBase.h"

// Sends a firmware image to the tracker in the blocks it asks for, one at a
// time, each after the previous one was acknowledged, then orders the
// reboot. The reboot drops the link, and the controller reconnects through
// the wait for a connection. Every failure shows error dialog 0 and returns
// to the ready state without the reboot.
class StateUpdateFW : public StateBase
{
public:
    explicit StateUpdateFW(QBrennixConfig *owner);

    // Enters this state to send the image in fileName.
    void start(const QString &fileName);
    // The image of the update started last.
    const QString &fileName() const { return m_fileName; }

    void onEnter() override;
    void onLDRequest(const quint16 &blockSize) override;
    void onLDSend() override;
    void onErrorAnswer() override;

    const CFirmwareImage &currentImage() const { return image; }

private:
    void sendNextBlock();
    void fail(const char *reason);

    QString m_fileName;
    CFirmwareImage image;
    // Where the block in flight starts: all before it was acknowledged.
    quint32 m_blockOffset = 0;
    // The last exchange of the update is the reboot, not a block.
    bool m_rebootSent = false;
};
