#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QBrennixAbstractExchanger;

// The tracker's command protocol as the controller and its states use it: one
// operation per device command. Answers come back through
// IBrennixWorkerReceiver.
class IBrennixWorker
{
public:
    virtual ~IBrennixWorker() = default;

    virtual void setExchanger(QBrennixAbstractExchanger *exchanger) = 0;
    virtual QBrennixAbstractExchanger *exchanger() = 0;
    virtual void connectDevice() = 0;
    virtual void disconnectDevice() = 0;
    virtual void setPassword(const QString &password) = 0;
    virtual void requestHwVersion() = 0;
    virtual void requestSwVersion() = 0;
    virtual void requestTrackerId() = 0;
    virtual void sendCommand(const QString &cmd, const QString &params) = 0;
    virtual void sendExecuteCommand(const QString &cmd, const QString &params) = 0;
    virtual void requestStat(quint32 mask1, quint32 mask2, quint32 mask3) = 0;
    virtual void sendRaw(const QByteArray &data) = 0;
    virtual void requestLd() = 0;
    virtual void sendLdBlock(quint32 offset, const QByteArray &block) = 0;
    virtual void setUserPassword(const QString &newPassword) = 0;
    // Password commands whose answer or failure is still to come; commands of
    // a lost or replaced link are not counted, since nothing comes for them.
    virtual int userPasswordCommandsInFlight() const = 0;
    // Commands of any kind whose answer or failure is still to come, counted
    // the same way.
    virtual int commandsInFlight() const = 0;
    // The controller's state visit that commands sent from now on belong to.
    virtual void setSenderVisit(quint64 visit) = 0;
    // While an answer or a failure is being reported: the visit its command
    // was sent in, and the command as the log may show it (never a
    // password). -1 when what is reported belongs to no sent command.
    virtual qint64 answeringVisit() const = 0;
    virtual QString answeringCommand() const = 0;
};
