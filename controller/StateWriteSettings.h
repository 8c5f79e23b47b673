#pragma once

#include "controller/StateBase.h"

// Writes the changed-settings queue to the tracker, one command at a time in
// ascending command order, then returns to the ready state. The queue stays
// as it is: the next apply in the same connection writes it all again.
class StateWriteSettings : public StateBase
{
public:
    explicit StateWriteSettings(QBrennixConfig *owner);

    void onEnter() override;
    void onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer) override;
    void onErrorAnswer() override;

private:
    void writeNextChange();
};
