// ParticleSimulation - closed-form motion of each particle since its burst.
#include "render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/Mathf.h"

namespace {
// Computes each particle directly from its age, with no stepping from frame to frame.
// SimulateParticles picks the bursts still alive, seeds one Hash per particle and hands it to Puff
// or Confetti, which draw their random traits from it and then apply the age. The order of those
// draws is part of the result: adding or moving one changes every trait drawn after it.
constexpr float kPuffDrag = 4;
constexpr float kPuffSize = 0.35f;
constexpr float kConfettiDrag = 1.5f;
constexpr float kGravity = 9.8f;
constexpr Rgba kConfettiColors[] = {{1.0f, 0.30f, 0.35f}, {1.0f, 0.80f, 0.20f}, {0.30f, 0.85f, 0.40f},
                                    {0.25f, 0.60f, 1.0f},  {0.75f, 0.40f, 1.0f}, {1.0f, 0.55f, 0.15f}};

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One seed out of several numbers, each changing every bit of it.
std::uint64_t Combine(std::uint64_t seed, std::uint64_t value) { return Mix(seed + 0x9E3779B97F4A7C15ull + value); }

// A stream of uniform numbers in 0..1 from one seed (splitmix64).
class Hash {
public:
    explicit Hash(std::uint64_t seed) : state_(seed) {}
    float Next() {
        const std::uint64_t z = Mix(state_ += 0x9E3779B97F4A7C15ull);
        // The top 24 bits fit a float exactly, so the largest result is just below 1 and never 1
        // itself.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint64_t state_;
};

// Distance covered by time t under linear drag k, per unit of starting speed.
float Dragged(float t, float k) { return (1 - std::exp(-k * t)) / k; }

Particle Puff(const ParticleEffect& e, const ParticleBurst& burst, Hash& h, float t) {
    const float lifetime = e.lifetime;
    // A direction on the sphere, leaning upward.
    const float z = h.Range(-1, 1), a = h.Range(0, 2 * Mathf::kPi);
    // The radius of the unit sphere's slice at height z. The lift of 0.6 added below is shorter
    // than the unit direction, so the sum cannot be zero when it is normalized.
    const float ring = std::sqrt(1 - z * z);
    const Vec3 dir = (Vec3{ring * std::cos(a), z, ring * std::sin(a)} + Vec3{0, 0.6f, 0}).Normalized();
    const float speed = e.speed * burst.speedScale * h.Range(0.5f, 1.0f);
    const float size = kPuffSize * h.Range(0.8f, 1.2f);
    const float shade = h.Range(0.85f, 1.0f);
    const float f = t / lifetime;
    Particle p;
    // Drag bounds the path: the distance approaches speed / 4 however long the puff lives.
    p.position = burst.origin + dir * (speed * Dragged(t, kPuffDrag));
    p.size = Vec2{1, 1} * (size * (0.5f + 0.7f * f));
    p.rotation = h.Range(0, 2 * Mathf::kPi);
    // Alpha falls with the square of the life left, so halfway through a quarter of it remains.
    p.color = {e.color.r * shade, e.color.g * shade, e.color.b * shade, e.color.a * (1 - f) * (1 - f)};
    p.shape = ParticleShape::Puff;
    return p;
}

Particle Confetti(const ParticleEffect& e, const ParticleBurst& burst, Hash& h, float t) {
    // The elevation is in radians, about 46 to 83 degrees above the horizon, so every card starts
    // upward.
    const float around = h.Range(0, 2 * Mathf::kPi), elevation = h.Range(0.8f, 1.45f);
    const Vec3 dir{std::cos(elevation) * std::cos(around), std::sin(elevation), std::cos(elevation) * std::sin(around)};
    const float speed = e.speed * burst.speedScale * h.Range(0.6f, 1.0f);
    // Next stays below 1, so the index runs from 0 to 5; the factor must follow the number of
    // colours.
    const Rgba base = kConfettiColors[static_cast<int>(h.Next() * 5.999f)];
    const float spin = h.Range(4, 10) * (h.Next() < 0.5f ? -1.0f : 1.0f);
    const float tumble = h.Range(3, 8), phase = h.Range(0, 2 * Mathf::kPi);
    const float angle = h.Range(0, 2 * Mathf::kPi);
    const float scale = h.Range(0.8f, 1.2f);
    // Linear drag toward the falling speed kGravity / k.
    const float travelled = Dragged(t, kConfettiDrag);
    // The fall starts slowly and nears a steady 6.5 units a second. At t = 1 travelled is about
    // 0.52, which gives a fall of about 3.15.
    const float fall = kGravity / kConfettiDrag * (t - travelled);
    const float f = t / e.lifetime;
    Particle p;
    p.position = burst.origin + dir * (speed * travelled) - Vec3{0, fall, 0};
    // The changing width makes the card seem to turn over; the floor of 0.2 keeps it from
    // vanishing edge-on.
    p.size = {0.14f * scale * std::max(0.2f, std::abs(std::cos(tumble * t + phase))), 0.08f * scale};
    p.rotation = angle + spin * t;
    // Full strength for three quarters of the life, then a straight fade: at f = 0.9 it is 0.4.
    const float fade = f < 0.75f ? 1.0f : (1 - f) / 0.25f;
    p.color = Rgba{base.r, base.g, base.b, fade} * e.color;
    p.shape = ParticleShape::Confetti;
    return p;
}
}  // namespace

void SimulateParticles(const ParticleEffect& effect, double now, std::vector<Particle>& out) {
    if (effect.lifetime <= 0 || effect.burstCount <= 0) return;
    const std::vector<ParticleBurst>& bursts = effect.Bursts();
    for (std::size_t b = 0; b < bursts.size(); ++b) {
        const ParticleBurst& burst = bursts[b];
        const double age = now - burst.startTime;
        // Skips bursts that start later than now as well as finished ones, which keeps f within 0
        // to 1.
        if (age < 0 || age >= static_cast<double>(effect.lifetime)) continue;
        // Narrowed only after the subtraction, so a large game time does not cost the age its
        // precision.
        const auto t = static_cast<float>(age);
        for (int i = 0; i < burst.count; ++i) {
            // The seed holds no time, so a particle keeps its traits from frame to frame. The
            // burst's index b tells apart two bursts of the same frame.
            Hash h(Combine(Combine(Combine(effect.CreationIndex(), static_cast<std::uint64_t>(burst.frame)), b),
                           static_cast<std::uint64_t>(i)));
            out.push_back(effect.shape == ParticleShape::Puff ? Puff(effect, burst, h, t) : Confetti(effect, burst, h, t));
        }
    }
}
