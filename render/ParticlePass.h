// ParticlePass - the particles of every active ParticleEffect as camera-facing quads, far to near,
// over the opaque shapes (depth-tested, writing no depth). The see-through shapes are drawn between them,
// far to near together: the mesh pass asks for the particles behind each see-through shape before it
// draws that shape, so a puff behind a see-through picture stays behind it.
#pragma once

#include <cstddef>
#include <vector>

#include "render/FrameView.h"
#include "render/ParticleSimulation.h"

class RenderResources;
class World;

class ParticlePass {
public:
    // Works out this frame's particles and sorts them far to near; none is drawn yet.
    void Gather(World& world, const FrameView& view);
    // Draws the particles not drawn yet that lie farther along the camera's forward axis than `depth`.
    void DrawFartherThan(float depth, const FrameView& view, RenderResources& resources);
    // Draws every particle not drawn yet.
    void DrawRest(const FrameView& view, RenderResources& resources);

private:
    void DrawUpTo(std::size_t end, const FrameView& view, RenderResources& resources);

    std::vector<Particle> particles_;  // kept between frames to reuse their memory
    std::vector<float> depths_;        // of particles_, far to near
    std::size_t drawn_ = 0;            // particles_ before this one are drawn
};
