#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

#include "controller/IBrennixWorker.h"
#include "controller/IBrennixWorkerReceiver.h"
#include "link/CCommand.h"
#include "link/QAnswerBuffer.h"
#include "link/QBrennixAbstractExchanger.h"

struct SHwVersion;
struct SSwVersion;

// The one place where the tracker's command protocol is spoken: formats every
// device command, sends it with its descriptor through the current exchanger,
// resends a failed one, and turns every answer into one call of the receiver.
class QBrennixWorker : public QObject, public IBrennixWorker
{
    Q_OBJECT

public:
    // Carried in each descriptor and back in its answer; selects the handler.
    enum ECommandType {
        CMD_HW_VERSION = 0,
        CMD_SW_VERSION = 1,
        CMD_TRACKER_ID = 2,
        CMD_SETTING = 3,
        CMD_EXECUTE = 4,
        CMD_STAT = 5,
        CMD_LD_REQUEST = 6,
        CMD_LD_SEND = 7,
        CMD_SET_USER_PASSWORD = 8,
    };

    // Sends in all of one command before its failure is reported.
    static constexpr int kAttempts = 3;

    explicit QBrennixWorker(IBrennixWorkerReceiver *receiver);
    ~QBrennixWorker() override;

    void setExchanger(QBrennixAbstractExchanger *exchanger) override;
    QBrennixAbstractExchanger *exchanger() override;
    void connectDevice() override;
    void disconnectDevice() override;
    void setPassword(const QString &password) override;
    void requestHwVersion() override;
    void requestSwVersion() override;
    void requestTrackerId() override;
    void sendCommand(const QString &cmd, const QString &params) override;
    void sendExecuteCommand(const QString &cmd, const QString &params) override;
    void requestStat(quint32 mask1, quint32 mask2, quint32 mask3) override;
    void sendRaw(const QByteArray &data) override;
    void requestLd() override;
    void sendLdBlock(quint32 offset, const QByteArray &block) override;
    void setUserPassword(const QString &newPassword) override;
    int userPasswordCommandsInFlight() const override;
    int commandsInFlight() const override { return m_pending.size() + m_refusalsToReport; }
    void setSenderVisit(quint64 visit) override { m_senderVisit = visit; }
    qint64 answeringVisit() const override { return m_answeringVisit; }
    QString answeringCommand() const override { return m_answeringCommand; }

    // Tests shorten the wait for answers that never come: no command then
    // waits longer than ms. 0 keeps the protocol's time-outs.
    void setTimeoutCap(unsigned ms) { m_timeoutCap = ms; }

    // CRC-16/ARC: polynomial 0x8005 reflected, initial value 0, no final XOR.
    static quint16 crc16(const QByteArray &data);
    static SHwVersion parseHwVersion(const CAnswerLine &line);
    static SSwVersion parseSwVersion(const CAnswerLine &line);
    // A password the tracker can be given and the tool can send back later.
    static bool isSendablePassword(const QString &password);

private slots:
    void slotConnectionResult(bool result);
    void slotDisconnected();
    void slotGotAnswer(const QAnswerBuffer &answer);
    void slotGotRawData(const QByteArray &data);

private:
    // One command sent and not yet answered, with the sends it has left.
    struct SPendingCommand
    {
        QByteArray bytes;
        CCommand command;
        QString logText;   // what the debug log shows of it: never a password
        int attemptsLeft = kAttempts;
        quint64 visit = 0;   // the sender's state visit
    };


    typedef void (QBrennixWorker::*TAnswerHandler)(const QAnswerBuffer &answer);

    void send(const QByteArray &bytes, const CCommand &command, const QString &logText);
    // Runs report with what it tells the receiver marked as belonging to a
    // command of visit; a nested report restores the outer mark.
    void reportFor(qint64 visit, const QString &command, const std::function<void()> &report);
    void transmit(const SPendingCommand &pending);
    // text without CR, LF and NUL, which would end the command line early.
    QString clean(const QString &text, const char *part, const QString &cmd) const;
    QString cleanPassword(const QString &cmd) const;

    void handleHwVersion(const QAnswerBuffer &answer);
    void handleSwVersion(const QAnswerBuffer &answer);
    void handleTrackerId(const QAnswerBuffer &answer);
    void handleSettingAnswer(const QAnswerBuffer &answer);
    void handleExecuteAnswer(const QAnswerBuffer &answer);
    void handleStatAnswer(const QAnswerBuffer &answer);
    void handleLdRequestAnswer(const QAnswerBuffer &answer);
    void handleLdSendAnswer(const QAnswerBuffer &answer);
    void handleSetUserPasswordAnswer(const QAnswerBuffer &answer);

    QPointer<QBrennixAbstractExchanger> m_exchanger;
    IBrennixWorkerReceiver *m_receiver = nullptr;
    QString m_password;
    // In sending order, which is the order the exchanger completes them in.
    // Each keeps its own attempts: a late failure of one can never resend
    // another.
    QList<SPendingCommand> m_pending;
    QMap<int, TAnswerHandler> m_answerHandlers;
    unsigned m_timeoutCap = 0;
    // Refused new passwords whose result is still on its way through the
    // event loop.
    int m_refusalsToReport = 0;
    quint64 m_senderVisit = 0;
    qint64 m_answeringVisit = -1;
    QString m_answeringCommand;
};

// The worker the controller uses for the rest of the run; the caller owns it.
IBrennixWorker *createWorker(IBrennixWorkerReceiver *receiver);
