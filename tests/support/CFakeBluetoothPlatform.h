#pragma once

#include <QList>
#include <QMutex>
#include <QStringList>

#include <atomic>

#include "link/IBluetoothPlatform.h"

// A Bluetooth system for tests: a table of known devices, an adapter that is
// there or not, recorded pairing requests, and streams that reach a peer on
// 127.0.0.1, fail, hang until aborted, or claim a connection they do not have.
//
// Every call is recorded in events() in order ("pair <address>", "connect
// <address>", "abort"), across the GUI and device threads.
class CFakeBluetoothPlatform : public IBluetoothPlatform
{
public:
    enum EConnect {
        CONNECT_TO_PEER,    // TCP to 127.0.0.1:peerPort (refused when nobody listens)
        CONNECT_FAILS,      // fails from the event loop
        CONNECT_HANGS,      // never ends by itself
        CONNECT_UNUSABLE,   // signals a connection that is not there
        NO_STREAM,          // createStream gives nothing
    };

    static constexpr int kFailError = 10061;

    // Test set-up, before the link is opened.
    bool hasAdapter = true;
    QList<SKnownDevice> devices;
    void setConnect(EConnect mode, quint16 peerPort = 0);

    static SKnownDevice device(const QString &name, quint64 address, bool paired = true);

    QStringList events() const;
    void record(const QString &event);
    // Adapters taken and not let go.
    int adaptersHeld() const { return m_adaptersHeld; }
    // Streams made and not yet destroyed, across all fakes.
    static int liveStreams() { return s_liveStreams; }
    static std::atomic<int> s_liveStreams;

    bool openAdapter() override;
    void closeAdapter() override;
    QList<SKnownDevice> knownDevices() override;
    bool requestPairing(const SKnownDevice &device) override;
    QBluetoothStream *createStream(int *error) override;

private:
    mutable QMutex m_lock;   // the device threads read the mode and record
    EConnect m_mode = CONNECT_TO_PEER;
    quint16 m_peerPort = 0;
    QStringList m_events;
    int m_adaptersHeld = 0;
};
