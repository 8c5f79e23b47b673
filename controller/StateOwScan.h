#pragma once

#include <QString>
#include <QTimer>

#include "controller/StateBase.h"

// The 1-Wire bus scan: starts a scan on the tracker and asks for its result
// after a pause until the tracker names at least one device, lists the
// devices of that answer and goes back to the ready state. Leaving the
// 1-Wire page, entering another page's mode or applying the settings ends it
// early.
class StateOwScan : public StateBase
{
public:
    explicit StateOwScan(QBrennixConfig *owner);

    void onEnter() override;
    void onExit() override;
    void onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer) override;
    void onCommandParamsChanged(const QString &cmd, const QString &params) override;
    void onConsoleModeChanged(bool mode) override;
    void onStateModeChanged(bool mode) override;
    void onBluetoothScanModeChanged(bool mode) override;
    void onOwScanModeChanged(bool mode) override;
    void onAcceptSettings() override;

    // The pause before each new question to the tracker.
    static constexpr int kPollPauseMs = 1500;

private:
    void handleScanAnswer(const QAnswerBuffer &answer);
    // Sends "TSSCN" with params once the pause is over.
    void sendAfterPause(const QString &params);

    // Owned by the state and stopped on exit, so no query of this scan
    // reaches the tracker once another state is current.
    QTimer pauseTimer;
    QString nextParams;
};
