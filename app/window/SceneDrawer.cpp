// SceneDrawer - the renderer's settings from the build, or the background-only fallback.
#include "app/window/SceneDrawer.h"

#include <epoxy/gl.h>

#include "platform/core/World.h"
#include "platform/view/Camera.h"

#if WORDRUN_HAVE_RENDERER
#include "render/DefaultRendererSettings.h"
#include "render/Renderer.h"
#else
// Without the renderer library an empty stand-in keeps renderer_ null, and Draw clears to the background.
class Renderer {};
#endif

SceneDrawer::SceneDrawer() = default;
SceneDrawer::~SceneDrawer() = default;

bool SceneDrawer::Initialize([[maybe_unused]] World& world, [[maybe_unused]] std::string& error) {
#if WORDRUN_HAVE_RENDERER
    const RendererSettings settings = DefaultRendererSettings();
    if (!std::filesystem::exists(settings.pictureAtlas))
        world.Log().Write("WINDOW: no picture atlas at " + settings.pictureAtlas.string() +
                          " (the asset tools make it); pictures show their colour only");
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Initialize(settings, error)) {
        renderer_.reset();
        return false;
    }
#else
    world.Log().Write("WINDOW: this build has no renderer library (render/); the window shows the camera's "
                      "background only");
#endif
    return true;
}

void SceneDrawer::Draw(World& world, int width, int height) {
#if WORDRUN_HAVE_RENDERER
    if (renderer_) {
        renderer_->Render(world, width, height);
        return;
    }
#endif
    Rgba background = Rgba::Black();
    if (const Camera* camera = Camera::Main(world)) background = camera->backgroundColor;
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneDrawer::ToggleDebugView() {
#if WORDRUN_HAVE_RENDERER
    if (renderer_) renderer_->SetDebugView(!renderer_->DebugView());
#endif
}
