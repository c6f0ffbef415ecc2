// WebHaptics - the web player's haptics: the edge glow of the window player's cues, and the phone's own
// vibration where the browser has navigator.vibrate.
#pragma once

#include "app/window/HapticCueBackend.h"
#include "platform/feedback/HapticsBackend.h"

class WebHaptics final : public HapticsBackend {
public:
    explicit WebHaptics(const Time& time) : cues_(time) {}

    void Play(HapticKind kind) override;
    const HapticCueBackend& Cues() const { return cues_; }

private:
    HapticCueBackend cues_;
};
