#pragma once

#include <QString>
#include <QTimer>

#include "controller/StateBase.h"

// Current while the Bluetooth-scan page is shown: switches the tracker's
// Bluetooth module into its scanning mode when it is not there yet, starts a
// scan with the page's filter, polls it without pause, starts it again when
// the filter changes, and puts the module back into the mode it found when
// the page is left.
class StateBluetoothScan : public StateBase
{
public:
    explicit StateBluetoothScan(QBrennixConfig *owner);

    void onEnter() override;
    void onExit() override;
    void onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer) override;
    void onBluetoothScanModeChanged(bool mode) override;

    // How long the module is given after it reports the scanning mode.
    static constexpr int kModeSettleMs = 1500;
    // Switch requests the module gets before the state gives up on it.
    static constexpr int kMaxModeWrites = 3;

    // The filter the running scan was started with; kept between visits.
    QString lastFilter;
    // The mode found before the switch to scanning, -1 while nothing was
    // switched.
    int savedMode = -1;

private:
    void startScan(bool force);
    void handleBtcfAnswer(const QAnswerBuffer &answer);
    void handleBlscnAnswer(const QAnswerBuffer &answer);

    // Owned by the state and stopped on exit, so the scan it starts can
    // never reach the tracker after the page is gone.
    QTimer settleTimer;
    int modeWrites = 0;
    bool gaveUp = false;
    bool restoreSent = false;
};
