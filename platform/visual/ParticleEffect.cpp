// ParticleEffect - records bursts and tells whether one is still alive.
#include "platform/visual/ParticleEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
constexpr const char* kParticleShapeNames[] = {"Puff", "Confetti"};
}

std::span<const char* const> EnumNames(ParticleShape) { return kParticleShapeNames; }

void ParticleEffect::Play() {
    const Time& t = GetWorld().GetTime();
    bursts_.push_back({t.FrameCount(), t.GameTime(), Object().Position()});
}

bool ParticleEffect::IsPlaying() const {
    if (bursts_.empty()) return false;
    return GetWorld().GetTime().GameTime() < bursts_.back().startTime + static_cast<double>(lifetime);
}
