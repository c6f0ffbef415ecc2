// ParticlePass - simulation at the world's game time, sorting and billboards.
#include "render/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/visual/ParticleEffect.h"
#include "render/RenderResources.h"
#include "render/ScreenBounds.h"

// Turns the active effects into one list of billboards and draws it in slices from the far end.
// Gather starts the frame: it empties the lists, simulates, sorts, and sets drawn_ back to 0.
// Record is optional and comes after Gather, since clipping depends on its records. The draw calls
// then move drawn_ forward through the list, so a particle goes out once until Rewind or the next
// Gather.
void ParticlePass::Gather(World& world, const FrameView& view) {
    particles_.clear();
    depths_.clear();
    records_.clear();
    drawn_ = 0;
    const double now = world.GetTime().GameTime();
    for (Component* component : world.AllComponents()) {
        const auto* effect = platform_detail::ComponentAs<ParticleEffect>(component);
        if (effect && effect->IsActiveAndEnabled()) SimulateParticles(*effect, now, particles_);
    }
    if (particles_.empty()) return;

    // Depth is measured along the view direction, not as distance from the camera, to match the
    // depths passed to DrawFartherThan.
    auto depth = [&](const Particle& p) { return Dot(p.position - view.cameraPosition, view.cameraForward); };
    std::sort(particles_.begin(), particles_.end(),
              [&](const Particle& a, const Particle& b) { return depth(a) > depth(b); });
    for (const Particle& p : particles_) depths_.push_back(depth(p));
}

void ParticlePass::Record(const FrameView& view) {
    records_.clear();
    for (const Particle& p : particles_) {
        DrawRecord record;
        record.fingerprint =
            Fingerprint().Add(p.position).Add(p.size).Add(p.rotation).Add(p.color).Add(p.shape).Value();
        Vec3 corners[4];
        Corners(p, view, corners);
        const std::optional<PixelBox> bound = ProjectedBounds(view.viewProjection, corners, 4, view.viewport);
        record.bounded = bound.has_value();
        record.bound = bound.value_or(PixelBox{});
        records_.push_back(record);
    }
}

void ParticlePass::DrawFartherThan(float depth, const FrameView& view, RenderResources& resources,
                                   const PixelBox* clip) {
    // With depths 9, 6, 4 and a limit of 5 this stops at 2. A later limit of 7 draws nothing, as
    // both farther ones are done; a particle exactly at the limit waits.
    std::size_t end = drawn_;
    while (end < depths_.size() && depths_[end] > depth) ++end;
    DrawUpTo(end, view, resources, clip);
}

void ParticlePass::DrawRest(const FrameView& view, RenderResources& resources, const PixelBox* clip) {
    DrawUpTo(particles_.size(), view, resources, clip);
}

void ParticlePass::Corners(const Particle& p, const FrameView& view, Vec3 (&corners)[4]) {
    const float c = std::cos(p.rotation), s = std::sin(p.rotation);
    const Vec3 across = (view.cameraRight * c + view.cameraUp * s) * (p.size.x / 2);
    const Vec3 up = (view.cameraUp * c - view.cameraRight * s) * (p.size.y / 2);
    corners[0] = p.position - across - up;
    corners[1] = p.position + across - up;
    corners[2] = p.position + across + up;
    corners[3] = p.position - across + up;
}

void ParticlePass::DrawUpTo(std::size_t end, const FrameView& view, RenderResources& resources, const PixelBox* clip) {
    if (end <= drawn_) return;
    // Gather empties the records, so the sizes differ when Record has not run; the clip is then
    // ignored and all particles in the slice are drawn.
    const bool recorded = records_.size() == particles_.size();
    for (std::size_t i = drawn_; i < end; ++i) {
        if (clip && recorded && !Touches(records_[i], clip)) continue;
        const Particle& p = particles_[i];
        Vec3 corners[4];
        Corners(p, view, corners);
        resources.sprites->AddQuad(corners, {}, p.color,
                                   p.shape == ParticleShape::Puff ? SpriteMode::SoftDisc : SpriteMode::Flat);
    }
    // Particles skipped by the clip count as drawn too, so drawing for another clip needs Rewind
    // first.
    drawn_ = end;
    GlState& gl = resources.gl;
    gl.Set(GL_DEPTH_TEST, true);
    gl.DepthMask(false);
    gl.Set(GL_CULL_FACE, false);
    gl.Set(GL_BLEND, true);
    // This blend adds the source colour unscaled, so it expects colour already multiplied by
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    resources.DrawSprites(view.viewProjection);
    // Turned on again because later opaque draws, and a clear of the depth buffer, write no depth
    // while the mask is off.
    gl.DepthMask(true);
}
