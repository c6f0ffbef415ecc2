// ParticleSimulation - where the particles of an effect are at a given game time, worked out from each
// burst's start alone (no state kept between frames), so the same world time always shows the same
// particles. Each particle's random spread comes from a hash of the effect, the burst and its number.
//   Puff: soft discs thrown out and slowed by drag, growing and fading.
//   Confetti: small tumbling cards of bright colours (tinted by the effect's colour) thrown up, falling
//   under gravity with air drag, fading at the end.
#pragma once

#include <vector>

#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "platform/visual/ParticleEffect.h"

struct Particle {
    Vec3 position;      // world
    Vec2 size;          // world units across and up, facing the camera
    float rotation = 0; // radians within the camera's plane
    Rgba color;         // straight alpha
    ParticleShape shape = ParticleShape::Puff;
};

// Appends every particle of `effect` alive at game time `now`.
void SimulateParticles(const ParticleEffect& effect, double now, std::vector<Particle>& out);
