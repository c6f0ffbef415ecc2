// Envelope - the loudness of a note over its length: a linear attack, then an exponential decay.
#include "tools/sounds/Envelope.h"

#include <algorithm>
#include <cmath>

double Envelope::LevelAt(double time) const {
    if (time <= 0 || time >= length) {
        return 0;
    }
    double level = time < attack ? time / attack : std::exp(-(time - attack) / decay);
    const double untilEnd = length - time;
    if (untilEnd < release) {
        level *= untilEnd / release;
    }
    return std::clamp(level, 0.0, 1.0);
}
