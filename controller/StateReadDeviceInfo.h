#pragma once

#include "controller/StateBase.h"

// Asks the tracker for its model, its firmware and its id, one request at a
// time, each sent from the previous answer.
class StateReadDeviceInfo : public StateBase
{
public:
    explicit StateReadDeviceInfo(QBrennixConfig *owner);

    void onEnter() override;
    void onHwVersion(const SHwVersion &hw) override;
    void onSwVersion(const SSwVersion &sw) override;
    void onTrackerId(const STrackerId &id) override;
};
