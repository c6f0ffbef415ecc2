// render_bench - the CPU time of one rendered frame of a demo-like world (every built-in shape, outlines,
// letters on tiles, a picture, a label and a bar) at 1080 x 1920 into an off-screen target, and of an
// empty frame (clear only) as the floor. Each frame is finished (glFinish) before the next starts.
// Needs an X display with OpenGL: run it under tests/render/with-xvfb; without one it skips, saying why.
#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "platform/visual/MeshRenderer.h"
#include "render/DefaultRendererSettings.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

namespace {

// The world's Screen, the off-screen target and the Render call must agree on the size, so each
// takes it from here.
constexpr int kWidth = 1080, kHeight = 1920;

// A hidden window for its GL context; `problem` says why there is none.
struct HiddenContext {
    std::unique_ptr<GLFWwindow, void (*)(GLFWwindow*)> window{nullptr, glfwDestroyWindow};
    // Stays empty only when the constructor reached its end with a current context; RunFrames
    // tests this, not the window.
    std::string problem;

    HiddenContext() {
        if (!std::getenv("DISPLAY")) {
            problem = "no X display (DISPLAY is unset): run under tests/render/with-xvfb";
            return;
        }
        if (!glfwInit()) {
            problem = "GLFW cannot start on this display";
            return;
        }
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        // 16 x 16 is enough because the frames are drawn into a RenderTarget, never into this
        // window.
        window.reset(glfwCreateWindow(16, 16, "render bench", nullptr, nullptr));
        if (!window) problem = "no OpenGL 3.3 core context on this display";
        else glfwMakeContextCurrent(window.get());
    }
    ~HiddenContext() {
        if (window) {
            // Members are destroyed after this body runs, and glfwTerminate destroys any window
            // still open, so the window must go first. Otherwise the pointer's deleter would later
            // be handed a window that no longer exists.
            window.reset();
            glfwTerminate();
        }
    }
};

void AddShape(World& world, MeshShape shape, Vec3 position, Vec3 scale, Rgba color, char32_t glyph,
              const char* picture = "") {
    SceneObject& o = world.CreateObject("Shape");
    o.SetLocalPosition(position);
    o.SetLocalScale(scale);
    // Colour, glyph, picture and outline width go on the renderer's own material, so each shape
    // can carry different values.
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    Material& m = *r.OwnMaterial();
    m.SetColor(color);
    m.SetGlyph(glyph);
    m.SetPicture(picture);
    m.SetFloat("_OutlineWidth", 5);
}

void BuildCamera(World& world) {
    world.Log().SetEcho(false);
    world.Service<Screen>().SetSize(kWidth, kHeight);
    SceneObject& eye = world.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    eye.SetLocalPosition({0, 4, -9});
    // The turn depends on where the eye stands, so the position is set first. From height 4 and 9
    // units back, aiming at height 1, it looks down 3 in 9, about 18 degrees.
    eye.LookAt({0, 1, 0});
}

void BuildDemo(World& world) {
    BuildCamera(world);
    // Two rows of three, at heights 3.2 and 1.2 and 1.6 apart across. The first two carry letters
    // and the third a picture; the lower row is plain.
    AddShape(world, MeshShape::Box, {-1.6f, 3.2f, 0}, {1, 1, 0.3f}, {0.9f, 0.2f, 0.2f, 1}, U'A');
    AddShape(world, MeshShape::RoundedBox, {0, 3.2f, 0}, {1, 1, 0.3f}, {1, 0.85f, 0.3f, 1}, U'W');
    AddShape(world, MeshShape::Quad, {1.6f, 3.2f, 0}, {1, 1, 1}, {1, 1, 1, 1}, 0, "cat");
    AddShape(world, MeshShape::Sphere, {-1.6f, 1.2f, 0}, {1, 1, 1}, {0.3f, 0.5f, 1, 1}, 0);
    AddShape(world, MeshShape::Cylinder, {0, 1.2f, 0}, {0.8f, 0.6f, 0.8f}, {0.3f, 0.85f, 0.4f, 1}, 0);
    AddShape(world, MeshShape::Capsule, {1.6f, 1.2f, 0}, {0.8f, 0.6f, 0.8f}, {0.7f, 0.4f, 1, 1}, 0);
    SceneObject& title = world.CreateObject("Title");
    title.AddComponent<UiRect>().PlaceAt({0.5f, 0.93f}, {1000, 140});
    auto& label = title.AddComponent<Label>();
    label.SetText("Link the letters!");
    label.SetFontSize(72);
    label.SetAlignment(TextAlignment::MiddleCenter);
    SceneObject& bar = world.CreateObject("Bar");
    bar.AddComponent<UiRect>().PlaceAt({0.5f, 0.08f}, {800, 60});
    auto& image = bar.AddComponent<Image>();
    image.SetColor({1, 0.8f, 0.2f, 1});
    image.SetFillAmount(0.6f);
    // The only step the demo world gets: the timed loop renders without stepping, so every
    // iteration draws the same unchanging scene.
    world.Step(1 / 60.0f);
}

// Both benchmarks run through here and differ only in `build`. All set-up comes before the loop
// and so stays out of the timing, and any failure skips the benchmark with its reason.
void RunFrames(benchmark::State& state, void (*build)(World&)) {
    // Declared first so that it is destroyed last: the target, renderer and world go while the GL
    // context is still current.
    HiddenContext context;
    if (!context.problem.empty()) {
        state.SkipWithError(context.problem.c_str());
        return;
    }
    World world;
    build(world);
    Renderer renderer;
    std::string error;
    if (!renderer.Initialize(DefaultRendererSettings(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderTarget target(kWidth, kHeight);
    if (!target.IsComplete()) {
        state.SkipWithError(target.Problem().c_str());
        return;
    }
    target.Bind();
    for (auto _ : state) {
        renderer.Render(world, kWidth, kHeight);
        // GL may only queue the commands Render issues; waiting here keeps one frame's unfinished
        // work from spilling into the next iteration.
        glFinish();
    }
}

void BM_RenderDemoFrame(benchmark::State& state) { RunFrames(state, BuildDemo); }
// The camera set-up alone, at the same size: subtracting this row from the demo's leaves the cost
// of the shapes and the screen elements.
void BM_RenderEmptyFrame(benchmark::State& state) { RunFrames(state, BuildCamera); }

BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
