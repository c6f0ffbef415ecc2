// MeshPass - draws every active MeshRenderer: opaque shapes first with their outlines and decals, then
// see-through ones (colour alpha below 1) from far to near, each after the particles behind it when a
// particle pass is given. Animation poses are applied here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/math/Mat4.h"
#include "render/DrawRecord.h"
#include "render/Gl.h"
#include "render/FrameView.h"
#include "render/PictureAtlas.h"

class GlProgram;
class MeshRenderer;
class ParticlePass;
struct MeshUniforms;
class RenderResources;
class SceneObject;
class World;

class MeshPass {
public:
    // Gathers this frame's shapes (and builds the programs they need).
    void Prepare(World& world, const FrameView& view, RenderResources& resources);
    // Appends a record of each draw of the prepared shapes, and of the particles' draws, in the order
    // Draw and then ParticlePass::DrawRest make them.
    void Record(const FrameView& view, RenderResources& resources, const ParticlePass* particles,
                std::vector<DrawRecord>& records);
    // Draws the prepared shapes; with `clip`, only those whose records touch it (all without records).
    // `particles`, when given, has gathered this frame's particles; those behind each see-through shape
    // are drawn before it, the rest are left to the caller.
    void Draw(World& world, const FrameView& view, RenderResources& resources, ParticlePass* particles = nullptr,
              const PixelBox* clip = nullptr);

private:
    struct Item {
        const MeshRenderer* renderer;
        Mat4 model;
        std::optional<AtlasUv> picture;
        float depth;  // along the camera's forward axis
        std::size_t detail;  // the level of the shape's mesh, from the size it is drawn at
        DrawRecord shape;  // its surface and outline
        DrawRecord decal;  // its glyph or picture on a face, if any
    };

    void Gather(World& world, const FrameView& view, RenderResources& resources);
    // Fills the item's two records.
    void RecordItem(Item& item, const FrameView& view, RenderResources& resources) const;
    bool HasDecal(const Item& item) const;
    // The object's placement with the pose of the nearest animation controller at or above it.
    Mat4 PosedModel(const SceneObject& object, World& world, RenderResources& resources) const;
    // The surface and its outline, in the order that keeps the outline behind the surface; `writeDepth`
    // tells whether this pass writes depth.
    void DrawShape(const Item& item, bool writeDepth, const FrameView& view, RenderResources& resources) const;
    void SetModel(const MeshUniforms& u, const Item& item) const;
    // The per-draw floats a mesh program holds from its last draw in this pass (unset: not known).
    struct HeldFloats {
        std::optional<float> outlinePixels, lit;
    };
    HeldFloats& HeldBy(const MeshUniforms& u, const RenderResources& resources) const;
    // Sets one of them unless the program holds that value already.
    void SetHeld(std::optional<float>& held, GLint location, float value) const;
    // `opaque`: drawn without blending (an opaque surface hides what is behind it).
    void DrawSurface(const Item& item, bool opaque, RenderResources& resources) const;
    void DrawOutline(const Item& item, const FrameView& view, RenderResources& resources) const;
    void AddDecals(const Item& item, World& world, RenderResources& resources, const PixelBox* clip) const;
    void DrawDecals(const FrameView& view, RenderResources& resources) const;
    // The uniforms that hold for the whole frame; leaves `program` in use.
    void SetFrameUniforms(const GlProgram& program, const MeshUniforms& u, const FrameView& view,
                          RenderResources& resources) const;

    std::vector<Item> opaque_;       // kept between frames to reuse their memory
    std::vector<Item> transparent_;
    mutable std::array<HeldFloats, 2> held_{};  // the plain program's, the picture program's
};
