#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

#include "tests/support/CControllerRig.h"
#include "tests/support/TestWait.h"

// The controller rig with what the scan tests look at besides: when each
// scripted line reached the tracker, whether the event loop kept turning
// meanwhile, and the order of lines and answers on the link.
class CScanRig : public CControllerRig
{
public:
    // A line the tracker got, when it got it, and how often a 50 ms timer of
    // the test had fired by then: a pause that blocks the event loop shows
    // as a gap in time without ticks.
    struct SArrival
    {
        QByteArray line;
        qint64 ms = 0;
        int ticks = 0;
    };

    explicit CScanRig(int hwType = 4)
        : CControllerRig(hwType)
    {
        QStringList *log = &wire;
        QTrackerEmulator *peer = tracker.get();
        QObject::connect(peer, &QTrackerEmulator::signalOutput, peer, [log](const QByteArray &bytes) {
            *log << QStringLiteral("out ") + QString::fromUtf8(bytes.trimmed());
        });
        config->setExchangerFactory([this, log, peer](const SDeviceSettings &, const SServerSettings &) {
            QFakeExchanger *fake = makeFakeLink();
            fake->setPeer([peer, log](const QByteArray &bytes) {
                *log << QStringLiteral("in ") + QString::fromUtf8(bytes.trimmed());
                peer->feed(bytes);
            });
            return fake;
        });
        QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
    }

    // Connected and read; from here on time, ticks and the wire are noted.
    bool start()
    {
        if (!connectAndRead())
            return false;
        wire.clear();
        clock.start();
        ticker.start(50);
        return true;
    }

    QString state() const { return stateName(); }

    bool waitForLine(const QByteArray &line, int timeoutMs = 4000) const
    {
        return waitUntil([this, line] { return tracker->received.contains(line); }, timeoutMs);
    }

    // Waits until the Bluetooth scan has been polled n times.
    bool waitUntilPolls(int n, int timeoutMs = 4000) const
    {
        return waitUntil([this, n] { return tracker->received.count("AT+BLSCN=?") >= n; }, timeoutMs);
    }

    // The tracker answers command key with answer (n counts its arrivals from
    // 1), and every arrival is noted in arrivals.
    void script(const QString &key, std::function<QByteArray(const QByteArray &line, int n)> answer)
    {
        auto count = std::make_shared<int>(0);
        tracker->setCustomAnswer(key, [this, answer, count](const QByteArray &line) {
            arrivals.append({line, clock.elapsed(), ticks});
            return answer(line, ++*count);
        });
    }

    // The noted arrival of line (the first one from index from on), or -1.
    int arrivalOf(const QByteArray &line, int from = 0) const
    {
        for (int i = from; i < arrivals.size(); ++i) {
            if (arrivals.at(i).line == line)
                return i;
        }
        return -1;
    }

    QElapsedTimer clock;
    QTimer ticker;
    int ticks = 0;
    QList<SArrival> arrivals;
    // Lines to the tracker ("in ...") and its answers ("out ..."), in the
    // order they crossed the link.
    QStringList wire;
};
