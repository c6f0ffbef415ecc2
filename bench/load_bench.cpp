// Scene load benchmarks: the puzzle scene loaded again for its first level, and a run level scene
// loaded again, each in place of the one before (the old objects destroyed, the new ones made, their
// settings applied and their first calls made), as both bots pay at every level. The scene files are
// read once; what is timed is what each load repeats. And the first load's own part: a long run level's
// file read into its object descriptions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Session.h"
#include "app/bot/PuzzleLevel.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/PlainNodes.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "run/LevelManager.h"

namespace {

void BM_PuzzleSceneLoad(benchmark::State& state) {
    Session puzzle(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR});
    if (!puzzle.UseBuild("puzzle")) return state.SkipWithError(puzzle.Error().c_str());
    if (!LoadPuzzleLevel(puzzle, 0)) return state.SkipWithError(puzzle.Error().c_str());
    for (auto _ : state) {
        if (!LoadPuzzleLevel(puzzle, 0)) return state.SkipWithError(puzzle.Error().c_str());
        // The level's first frame: its objects' start calls and the level set-up it begins.
        puzzle.Step();
    }
    state.counters["objects"] = static_cast<double>(puzzle.GetWorld().ObjectCount());
}
BENCHMARK(BM_PuzzleSceneLoad)->Unit(benchmark::kMicrosecond);

void BM_RunLevelSceneLoad(benchmark::State& state) {
    Session run(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR});
    if (!run.UseBuild("run")) return state.SkipWithError(run.Error().c_str());
    World& world = run.GetWorld();
    const int level = static_cast<int>(state.range(0));
    world.Store().SetInt(LevelManager::SAVED_LEVEL, level);
    // The start scene's level controller stays across loads, as in play.
    if (!world.Scenes().LoadNow(0)) return state.SkipWithError("the start scene did not load");
    run.Step();
    for (auto _ : state) {
        if (!run.LoadScene(level)) return state.SkipWithError(run.Error().c_str());
        run.Step();
    }
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}
// A short level and a long one with bridges and traps.
BENCHMARK(BM_RunLevelSceneLoad)->Arg(1)->Arg(15)->Unit(benchmark::kMicrosecond);

void BM_RunLevelFileParse(benchmark::State& state) {
    const std::string file = "scenes/run/level15.json";
    const std::string text = AssetLoader::ReadText(std::string(WORDRUN_CONTENT_DIR) + "/" + file);
    std::size_t nodes = 0;
    for (auto _ : state) {
        // As a scene load reads it: plain text straight into descriptions.
        std::vector<TemplateNode> roots;
        if (!ReadPlainScene(text, roots)) return state.SkipWithError("the level's text is not plain JSON");
        nodes = roots.size();
        benchmark::DoNotOptimize(roots.data());
    }
    state.counters["roots"] = static_cast<double>(nodes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RunLevelFileParse)->Unit(benchmark::kMicrosecond);

}  // namespace
