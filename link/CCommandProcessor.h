#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include "link/CAnswerLine.h"
#include "link/CCommand.h"
#include "link/SAnswerPrefix.h"

// Cuts one peer's byte stream into lines and matches them, first to a fixed
// list of unsolicited descriptors, then to the oldest pending command.
class CCommandProcessor : public QObject
{
    Q_OBJECT

public:
    // Bytes kept for one unfinished line; a peer that sends more without a
    // line end loses that line instead of growing the buffer without limit.
    static constexpr int kMaxLineBytes = 64 * 1024;

    static const SAnswerPrefix okMarker;     // "$OK": default end marker
    static const SAnswerPrefix errorLine;    // "$ERR:": error line of multi-line answers

    explicit CCommandProcessor(const QList<CCommand> *unsolicited = nullptr, bool reportUnknown = false,
                               QObject *parent = nullptr);

    void appendCommand(const CCommand &cmd);
    bool isEmpty() const;
    // Bytes of the unfinished line held for the next chunk.
    int bufferedBytes() const;
    // The commands waiting for their answers, oldest first.
    const QList<CCommand> &pendingCommands() const { return commandsList; }
    // Forgets the unfinished line, e.g. when the peer's stream starts anew.
    void clearReceiveBuffer();
    // Forgets every pending command without reporting it.
    void clearCommands();

signals:
    void SignalGotAnswer(const QAnswerBuffer &answerBuffer);
    void SignalUnknownCmd();

public slots:
    void SlotIncomingData(const QByteArray &data);

private slots:
    void SlotTimeout();

private:
    // Returns false when a receiver destroyed the processor during the emit.
    bool gotFullAnswer();
    // Drops the front of data up to the end of an overlong line.
    void skipOverlongLine(QByteArray &data);
    // The next whole line of the receive buffer, which leaves it at once.
    bool takeLine(QByteArray &line);

    bool reportUnknown;
    QTimer timer;
    QList<CCommand> commandsList;
    QList<CCommand> unsolicited;
    // Consumed lines only move readPos; the buffer is compacted once per
    // chunk, since moving the rest after every line costs time quadratic in
    // the chunk for a peer that sends many short lines at once.
    QByteArray received;
    int readPos = 0;
    // How far the unfinished line at readPos was searched for its end: a
    // peer that sends it a byte per read would otherwise have the whole line
    // searched again for every byte. Only meaningful above readPos.
    int searchedTo = 0;
    bool skippingLine = false;
};
