#pragma once

#include "controller/StateBase.h"
#include "link/CAnswerLine.h"

// The console page's state: sends each typed line to the tracker as it
// stands and shows every complete line the tracker sends, whatever produced
// it.
class StateConsole : public StateBase
{
public:
    // Bytes kept for one unfinished line, as in the link's own line buffer.
    static constexpr int kMaxLineBytes = 64 * 1024;

    explicit StateConsole(QBrennixConfig *owner);

    void onEnter() override;
    void onConsoleModeChanged(bool mode) override;
    void onSendRawCommand(const QString &text) override;
    void onRawData(const QByteArray &data) override;

    // Bytes of the unfinished line held for the next chunk.
    int bufferedBytes() const { return lineBuffer.raw.size(); }

private:
    // Drops the front of data up to the end of a line already cut short.
    void skipOverlongLine(QByteArray &data);

    // Kept from one visit to the next: a line the tracker began while the
    // page was shown is finished by the bytes of a later visit.
    CAnswerLine lineBuffer;
    // How much of the unfinished line at the front of lineBuffer was already
    // searched for its end: a line that arrives a byte per read would
    // otherwise be searched from its first byte again for every byte.
    int searchedTo = 0;
    bool skippingLine = false;
};
