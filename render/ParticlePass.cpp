// ParticlePass - simulation at the world's game time, sorting and billboards.
#include "render/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/visual/ParticleEffect.h"
#include "render/RenderResources.h"

void ParticlePass::Gather(World& world, const FrameView& view) {
    particles_.clear();
    depths_.clear();
    drawn_ = 0;
    const double now = world.GetTime().GameTime();
    for (Component* component : world.AllComponents()) {
        const auto* effect = dynamic_cast<const ParticleEffect*>(component);
        if (effect && effect->IsActiveAndEnabled()) SimulateParticles(*effect, now, particles_);
    }
    if (particles_.empty()) return;

    auto depth = [&](const Particle& p) { return Dot(p.position - view.cameraPosition, view.cameraForward); };
    std::sort(particles_.begin(), particles_.end(),
              [&](const Particle& a, const Particle& b) { return depth(a) > depth(b); });
    for (const Particle& p : particles_) depths_.push_back(depth(p));
}

void ParticlePass::DrawFartherThan(float depth, const FrameView& view, RenderResources& resources) {
    std::size_t end = drawn_;
    while (end < depths_.size() && depths_[end] > depth) ++end;
    DrawUpTo(end, view, resources);
}

void ParticlePass::DrawRest(const FrameView& view, RenderResources& resources) {
    DrawUpTo(particles_.size(), view, resources);
}

void ParticlePass::DrawUpTo(std::size_t end, const FrameView& view, RenderResources& resources) {
    if (end <= drawn_) return;
    for (std::size_t i = drawn_; i < end; ++i) {
        const Particle& p = particles_[i];
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        const Vec3 across = (view.cameraRight * c + view.cameraUp * s) * (p.size.x / 2);
        const Vec3 up = (view.cameraUp * c - view.cameraRight * s) * (p.size.y / 2);
        const Vec3 corners[4] = {p.position - across - up, p.position + across - up, p.position + across + up,
                                 p.position - across + up};
        resources.sprites->AddQuad(corners, {}, p.color,
                                   p.shape == ParticleShape::Puff ? SpriteMode::SoftDisc : SpriteMode::Flat);
    }
    drawn_ = end;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    resources.DrawSprites(view.viewProjection);
    glDepthMask(GL_TRUE);
}
