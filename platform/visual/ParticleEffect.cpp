// ParticleEffect - records bursts and tells whether one is still alive.
#include "platform/visual/ParticleEffect.h"

#include <algorithm>

#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
constexpr const char* kParticleShapeNames[] = {"Puff", "Confetti"};
}

std::span<const char* const> EnumNames(ParticleShape) { return kParticleShapeNames; }

// With reduced motion a burst has a third of the particles (at least one), moving at half the speed.
void ParticleEffect::Play() {
    const Time& t = GetWorld().GetTime();
    const Motion& motion = GetWorld().Service<Motion>();
    const int count = motion.Reduced() ? std::max(std::min(burstCount, 1), burstCount / 3) : burstCount;
    bursts_.push_back({t.FrameCount(), t.GameTime(), Object().Position(), count, motion.Pick(1, 0.5f)});
}

bool ParticleEffect::IsPlaying() const {
    if (bursts_.empty()) return false;
    return GetWorld().GetTime().GameTime() < bursts_.back().startTime + static_cast<double>(lifetime);
}
