// Run benchmarks: a whole run level finished headless by the bot (touch to start, steering along the
// racing line, climbs, jumps, the finish and the win panel's button), in frames of simulated play per
// second; and one frame of a run level with the runner moving, every probe of the runner cast.
#include <benchmark/benchmark.h>

#include <string>

#include "RunningFrames.h"
#include "app/Session.h"
#include "app/bot/RunBot.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "run/LevelManager.h"

namespace {

void BM_RunLevelFinishedByBot(benchmark::State& state) {
    Session run(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR});
    if (!run.UseBuild("run")) return state.SkipWithError(run.Error().c_str());
    World& world = run.GetWorld();
    // The start scene's level controller loads the saved level and stays across loads; each win's
    // next-level button loads the one after, as in play (past the last level, levels come at random).
    const int level = static_cast<int>(state.range(0));
    world.Store().SetInt(LevelManager::SAVED_LEVEL, level);
    if (!world.Scenes().LoadNow(0)) return state.SkipWithError("the start scene did not load");
    RunBot bot(world, [&] { run.Step(); });
    std::int64_t frames = 0;
    for (auto _ : state) {
        const RunBot::LevelReport report = bot.PlayLevel(RunBot::Ending::Win);
        if (!report.passed) return state.SkipWithError(("level " + std::to_string(report.number) + ": " + report.problem).c_str());
        frames += report.frames;
    }
    state.counters["frames_per_level"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    state.counters["simulated_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
// Levels in a row from the first, and from level 15 (longer ones with bridges and traps).
BENCHMARK(BM_RunLevelFinishedByBot)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_RunFrameWithRunnerMoving(benchmark::State& state) {
    RunningFrames run;
    if (!run.Ready()) return state.SkipWithError(run.Error().c_str());
    // Level 15 starts on a long platform.
    run.StepFrames(state, 15);
}
BENCHMARK(BM_RunFrameWithRunnerMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
