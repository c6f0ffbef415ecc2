// Pcm16 - turns synthesized float samples into 16-bit PCM at a chosen peak level.
#include "tools/sounds/Pcm16.h"

#include <algorithm>
#include <cmath>

std::vector<std::int16_t> ToPcm16(std::span<const double> samples, double peak) {
    double loudest = 0;
    for (const double sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    const double gain = loudest > 0 ? std::clamp(peak, 0.0, 1.0) * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (const double sample : samples) {
        pcm.push_back(static_cast<std::int16_t>(std::clamp(std::lround(sample * gain), -32767L, 32767L)));
    }
    return pcm;
}
