// HapticCueBackend - the window's haptics: each pattern starts its visual cue (HapticCue) and is kept
// in order, as the recording backend keeps it. A new pattern replaces the cue still showing.
#pragma once

#include <optional>
#include <vector>

#include "app/window/HapticCue.h"
#include "platform/feedback/HapticsBackend.h"

class Time;

class HapticCueBackend final : public HapticsBackend {
public:
    // Cues run in real time, so they show the same at any time scale (and while the game is slowed).
    explicit HapticCueBackend(const Time& time) : time_(time) {}

    void Play(HapticKind kind) override;
    const std::vector<HapticKind>& Played() const { return played_; }

    // The cue showing now and its strength (0..1), or nothing once it is over.
    struct Showing {
        HapticCue cue;
        float strength = 0;
    };
    std::optional<Showing> Current() const;

private:
    const Time& time_;
    std::vector<HapticKind> played_;
    std::optional<HapticKind> current_;
    double startedAt_ = 0;  // unscaled time
};
