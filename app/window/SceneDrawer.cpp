// SceneDrawer - the renderer with the build's settings (font, picture atlas).
#include "app/window/SceneDrawer.h"

#include <filesystem>

#include "platform/core/World.h"
#include "render/DefaultRendererSettings.h"
#include "render/Renderer.h"

// Constructor and destructor are defined here because the header only forward-declares Renderer,
// and unique_ptr needs the complete type to delete it.
SceneDrawer::SceneDrawer() = default;
SceneDrawer::~SceneDrawer() = default;

PreparedFont SceneDrawer::ReadFont() { return PreparedFont::Read(DefaultRendererSettings()); }

bool SceneDrawer::Initialize(World& world, std::string& error, bool picturesMayArriveLate, FrameKeeping keeping) {
    // Reads the font on the calling thread and leaves the program cache folder empty; a caller
    // that read the font elsewhere uses the other overload.
    return Initialize(world, ReadFont(), error, picturesMayArriveLate, keeping);
}

bool SceneDrawer::Initialize(World& world, PreparedFont font, std::string& error, bool picturesMayArriveLate,
                             FrameKeeping keeping, std::filesystem::path programCache) {
    RendererSettings settings = DefaultRendererSettings();
    settings.picturesMayArriveLate = picturesMayArriveLate;
    // Pixels and Shown each turn on one setting; Nothing leaves both off, so each frame is drawn
    // whole.
    settings.redrawOnlyChanges = keeping == FrameKeeping::Pixels;
    settings.skipUnchangedFrames = keeping == FrameKeeping::Shown;
    settings.programCache = std::move(programCache);
    // A missing atlas is only logged, and setup goes on.
    if (!std::filesystem::exists(settings.pictureIndex))
        world.Log().Write("WINDOW: no picture atlas at " + settings.pictureIndex.string() +
                          " (the asset tools make it); pictures show their colour only");
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Initialize(settings, std::move(font), error)) {
        // Dropping the half-made renderer keeps the rule that a non-null renderer_ is a ready one:
        // after a failure Draw, ForgetFrame and ToggleDebugView do nothing and LastDamage gives
        // nullptr.
        renderer_.reset();
        return false;
    }
    return true;
}

void SceneDrawer::Draw(World& world, int width, int height) {
    if (renderer_) renderer_->Render(world, width, height);
}

void SceneDrawer::ForgetFrame() {
    if (renderer_) renderer_->ForgetFrame();
}

const FrameDamage* SceneDrawer::LastDamage() const { return renderer_ ? &renderer_->LastDamage() : nullptr; }

void SceneDrawer::ToggleDebugView() {
    if (renderer_) renderer_->SetDebugView(!renderer_->DebugView());
}
