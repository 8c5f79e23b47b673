#pragma once

#include "controller/StateBase.h"

// Reads every setting of the connected model in the catalogue's order, one
// query at a time, and shows each answer on its page.
class StateReadSettings : public StateBase
{
public:
    explicit StateReadSettings(QBrennixConfig *owner);

    void onEnter() override;
    void onBrennixCommand(const QString &cmd, const QAnswerBuffer &answer) override;

private:
    void readNextCommand();
};
