#pragma once

#include <QList>
#include <QObject>

#include "link/CCommand.h"
#include "link/QAnswerBuffer.h"

class CCommandProcessor;

// One link to one tracker, as the protocol worker sees it: open, close, send
// bytes, and the link's events and finished answers as signals. Owns the
// processor that frames and matches the device's lines.
class QAbstractExchanger : public QObject
{
    Q_OBJECT

public:
    typedef QList<QAnswerBuffer> TAnswersList;

    // Answers kept for SignalCommandEnd. A chain of commands (each sent from
    // the previous answer's handler) never lets the queue run empty, so
    // without a limit the list would grow for as long as the chain runs.
    static constexpr int kMaxKeptAnswers = 64;

    explicit QAbstractExchanger(QObject *parent = nullptr);

    virtual void open() = 0;
    virtual void close() = 0;
    virtual void sendRaw(const QByteArray &data) = 0;

signals:
    void SignalConnectionResult(bool result);
    void SignalDisconnected();
    void SignalGotAnswer(const QAnswerBuffer &answer);
    void SignalCommandEnd(const TAnswersList &answersList);
    void SignalGotRawData(const QByteArray &data);

protected slots:
    void SlotGotAnswer(const QAnswerBuffer &answer);

protected:
    // Every chunk the device sent: matched first, then signalled as raw data.
    void processIncomingData(const QByteArray &data);
    void sendAndQueue(const QByteArray &data, const CCommand &cmd);
    void connectProcessor();

    CCommandProcessor *processor = nullptr;
    TAnswersList answers;

private:
    // A lost link's commands can no longer be answered: dropped unreported,
    // with its half line and its unfinished chain of answers.
    void endSession();
};

typedef QAbstractExchanger::TAnswersList TAnswersList;

Q_DECLARE_METATYPE(QAbstractExchanger::TAnswersList)
