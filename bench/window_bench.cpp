// window_bench - CPU time of one window frame at 1080 x 1920: the demo's showcase (a world step, the
// renderer, the haptic overlay, presenting) against the floor of an empty window that is only cleared
// and presented. Needs a display; bench/window_bench.sh runs it under Xvfb with Mesa's software renderer.
// CPU time is the whole process's, so it includes the rasteriser's threads.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Session.h"
#include "app/window/DisplayCheck.h"
#include "app/window/GlfwWindow.h"
#include "app/window/HapticCue.h"
#include "app/window/HapticOverlay.h"
#include "app/window/SceneDrawer.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Screen.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A window presenting with the swap interval of the benchmark's argument: 1 as the player has it by
// default (Screen::VSyncCount), 0 for none. nullptr, and the benchmark skipped with the reason, where no
// window opens.
std::unique_ptr<GlfwWindow> OpenWindow(benchmark::State& state) {
    std::string why;
    if (auto missing = MissingDisplayReason()) why = *missing;
    std::unique_ptr<GlfwWindow> window = why.empty() ? GlfwWindow::Open(kWidth, kHeight, "wordrun bench", why) : nullptr;
    if (!window) {
        state.SkipWithError(("no window (" + why + "); run bench/window_bench.sh, which uses Xvfb").c_str());
        return nullptr;
    }
    window->SetSwapInterval(static_cast<int>(state.range(0)));
    return window;
}

void BM_WindowEmptyClearedFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    for (auto _ : state) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.12f, 0.23f, 0.37f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->SwapBuffers();
        window->PollEvents();
    }
    glFinish();
}
BENCHMARK(BM_WindowEmptyClearedFrame)->ArgName("swapInterval")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2)->MeasureProcessCPUTime();

void BM_WindowDemoShowcaseFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    Options options;
    options.command = "play";
    options.quiet = true;
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "wordrun-window-bench.db";
    options.save = save.string();
    Session session(options);
    if (!session.Ready()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    World& world = session.GetWorld();
    world.Service<Screen>().SetSize(kWidth, kHeight);
    SceneDrawer drawer;
    HapticOverlay overlay;
    std::string error;
    if (!drawer.Initialize(world, error) || !overlay.Initialize(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    while (world.Scenes().ActiveIndex() != 1) world.Step(1.0f / 60);  // past the intro
    const HapticCue cue = CueFor(HapticKind::Success);
    std::int64_t frame = 0;
    for (auto _ : state) {
        world.Service<Screen>().SetSize(kWidth, kHeight);
        world.Step(1.0f / 60);
        drawer.Draw(world, kWidth, kHeight);
        // Every tenth frame shows a cue, about as often as taps in play.
        if (++frame % 10 == 0) overlay.Draw(cue, 1, kWidth, kHeight);
        window->SwapBuffers();
        window->PollEvents();
    }
    glFinish();
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save.string() + suffix, ignored);
}
BENCHMARK(BM_WindowDemoShowcaseFrame)->ArgName("swapInterval")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2)->MeasureProcessCPUTime();

}  // namespace
