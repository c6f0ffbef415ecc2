// DemoTone - samples of a decaying sine.
#include "app/demo/DemoTone.h"

#include <cmath>
#include <numbers>

namespace {
// Each sample is a sine shaped by a linear attack and a squared decay, so the tone begins at zero
// and fades out towards its end.
constexpr int kSampleRate = 44100;
constexpr float kAttackSeconds = 0.004f;  // a click-free start
constexpr float kPeak = 0.6f;             // of full scale
}  // namespace

AudioClip MakeDemoTone(std::string name, float frequency, float seconds) {
    // A negative length counts as zero and gives an empty clip; the division by seconds below is
    // then not reached.
    const auto count = static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float attack = std::min(1.0f, t / kAttackSeconds);
        float decay = 1.0f - t / seconds;
        float v = kPeak * attack * decay * decay * std::sin(2 * std::numbers::pi_v<float> * frequency * t);
        // The peak keeps values within about 19660, inside 16 bits.
        samples[i] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return AudioClip(std::move(name), kSampleRate, 1, std::move(samples));
}
