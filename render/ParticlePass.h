// ParticlePass - the particles of every active ParticleEffect as camera-facing quads, far to near,
// over the shapes (depth-tested, writing no depth).
#pragma once

#include <vector>

#include "render/FrameView.h"
#include "render/ParticleSimulation.h"

class RenderResources;
class World;

class ParticlePass {
public:
    void Draw(World& world, const FrameView& view, RenderResources& resources);

private:
    std::vector<Particle> particles_;  // kept between frames to reuse their memory
};
