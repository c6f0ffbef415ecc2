// Random - the engine's one seedable generator. Same seed and same calls give the same numbers on every
// machine: the generator and the range mappings are our own, not the standard library's distributions.
#pragma once

#include <cstdint>

#include "platform/math/Vec.h"

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // Integer in [minInclusive, maxExclusive); an empty range (max <= min) gives min.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive]; both bounds can come out. Swapped bounds are swapped back.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both included.
    float Value();
    // Uniform point inside the unit circle and on the unit sphere.
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();

    std::uint64_t NextU64();

private:
    std::uint64_t s_[4]{};
};
