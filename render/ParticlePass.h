// ParticlePass - the particles of every active ParticleEffect as camera-facing quads, far to near,
// over the opaque shapes (depth-tested, writing no depth). The see-through shapes are drawn between them,
// far to near together: the mesh pass asks for the particles behind each see-through shape before it
// draws that shape, so a puff behind a see-through picture stays behind it.
#pragma once

#include <cstddef>
#include <vector>

#include "render/DrawRecord.h"
#include "render/FrameView.h"
#include "render/ParticleSimulation.h"

class RenderResources;
class World;

class ParticlePass {
public:
    // Works out this frame's particles and sorts them far to near; none is drawn yet.
    void Gather(World& world, const FrameView& view);
    // Works out a record of each gathered particle's quad (Records(), far to near).
    void Record(const FrameView& view);
    const std::vector<DrawRecord>& Records() const { return records_; }
    // Of the i-th particle, far to near.
    float DepthOf(std::size_t i) const { return depths_[i]; }
    // Makes every gathered particle undrawn again, to draw them once more (into another part of the frame).
    void Rewind() { drawn_ = 0; }

    // Draws the particles not drawn yet that lie farther along the camera's forward axis than `depth`;
    // with `clip`, only those whose records touch it.
    void DrawFartherThan(float depth, const FrameView& view, RenderResources& resources, const PixelBox* clip = nullptr);
    // Draws every particle not drawn yet (with `clip`, as above).
    void DrawRest(const FrameView& view, RenderResources& resources, const PixelBox* clip = nullptr);

private:
    void DrawUpTo(std::size_t end, const FrameView& view, RenderResources& resources, const PixelBox* clip);
    // The corners of the particle's camera-facing quad.
    static void Corners(const Particle& p, const FrameView& view, Vec3 (&corners)[4]);

    std::vector<Particle> particles_;  // kept between frames to reuse their memory
    std::vector<float> depths_;        // of particles_, far to near
    std::vector<DrawRecord> records_;  // of particles_, when recorded this frame
    std::size_t drawn_ = 0;            // particles_ before this one are drawn
};
