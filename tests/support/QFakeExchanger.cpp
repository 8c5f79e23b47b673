/*
 * Replaces the transport with records and a callback: outgoing bytes go to sent and on to the
 * peer, and incoming bytes enter through the base class's processIncomingData(). Without a set
 * open result, open() only counts the call and the attempt stays pending.
 */
#include "tests/support/QFakeExchanger.h"

#include <QMetaObject>

QFakeExchanger::QFakeExchanger(QObject *parent)
    : QBrennixAbstractExchanger(parent)
{
}

void QFakeExchanger::open()
{
    ++openCalls;
    if (!hasOpenResult)
        return;
    // Copied now, so a later setOpenResult() does not alter an answer already queued.
    const bool ok = openResult;
    QMetaObject::invokeMethod(this, [this, ok] { emit SignalConnectionResult(ok); },
                              Qt::QueuedConnection);
}

void QFakeExchanger::close()
{
    ++closeCalls;
}

void QFakeExchanger::sendRaw(const QByteArray &data)
{
    // Recorded first, so a peer that answers at once finds its request already in sent.
    sent.append(data);
    if (peer)
        peer(data);
}

void QFakeExchanger::sendCommand(const QByteArray &data, const CCommand &cmd)
{
    queued.append(cmd);
    QBrennixAbstractExchanger::sendCommand(data, cmd);
}

void QFakeExchanger::deliver(const QByteArray &bytes)
{
    QMetaObject::invokeMethod(this, [this, bytes] { processIncomingData(bytes); },
                              Qt::QueuedConnection);
}

void QFakeExchanger::deliverNow(const QByteArray &bytes)
{
    // Runs within the caller's stack, whereas deliver() waits for the event loop.
    processIncomingData(bytes);
}

void QFakeExchanger::dropLink()
{
    QMetaObject::invokeMethod(this, [this] { emit SignalDisconnected(); }, Qt::QueuedConnection);
}

void QFakeExchanger::setOpenResult(bool ok)
{
    hasOpenResult = true;
    openResult = ok;
}

void QFakeExchanger::clearOpenResult()
{
    hasOpenResult = false;
}

void QFakeExchanger::setPeer(std::function<void(const QByteArray &)> peer)
{
    this->peer = std::move(peer);
}
