// MeshPass - gathering, GL state and draw calls for the shapes.
#include "render/MeshPass.h"

#include <algorithm>

#include "platform/anim/AnimController.h"
#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/visual/MeshRenderer.h"
#include "render/ParticlePass.h"
#include "render/PoseTransform.h"
#include "render/RenderResources.h"
#include "render/ScreenBounds.h"
#include "render/SurfaceDecals.h"

namespace {
const int kOutlineWidthId = Material::PropertyToId("_OutlineWidth");
constexpr float kCalmPose = 0.5f;  // the share of a pose's movement kept with reduced motion

// The inverse transpose of the model's 3x3 part, so normals stay perpendicular under uneven scale.
Mat4 NormalMatrix(const Mat4& model) {
    const Mat4 inverse = model.AffineInverse();
    Mat4 n;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) n.At(r, c) = inverse.At(c, r);
    return n;
}

bool IsQuad(const MeshRenderer& r) { return r.shape == MeshShape::Quad; }

// How long the model makes the longest of the mesh's unit axes.
float LargestScale(const Mat4& model) {
    float largest = 0;
    for (int c = 0; c < 3; ++c)
        largest = std::max(largest, Vec3{model.At(0, c), model.At(1, c), model.At(2, c)}.Length());
    return largest;
}
}  // namespace

void MeshPass::Prepare(World& world, const FrameView& view, RenderResources& resources) {
    Gather(world, view, resources);
    // The picture program is built the first time a quad shows a picture; if it cannot be, those quads
    // show their plain colour.
    auto showsPicture = [](const Item& item) { return item.picture && IsQuad(*item.renderer); };
    if ((std::any_of(opaque_.begin(), opaque_.end(), showsPicture) ||
         std::any_of(transparent_.begin(), transparent_.end(), showsPicture)) &&
        !resources.meshPictureProgram.Get()) {
        for (auto* items : {&opaque_, &transparent_})
            for (Item& item : *items)
                if (showsPicture(item)) item.picture.reset();
    }
}

void MeshPass::Record(const FrameView& view, RenderResources& resources, const ParticlePass* particles,
                      std::vector<DrawRecord>& records) {
    for (auto* items : {&opaque_, &transparent_})
        for (Item& item : *items) RecordItem(item, view, resources);
    // The order Draw makes them in: opaque shapes, their decals, see-through shapes each after the
    // particles behind it, their decals, then the particles left.
    for (const Item& item : opaque_) records.push_back(item.shape);
    for (const Item& item : opaque_)
        if (HasDecal(item)) records.push_back(item.decal);
    const std::vector<DrawRecord> none;
    const std::vector<DrawRecord>& particleRecords = particles ? particles->Records() : none;
    std::size_t drawnParticles = 0;
    for (const Item& item : transparent_) {
        while (drawnParticles < particleRecords.size() && particles->DepthOf(drawnParticles) > item.depth)
            records.push_back(particleRecords[drawnParticles++]);
        records.push_back(item.shape);
    }
    for (const Item& item : transparent_)
        if (HasDecal(item)) records.push_back(item.decal);
    records.insert(records.end(), particleRecords.begin() + static_cast<std::ptrdiff_t>(drawnParticles),
                   particleRecords.end());
}

bool MeshPass::HasDecal(const Item& item) const {
    return (item.picture && !IsQuad(*item.renderer)) || item.renderer->CurrentMaterial().Glyph() != 0;
}

void MeshPass::RecordItem(Item& item, const FrameView& view, RenderResources& resources) const {
    const Material& material = item.renderer->CurrentMaterial();
    const float outline = std::max(material.GetFloat(kOutlineWidthId), 0.0f);
    Fingerprint print;
    print.Add(item.renderer->shape).Add(item.detail).Add(item.model).Add(material.Color()).Add(outline);
    print.Add(item.picture.has_value()).Add(item.picture.value_or(AtlasUv{})).Add(material.Glyph());
    item.shape.fingerprint = Fingerprint(print).Add(1).Value();
    item.decal.fingerprint = Fingerprint(print).Add(2).Value();

    // The outline hull grows by up to the mesh's outline reach in outline widths of pixels, each as many
    // world units as a pixel spans at the vertex's depth; decals lie a hair in front of their face.
    const GpuMesh& mesh = resources.Mesh(item.renderer->shape, item.detail);
    const Vec3 lower = mesh.Lower(), upper = mesh.Upper();
    Vec3 least = item.model.MultiplyPoint3x4(lower), most = least;
    float farthest = 0;
    const Mat4& vp = view.viewProjection;
    for (int c = 0; c < 8; ++c) {
        const Vec3 p = item.model.MultiplyPoint3x4(
            {c & 1 ? upper.x : lower.x, c & 2 ? upper.y : lower.y, c & 4 ? upper.z : lower.z});
        least = {std::min(least.x, p.x), std::min(least.y, p.y), std::min(least.z, p.z)};
        most = {std::max(most.x, p.x), std::max(most.y, p.y), std::max(most.z, p.z)};
        farthest = std::max(farthest, vp.At(3, 0) * p.x + vp.At(3, 1) * p.y + vp.At(3, 2) * p.z + vp.At(3, 3));
    }
    constexpr float kDecalLift = 0.01f;  // world units, more than the decals' own lift
    const float grow = outline * view.outlineScale * mesh.OutlineReach() * view.pixelSpread * farthest + kDecalLift;
    const Vec3 g{grow, grow, grow};
    const std::optional<PixelBox> bound = ProjectedBoxBounds(vp, Mat4::Identity(), least - g, most + g, view.viewport);
    item.shape.bounded = item.decal.bounded = bound.has_value();
    item.shape.bound = item.decal.bound = bound.value_or(PixelBox{});
}

void MeshPass::Draw(World& world, const FrameView& view, RenderResources& resources, ParticlePass* particles,
                    const PixelBox* clip) {
    GlState& gl = resources.gl;
    held_ = {};
    gl.Set(GL_DEPTH_TEST, true);
    glDepthFunc(GL_LESS);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Prepare left pictures on quads only where their program is built.
    auto showsPicture = [](const Item& item) { return item.picture && IsQuad(*item.renderer); };
    if (std::any_of(opaque_.begin(), opaque_.end(), showsPicture) ||
        std::any_of(transparent_.begin(), transparent_.end(), showsPicture))
        SetFrameUniforms(*resources.meshPictureProgram.Get(), resources.meshPicture, view, resources);
    SetFrameUniforms(*resources.meshProgram.Get(), resources.mesh, view, resources);

    // Opaque surfaces cover what lies behind them: blending them would cost a read of every pixel and
    // change nothing. Their outlines and decals may be see-through, and blend.
    gl.DepthMask(true);
    for (const Item& item : opaque_)
        if (Touches(item.shape, clip)) DrawShape(item, true, view, resources);
    for (const Item& item : opaque_) AddDecals(item, world, resources, clip);
    DrawDecals(view, resources);

    // See-through shapes neither hide each other nor what is drawn after them.
    gl.DepthMask(false);
    gl.UseProgram(resources.meshProgram.Get()->Name());
    for (const Item& item : transparent_) {
        if (particles) {
            particles->DrawFartherThan(item.depth, view, resources, clip);
            gl.DepthMask(false);
        }
        if (Touches(item.shape, clip)) DrawShape(item, false, view, resources);
    }
    for (const Item& item : transparent_) AddDecals(item, world, resources, clip);
    DrawDecals(view, resources);
    gl.DepthMask(true);
    gl.Set(GL_CULL_FACE, false);
    gl.Set(GL_BLEND, true);
}

void MeshPass::Gather(World& world, const FrameView& view, RenderResources& resources) {
    opaque_.clear();
    transparent_.clear();
    for (Component* component : world.AllComponents()) {
        const auto* renderer = platform_detail::ComponentAs<MeshRenderer>(component);
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        const Material& material = renderer->CurrentMaterial();
        Item item{renderer, PosedModel(renderer->Object(), world, resources), std::nullopt, 0, 0, {}, {}};
        if (!material.Picture().empty()) item.picture = resources.FindPicture(world, material.Picture());
        const Vec3 centre = item.model.MultiplyPoint3x4(Vec3{});
        item.depth = Dot(centre - view.cameraPosition, view.cameraForward);
        item.detail = MeshDetailLevel(renderer->shape, LargestScale(item.model) / (view.pixelSpread * item.depth));
        (material.Color().a < 1 ? transparent_ : opaque_).push_back(item);
    }
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

Mat4 MeshPass::PosedModel(const SceneObject& object, World& world, RenderResources& resources) const {
    const Mat4 model = object.LocalToWorld();
    const auto* animator = object.GetComponentInParent<AnimController>();
    if (!animator) return model;
    const std::string& pose = animator->Pose();
    if (pose.empty() || pose == "idle") return model;
    const Motion* motion = world.FindService<Motion>();
    const std::optional<Mat4> offset = PoseOffset(pose, animator->Progress(), motion ? motion->Pick(1, kCalmPose) : 1);
    if (!offset) {
        resources.warnings.Write(world, "pose:" + pose,
                                 "pose \"" + pose + "\" (state \"" + animator->CurrentState() + "\" of " +
                                     animator->Object().Path() + ") is not one the renderer knows; drawn without it");
        return model;
    }
    // The offset acts in the animated object's own axes, about its origin, on everything below it.
    const Mat4 pivot = animator->Object().LocalToWorld();
    return pivot * *offset * pivot.AffineInverse() * model;
}

void MeshPass::SetFrameUniforms(const GlProgram& program, const MeshUniforms& u, const FrameView& view,
                                RenderResources& resources) const {
    resources.gl.UseProgram(program.Name());
    SetUniform(u.viewProjection, view.viewProjection);
    SetUniform(u.pixelSpread, view.pixelSpread);
    SetUniform(u.lightDirection, resources.settings.lightDirection.Normalized());
    SetUniform(u.ambient, resources.settings.ambient);
    SetUniform(u.picture, RenderResources::kPictureUnit);
}

// Leaves the plain program in use.
void MeshPass::DrawShape(const Item& item, bool writeDepth, const FrameView& view, RenderResources& resources) const {
    GlState& gl = resources.gl;
    const GLuint plain = resources.meshProgram.Get()->Name();
    if (!IsQuad(*item.renderer)) {
        gl.UseProgram(plain);
        SetModel(resources.mesh, item);
        DrawSurface(item, writeDepth, resources);
        DrawOutline(item, view, resources);
        return;
    }
    // A quad's hull lies in its own plane, so depth cannot sort the two: the hull goes first, writing no
    // depth, and the quad covers all of it but the rim.
    gl.UseProgram(plain);
    SetModel(resources.mesh, item);
    gl.DepthMask(false);
    DrawOutline(item, view, resources);
    gl.DepthMask(writeDepth);
    if (item.picture) {
        gl.UseProgram(resources.meshPictureProgram.Get()->Name());
        SetModel(resources.meshPicture, item);
    }
    DrawSurface(item, writeDepth, resources);
    gl.UseProgram(plain);
}

MeshPass::HeldFloats& MeshPass::HeldBy(const MeshUniforms& u, const RenderResources& resources) const {
    return held_[&u == &resources.mesh ? 0 : 1];
}

void MeshPass::SetHeld(std::optional<float>& held, GLint location, float value) const {
    if (held == value) return;
    held = value;
    SetUniform(location, value);
}

void MeshPass::SetModel(const MeshUniforms& u, const Item& item) const {
    // Column-major: the model's four columns, then the normal matrix's three, each padded to four.
    const Mat4 normal = NormalMatrix(item.model);
    float columns[28] = {};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) columns[c * 4 + r] = item.model.m[c][r];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) columns[16 + c * 4 + r] = normal.m[c][r];
    glUniform4fv(u.placement, 7, columns);
}

void MeshPass::DrawSurface(const Item& item, bool opaque, RenderResources& resources) const {
    const Material& material = item.renderer->CurrentMaterial();
    // A picture on a quad is the quad's own surface (drawn with the picture program, see DrawShape), unlit
    // so it keeps its true colours; on other shapes it is a decal.
    const bool textured = item.picture && IsQuad(*item.renderer);
    const MeshUniforms& u = textured ? resources.meshPicture : resources.mesh;
    HeldFloats& held = HeldBy(u, resources);
    SetHeld(held.outlinePixels, u.outlinePixels, 0.0f);
    SetUniform(u.color, material.Color().Premultiplied());
    SetHeld(held.lit, u.lit, textured ? 0.0f : 1.0f);
    if (textured) {
        // Mesh v runs up; atlas v runs down from the picture's top row.
        const AtlasUv& p = *item.picture;
        SetUniform(u.uvRect, Rgba{p.u0, p.v1, p.u1 - p.u0, p.v0 - p.v1});
    }
    // Quads are two-sided: a card turned away still shows.
    GlState& gl = resources.gl;
    gl.Set(GL_CULL_FACE, !IsQuad(*item.renderer));
    if (!IsQuad(*item.renderer)) gl.CullFace(GL_BACK);
    gl.Set(GL_BLEND, !opaque);
    resources.Mesh(item.renderer->shape, item.detail).Draw(gl);
}

// With the plain program in use.
void MeshPass::DrawOutline(const Item& item, const FrameView& view, RenderResources& resources) const {
    const Material& material = item.renderer->CurrentMaterial();
    const float width = material.GetFloat(kOutlineWidthId);
    if (!(width > 0)) return;
    const MeshUniforms& u = resources.mesh;
    Rgba color = resources.settings.outlineColor;
    color.a *= material.Color().a;
    HeldFloats& held = HeldBy(u, resources);
    SetHeld(held.outlinePixels, u.outlinePixels, width * view.outlineScale);
    SetUniform(u.color, color.Premultiplied());
    SetHeld(held.lit, u.lit, 0.0f);
    // The inverted hull: only its far side is drawn, so it shows as a rim round the shape. A quad has no
    // far side (see DrawShape).
    GlState& gl = resources.gl;
    gl.Set(GL_CULL_FACE, !IsQuad(*item.renderer));
    if (!IsQuad(*item.renderer)) gl.CullFace(GL_FRONT);
    gl.Set(GL_BLEND, true);
    resources.Mesh(item.renderer->shape, item.detail).Draw(gl);
}

void MeshPass::AddDecals(const Item& item, World& world, RenderResources& resources, const PixelBox* clip) const {
    if (!Touches(item.decal, clip)) return;
    const Material& material = item.renderer->CurrentMaterial();
    const MeshShape shape = item.renderer->shape;
    if (item.picture && !IsQuad(*item.renderer))
        AddPictureDecal(*resources.sprites, item.model, shape, *item.picture, Rgba{1, 1, 1, material.Color().a});
    if (material.Glyph() != 0)
        AddGlyphDecal(*resources.sprites, item.model, shape, resources.FindGlyph(world, material.Glyph()),
                      GlyphColorOn(material.Color()));
}

void MeshPass::DrawDecals(const FrameView& view, RenderResources& resources) const {
    // Decals write no depth: they lie on their face and must not hide one another.
    if (resources.sprites->IsEmpty()) return;
    GlState& gl = resources.gl;
    gl.Set(GL_CULL_FACE, false);
    gl.DepthMask(false);
    gl.Set(GL_BLEND, true);
    gl.Set(GL_POLYGON_OFFSET_FILL, true);
    glPolygonOffset(-1, -2);
    resources.DrawSprites(view.viewProjection);
    gl.Set(GL_POLYGON_OFFSET_FILL, false);
    gl.UseProgram(resources.meshProgram.Get()->Name());
}
