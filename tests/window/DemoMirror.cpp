// DemoMirror - a Session stepped like the window player steps it.
#include "DemoMirror.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

// Runs the demo session headless and answers where its objects stand on screen. Options go to the
// session at construction, Step advances the world, and the lookups read whatever state the last
// step left. ScreenPointOf and RectOf both resolve their path through At, so an unknown path
// throws from them too.
Options DemoMirror::MakeOptions(const std::filesystem::path& saveFile) {
    Options o;
    o.command = "run";
    o.build = "demo";
    o.save = saveFile.string();
    o.quiet = true;
    return o;
}

DemoMirror::DemoMirror(const std::filesystem::path& saveFile, int width, int height)
    : session_(MakeOptions(saveFile)), width_(width), height_(height) {
    EXPECT_TRUE(session_.Ready()) << session_.Error();
}

void DemoMirror::Step(double fps) {
    // Set ahead of the step, so that the frame already runs at the window's size.
    GetWorld().Service<Screen>().SetSize(width_, height_);
    GetWorld().Step(static_cast<float>(1.0 / fps));
}

SceneObject& DemoMirror::At(const std::string& path) {
    auto slash = path.find('/');
    SceneObject* root = GetWorld().Find(path.substr(0, slash));
    // "A/B/C" looks up root "A", then child "B/C"; a path with no slash gives the root itself.
    SceneObject* found = root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
    if (!found) {
        ADD_FAILURE() << "the demo has no object " << path;
        throw std::runtime_error("no object " + path);
    }
    return *found;
}

Vec2 DemoMirror::ScreenPointOf(const std::string& path) {
    Vec3 world = At(path).Position();
    Camera* camera = Camera::Main(GetWorld());
    if (!camera) throw std::runtime_error("the demo has no main camera");
    Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

PixelRect DemoMirror::RectOf(const std::string& path) { return UiRect::RectOf(At(path)); }
