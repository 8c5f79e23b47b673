#include "link/QAbstractExchanger.h"

#include <QPointer>

#include "link/CCommandProcessor.h"

QAbstractExchanger::QAbstractExchanger(QObject *parent)
    : QObject(parent)
{
    processor = new CCommandProcessor(nullptr, false, this);
    connectProcessor();
    // Connected before anyone else can connect, so the session is gone by the
    // time a receiver hears of the loss. Left pending, the lost link's oldest
    // command would stay at the head after a reopen and swallow the new
    // session's answers until it timed out (up to 20 s through the relay).
    connect(this, &QAbstractExchanger::SignalDisconnected, this, &QAbstractExchanger::endSession);
    qRegisterMetaType<QAnswerBuffer>("QAnswerBuffer");
    qRegisterMetaType<TAnswersList>("TAnswersList");
    qRegisterMetaType<TAnswersList>("QAbstractExchanger::TAnswersList");
}

void QAbstractExchanger::connectProcessor()
{
    const bool ok = connect(processor, SIGNAL(SignalGotAnswer(const QAnswerBuffer &)), this,
                            SLOT(SlotGotAnswer(const QAnswerBuffer &)));
    Q_ASSERT(ok);
    Q_UNUSED(ok);
}

void QAbstractExchanger::SlotGotAnswer(const QAnswerBuffer &answer)
{
    QPointer<QAbstractExchanger> alive(this);
    emit SignalGotAnswer(answer);
    if (!alive)
        return;
    if (answers.size() >= kMaxKeptAnswers)
        answers.removeFirst();
    answers.append(answer);
    if (processor->isEmpty()) {
        const TAnswersList finished = answers;
        answers.clear();
        emit SignalCommandEnd(finished);
    }
}

void QAbstractExchanger::endSession()
{
    processor->clearCommands();
    processor->clearReceiveBuffer();
    answers.clear();
}

void QAbstractExchanger::processIncomingData(const QByteArray &data)
{
    QPointer<QAbstractExchanger> alive(this);
    processor->SlotIncomingData(data);
    if (alive)
        emit SignalGotRawData(data);
}

void QAbstractExchanger::sendAndQueue(const QByteArray &data, const CCommand &cmd)
{
    CCommand copy = cmd;
    copy.restartTimer();
    sendRaw(data);
    processor->appendCommand(copy);
}
