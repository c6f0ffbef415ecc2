// NoiseSource - seeded white noise: the same seed gives the same samples on every run and machine.
#pragma once

#include <cstdint>

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);

    // The next sample, uniform in [-1, 1).
    float Next();

private:
    std::uint32_t state_;  // xorshift32 state, never zero
};
