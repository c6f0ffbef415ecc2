// HapticCue - what a haptic pattern looks like in a window, where nothing can vibrate: a brief tint
// that glows in from the screen's edges. Light and medium impacts are short neutral flashes (medium
// wider and stronger), success a longer green swell, failure a red double pulse.
#pragma once

#include "platform/feedback/HapticKind.h"
#include "platform/math/Rgba.h"

struct HapticCue {
    Rgba color;             // alpha is the strength at the peak
    float edgeFraction = 0; // width of the glow as a share of the shorter screen side
    float seconds = 0;      // how long the cue lasts
    int pulses = 1;         // peaks within that time
};

HapticCue CueFor(HapticKind kind);
// The cue's strength (0..1, times its colour's alpha) `age` seconds after it began: each pulse rises
// and falls smoothly, and nothing is left once the cue is over.
float CueStrength(const HapticCue& cue, float age);
