// HapticCue - the four looks and their envelope.
#include "app/window/HapticCue.h"

#include <cmath>
#include <numbers>

// Gives each haptic kind its look and works out how strongly it shows at a given age. The return
// after the switch covers a value outside the four kinds: it lasts 0 seconds, so CueStrength ends
// before dividing by that length.
HapticCue CueFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightImpact: return {{1, 1, 1, 0.30f}, 0.025f, 0.12f, 1};
        case HapticKind::MediumImpact: return {{1, 0.95f, 0.8f, 0.50f}, 0.045f, 0.18f, 1};
        case HapticKind::Success: return {{0.30f, 0.90f, 0.45f, 0.60f}, 0.07f, 0.45f, 1};
        case HapticKind::Failure: return {{0.95f, 0.22f, 0.18f, 0.65f}, 0.07f, 0.40f, 2};
    }
    return {{1, 1, 1, 0}, 0, 0, 1};
}

float CueStrength(const HapticCue& cue, float age) {
    if (!(age >= 0) || age >= cue.seconds || cue.pulses < 1) return 0;
    float phase = age / cue.seconds * static_cast<float>(cue.pulses);
    // Each pulse is half a sine wave. Failure has 2 pulses in 0.40 s: at age 0.30 the phase is
    // 1.5, the fraction 0.5 and the sine 1, the second peak.
    float withinPulse = phase - std::floor(phase);
    return std::sin(withinPulse * std::numbers::pi_v<float>);
}
