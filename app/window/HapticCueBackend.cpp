// HapticCueBackend - remembering patterns and timing the cue.
#include "app/window/HapticCueBackend.h"

#include "platform/core/Time.h"

// Keeps the latest pattern with its start time and works out the cue afresh from both whenever
// Current is asked; the pattern stays stored after its cue ends, and the age check hides it.
void HapticCueBackend::Play(HapticKind kind) {
    played_.push_back(kind);
    current_ = kind;
    startedAt_ = time_.UnscaledTime();
}

std::optional<HapticCueBackend::Showing> HapticCueBackend::Current() const {
    if (!current_) return std::nullopt;
    HapticCue cue = CueFor(*current_);
    float age = static_cast<float>(time_.UnscaledTime() - startedAt_);
    if (age >= cue.seconds) return std::nullopt;
    return Showing{cue, CueStrength(cue, age)};
}
