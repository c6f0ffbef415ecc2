// NoiseSource - seeded white noise: the same seed gives the same samples on every run and machine.
#include "tools/sounds/NoiseSource.h"

// xorshift32 rather than <random>'s distributions, whose output the C++ standard leaves to each library.
NoiseSource::NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits as a fraction in [0, 1), exact in a float, then moved to [-1, 1).
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}
