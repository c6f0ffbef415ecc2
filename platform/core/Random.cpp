// Random - xoshiro256** seeded through splitmix64, with exact range mappings.
#include "platform/core/Random.h"

#include <cmath>
#include <numbers>

namespace {
// Advances x in place, so repeated calls with the same variable walk through a sequence of
// different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must stay within 1 to 63, since k = 0 would shift by the full 64 bits, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Random::NextU64() {
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the state update depends on this exact order.
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because the full int range spans 2^32 - 1 and would overflow
    // int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: unbiased for every span.
    std::uint64_t threshold = ((1ull << 32) - span) % span;
    for (;;) {
        std::uint64_t r = NextU64() >> 32;
        std::uint64_t m = r * span;
        // For span 6 the threshold is 4: r = 0 leaves low bits 0 and is redrawn, while r = 1
        // leaves 6 and yields minInclusive.
        if ((m & 0xFFFFFFFFull) >= threshold) {
            return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
        }
    }
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so that both 0 and 1 are reachable.
    std::uint64_t bits = NextU64() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding may step just past the upper bound; keep the range closed.
    return v > maxInclusive ? maxInclusive : v;
}

Vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // Area grows with the square of the radius, so the root keeps the density even: 0.25 gives
    // radius 0.5.
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec3 Random::OnUnitSphere() {
    // Slices of equal height have equal area on a sphere, so a uniform z is unbiased.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    float r = std::sqrt(1.0f - z * z);
    return {r * std::cos(angle), r * std::sin(angle), z};
}
