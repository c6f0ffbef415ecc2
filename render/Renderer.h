// Renderer - draws what a world holds with OpenGL 3.3 core (shaders kept to what GLSL ES 3.00 also
// compiles): the main camera's background, lit primitives with their materials and outlines, glyphs and
// pictures, particles, animation poses, the interface draw list and, in the debug view, debug lines.
// It reads the world and writes nothing back. A current GL context must exist for every call.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "render/FrameDamage.h"

class World;
struct PreparedFont;

struct RendererSettings {
    std::filesystem::path fontAtlas;       // grey distance-field PNG baked by the asset tools
    std::filesystem::path fontIndex;       // its JSON index of glyphs, metrics and kerning
    std::filesystem::path pictureAtlas;    // PNG baked by the asset tools, unless the index lists bands
    std::filesystem::path pictureIndex;    // its JSON index (may be missing: pictures then show blank)
    bool picturesMayArriveLate = false;    // bands of the picture atlas may be fetched after the start
    Rgba outlineColor{0.10f, 0.08f, 0.14f, 1};  // of the hull drawn round materials with "_OutlineWidth" > 0
    Vec3 lightDirection{-0.3f, 0.55f, -0.8f};   // toward the one directional light (world axes)
    float ambient = 0.45f;                      // share of a surface's colour that faces away from the light keep
    // The framebuffer keeps its colour between frames (an off-screen target, a window whose swap keeps
    // it): each frame redraws only the parts where something changed since the last one (a different
    // framebuffer bound, or a new size, redraws it whole). Off: every frame is drawn whole.
    bool redrawOnlyChanges = false;
    // A folder where linked programs are kept as the driver's binaries, so that the next start loads
    // them instead of compiling (see ProgramCache). Empty: every program is compiled.
    std::filesystem::path programCache;
    // The framebuffer shows its last frame until something is drawn, but a drawing starts from nothing
    // (a browser's canvas, whose buffer is cleared once shown): a frame where nothing changed since the
    // last one draws nothing and leaves the last in sight; a change anywhere draws the frame whole.
    // Off: every frame is drawn. With redrawOnlyChanges, that one holds.
    bool skipUnchangedFrames = false;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles shaders and uploads the fixed resources. False, with a one-line reason, on failure.
    bool Initialize(const RendererSettings& settings, std::string& error);
    // The same with the font already read (PreparedFont::Read of the same settings, on any thread).
    bool Initialize(const RendererSettings& settings, PreparedFont font, std::string& error);
    // Draws one frame into the current framebuffer of `width` x `height` pixels.
    void Render(World& world, int width, int height);
    void SetDebugView(bool on);
    bool DebugView() const;
    // What the last frame redrew: with redrawOnlyChanges, Full, Partial (its boxes) or None; with
    // skipUnchangedFrames, Full or None; else Full.
    const FrameDamage& LastDamage() const;
    // With redrawOnlyChanges or skipUnchangedFrames: the framebuffer may no longer show what was drawn
    // last (something else drew over it, it was remade); the next frame is drawn whole.
    void ForgetFrame();
    // The shader programs built so far by compiling them; one loaded from settings.programCache is
    // not counted.
    std::size_t ProgramsCompiled() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
