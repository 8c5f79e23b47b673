#pragma once

#include <QByteArrayList>
#include <QList>

#include <functional>

#include "link/QBrennixAbstractExchanger.h"

// An exchanger without a transport: records what the tool sends and delivers
// scripted device bytes through the real processor. Everything it reports
// comes through the event loop, as from a real peer, so an answer scripted
// from inside sendRaw is matched only after its descriptor is queued.
class QFakeExchanger : public QBrennixAbstractExchanger
{
    Q_OBJECT

public:
    explicit QFakeExchanger(QObject *parent = nullptr);

    void open() override;
    void close() override;
    void sendRaw(const QByteArray &data) override;
    void sendCommand(const QByteArray &data, const CCommand &cmd) override;

    // Device bytes to hand to the processor from the event loop, in order.
    void deliver(const QByteArray &bytes);
    // The same at once, e.g. before a deferred delete of this link has run.
    void deliverNow(const QByteArray &bytes);
    // The link going down, reported from the event loop.
    void dropLink();

    // The outcome that each open reports; no outcome at all when unset.
    void setOpenResult(bool ok);
    void clearOpenResult();
    // Called with every block the tool writes (e.g. a tracker emulator).
    void setPeer(std::function<void(const QByteArray &)> peer);

    // Every block written, descriptor or not, in order.
    QByteArrayList sent;
    // Copies of the descriptors queued with sendCommand, in order.
    QList<CCommand> queued;
    int openCalls = 0;
    int closeCalls = 0;

private:
    bool hasOpenResult = true;
    bool openResult = true;
    std::function<void(const QByteArray &)> peer;
};
