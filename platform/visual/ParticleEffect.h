// ParticleEffect - a burst of particles (a puff of smoke, confetti) for the renderer to draw.
//
// The component holds what the renderer needs: the look of the burst and when and where each burst was
// played. It plays once when it first starts (when its object first becomes active) if `playOnStart`
// is set, and whenever Play() is called.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"

enum class ParticleShape { Puff, Confetti };
std::span<const char* const> EnumNames(ParticleShape);

struct ParticleBurst {
    std::int64_t frame = 0;
    double startTime = 0;  // game time
    Vec3 origin;  // world position of the effect's object when it played
    int count = 0;  // particles of this burst: burstCount, fewer with reduced motion
    float speedScale = 1;  // of `speed`: slower with reduced motion
};

class ParticleEffect final : public Component {
public:
    int burstCount = 20;  // particles per burst
    Rgba color = Rgba::White();
    float lifetime = 1;  // seconds each particle lives
    float speed = 2;  // world units per second at the start
    ParticleShape shape = ParticleShape::Puff;
    bool playOnStart = true;

    void Play();
    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }
    // Whether particles of some burst are still alive.
    bool IsPlaying() const;

    void Fields(FieldVisitor& v) override {
        v.Field("burstCount", burstCount, {.hasRange = true, .rangeMin = 0, .rangeMax = 10000});
        v.Field("color", color);
        v.Field("lifetime", lifetime, {.tooltip = "Seconds", .hasRange = true, .rangeMin = 0.01f, .rangeMax = 60});
        v.Field("speed", speed, {.hasRange = true, .rangeMin = 0, .rangeMax = 1000});
        v.Field("shape", shape);
        v.Field("playOnStart", playOnStart);
    }
    void OnStart() override {
        if (playOnStart) Play();
    }

private:
    std::vector<ParticleBurst> bursts_;
};
