// SceneDrawer - draws the world into the window: through the renderer library when the build has it,
// otherwise only the main camera's background, so the window still opens and plays.
#pragma once

#include <memory>
#include <string>

class Renderer;
class World;

class SceneDrawer {
public:
    SceneDrawer();
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Sets up the renderer (font, picture atlas); false with a one-line reason on failure. Needs a
    // current GL context.
    bool Initialize(World& world, std::string& error);
    void Draw(World& world, int width, int height);
    void ToggleDebugView();

private:
    std::unique_ptr<Renderer> renderer_;  // null without the renderer library
};
