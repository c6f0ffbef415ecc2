// Growth benchmarks: how one frame's cost grows with objects that have nothing to do. The puzzle scene
// as it is (the idle frame) and with 16 and 1024 extra idle letter tiles parked off the board; a run
// level, runner moving, with 0, 16 and 1024 extra platform + spinning trap pairs set out far beside the
// course. The cost per extra object is the difference of two rows over the difference of their counts.
#include <benchmark/benchmark.h>

#include <memory>

#include "RunningFrames.h"
#include "app/Session.h"
#include "app/bot/PuzzleBot.h"
#include "app/bot/PuzzleLevel.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

void BM_PuzzleFrameWithIdleTiles(benchmark::State& state) {
    Session puzzle(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR});
    if (!puzzle.UseBuild("puzzle")) return state.SkipWithError(puzzle.Error().c_str());
    World& world = puzzle.GetWorld();
    PuzzleBot bot(world, [&] { puzzle.Step(); }, 1);
    if (!LoadPuzzleLevel(puzzle, 0) || !bot.WaitForLevel()) return state.SkipWithError("the level did not start");
    const std::shared_ptr<const Template> tile = world.Assets()->LoadTemplate("CartoonFont_A");
    if (!tile) return state.SkipWithError("no letter tile template");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        world.Spawn(*tile, Vec3{100.0f + static_cast<float>(i % 32) * 2, 100.0f + static_cast<float>(i / 32) * 2, 0}, Quat{});
    for (int i = 0; i < 3; ++i) puzzle.Step();  // the tiles' first-frame calls are not part of the figure
    for (auto _ : state) puzzle.Step();
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
BENCHMARK(BM_PuzzleFrameWithIdleTiles)->Arg(0)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_RunFrameWithAddedPlatformTrapPairs(benchmark::State& state) {
    RunningFrames run;
    if (!run.Ready()) return state.SkipWithError(run.Error().c_str());
    const auto pairs = static_cast<int>(state.range(0));
    // Level 6 has both kinds; copies of its first platform and its spinner go in a grid far to the side.
    run.StepFrames(state, 6, [pairs](World& world) {
        SceneObject* platform = world.Find("Platform01");
        SceneObject* spinner = world.Find("Spinner03");
        if (!platform || !spinner) return false;
        for (int i = 0; i < pairs; ++i) {
            const Vec3 at{500.0f + static_cast<float>(i % 32) * 20, 0, static_cast<float>(i / 32) * 20};
            world.Spawn(*platform, at, platform->Rotation());
            world.Spawn(*spinner, at + Vec3{0, 2, 0}, spinner->Rotation());
        }
        return true;
    });
    state.counters["objects"] = static_cast<double>(run.GetWorld().ObjectCount());
}
BENCHMARK(BM_RunFrameWithAddedPlatformTrapPairs)->Arg(0)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
