#pragma once

#include <QList>

#include "controller/StateBase.h"
#include "controller/SStatRequest.h"

// The live-state page's state: polls the tracker's state in an endless
// cycle, one request of state values and one 1-Wire scan query per row of
// the model's table, each sent from the answer to the one before.
class StateDeviceState : public StateBase
{
public:
    explicit StateDeviceState(QBrennixConfig *owner);

    // The request rows of hardware type 3; every other type gets those of
    // type 4, whose page shows only the tags it has.
    static QList<SStatRequest> requestTable(quint16 hwType);

    void onEnter() override;
    void onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer) override;
    void onStateModeChanged(bool mode) override;
    void onGotExecuteCommand() override;
    void onStatRequest(const QAnswerBuffer &answer) override;
    void onErrorAnswer() override;
    void onEarlierCommandEnded() override;

    QList<SStatRequest> requests;
    quint8 index = 0;

private:
    void startCycle();
    void requestNextStat();

    // The cycle starts once the commands of an earlier visit have ended, so
    // that only one command is ever out.
    bool waitingForEarlier = false;
};
