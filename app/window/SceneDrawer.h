// SceneDrawer - draws the world into the window through the renderer, set up with the build's font and
// picture atlas.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "render/PreparedFont.h"

class Renderer;
struct FrameDamage;
class World;

// What the framebuffer holds between frames, and so what a frame redraws (see RendererSettings).
enum class FrameKeeping {
    Nothing,  // every frame is drawn whole
    Shown,    // the last frame stays in sight until something is drawn, which starts from nothing (a
              // browser's canvas): an unchanged frame is not drawn, a changed one is drawn whole
    Pixels,   // the framebuffer keeps its pixels: only what changed is redrawn
};

class SceneDrawer {
public:
    SceneDrawer();
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // The font the renderer will draw with, read on the CPU: it may run on another thread, before the
    // window and its context exist.
    static PreparedFont ReadFont();
    // Sets up the renderer (font, picture atlas); false with a one-line reason on failure. Needs a
    // current GL context. With `picturesMayArriveLate`, bands of the picture atlas that are not there
    // yet are drawn clear and taken in when their files arrive. With a `programCache` folder, linked
    // programs are kept there for the next start (see ProgramCache).
    bool Initialize(World& world, std::string& error, bool picturesMayArriveLate = false,
                    FrameKeeping keeping = FrameKeeping::Nothing);
    bool Initialize(World& world, PreparedFont font, std::string& error, bool picturesMayArriveLate = false,
                    FrameKeeping keeping = FrameKeeping::Nothing, std::filesystem::path programCache = {});
    void Draw(World& world, int width, int height);
    // Something other than the renderer drew over the frame: the next one is drawn whole.
    void ForgetFrame();
    // What the last Draw redrew; nullptr before the renderer is set up.
    const FrameDamage* LastDamage() const;
    void ToggleDebugView();

private:
    std::unique_ptr<Renderer> renderer_;  // null until Initialize succeeds
};
