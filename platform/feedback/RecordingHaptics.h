// RecordingHaptics - the default haptics backend: vibrates nothing, remembers every pattern in order.
#pragma once

#include <vector>

#include "platform/feedback/HapticsBackend.h"

class RecordingHaptics final : public HapticsBackend {
public:
    void Play(HapticKind kind) override { played_.push_back(kind); }
    const std::vector<HapticKind>& Played() const { return played_; }

private:
    std::vector<HapticKind> played_;
};
