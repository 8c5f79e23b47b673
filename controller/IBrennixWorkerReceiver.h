/*
 * Declares the callbacks by which the protocol worker tells its receiver about the link and about
 * the outcome of commands; an implementer has to override all the pure virtual ones.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QAnswerBuffer;
struct SHwVersion;
struct SSwVersion;
struct STrackerId;

// What the protocol worker reports: the link's events and every parsed answer.
class IBrennixWorkerReceiver
{
public:
    virtual ~IBrennixWorkerReceiver() = default;

    virtual void connectionResult(bool ok) = 0;
    virtual void disconnected() = 0;
    // A command failed on every attempt.
    virtual void errorAnswer() = 0;
    virtual void hwVersion(const SHwVersion &hw) = 0;
    virtual void swVersion(const SSwVersion &sw) = 0;
    virtual void trackerId(const STrackerId &id) = 0;
    virtual void commandAnswer(const QString &cmd, const QAnswerBuffer &answer) = 0;
    virtual void gotExecuteCommand() = 0;
    virtual void statAnswer(const QAnswerBuffer &answer) = 0;
    virtual void rawData(const QByteArray &data) = 0;
    // blockSize is 0 when the size in the tracker's answer did not fit 16 bits.
    virtual void ldRequestAnswer(const quint16 &blockSize) = 0;
    virtual void ldSendAnswer() = 0;
    // Also called with false for a new password the worker refused without sending it.
    virtual void setPasswordUserResult(bool ok) = 0;
};
