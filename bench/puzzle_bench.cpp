// Puzzle benchmarks: a whole level played headless by the bot (set-up, linking, the full resolution up
// to the win panel), in frames of simulated play per second; one frame of the puzzle scene while a
// finger holds a chain of six tiles (every tie's rope laid again, the finger's ray cast); and the
// catalogue rules over a long catalogue.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/PuzzleBot.h"
#include "app/Session.h"
#include "app/bot/PuzzleLevel.h"
#include "platform/content/ProblemSink.h"
#include "word/CatalogueReader.h"
#include "word/CatalogueRules.h"
#include "word/LevelWords.h"
#include "word/RopeLinker.h"

namespace {

// Loads the first catalogue entry whose first correct word has at least `letters` letters and waits
// for its tiles; its index, or -1.
int LoadLevelWithWordOf(Session& puzzle, PuzzleBot& bot, std::size_t letters) {
    for (int i = 0;; ++i) {
        if (!LoadPuzzleLevel(puzzle, i) || !bot.WaitForLevel()) return -1;
        if (bot.CurrentLevel()->correctWords.front().text().size() >= letters) return i;
    }
}

void BM_PuzzleLevelPlayedByBot(benchmark::State& state) {
    Session puzzle(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR});
    if (!puzzle.UseBuild("puzzle")) return state.SkipWithError(puzzle.Error().c_str());
    PuzzleBot bot(puzzle.GetWorld(), [&] { puzzle.Step(); }, 1);
    const int level = static_cast<int>(state.range(0));
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::int64_t before = bot.FramesStepped();
        if (!LoadPuzzleLevel(puzzle, level) || !bot.WaitForLevel()) return state.SkipWithError("the level did not start");
        const std::string word = bot.CurrentLevel()->correctWords.front().text();
        if (!bot.MakeWord(word, 1)) return state.SkipWithError(bot.Problem().c_str());
        frames += bot.FramesStepped() - before;
    }
    state.counters["frames_per_level"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    state.counters["simulated_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
// Level 1 (a three-letter word, six tiles) and level 46 (a ten-letter word, fourteen tiles).
BENCHMARK(BM_PuzzleLevelPlayedByBot)->Arg(0)->Arg(45)->Unit(benchmark::kMillisecond);

void BM_PuzzleFrameWithSixTileChain(benchmark::State& state) {
    Session puzzle(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR});
    if (!puzzle.UseBuild("puzzle")) return state.SkipWithError(puzzle.Error().c_str());
    PuzzleBot bot(puzzle.GetWorld(), [&] { puzzle.Step(); }, 1);
    if (LoadLevelWithWordOf(puzzle, bot, 6) < 0) return state.SkipWithError("no level with a six-letter word");
    // Hold a finger on the chain of the word's first six letters, dragged through the tiles' centres
    // the way the bot plays (around tiles in the way), wherever the layout puts them.
    if (!bot.LinkWord(bot.CurrentLevel()->correctWords.front().text().substr(0, 6))) return state.SkipWithError(bot.Problem().c_str());
    if (RopeLinker::Instance.In(puzzle.GetWorld())->Chain().size() != 6) return state.SkipWithError("the chain did not reach six tiles");
    for (auto _ : state) puzzle.Step();
    // The figure stands for a six-tile chain only if the chain stayed so while timed.
    const std::size_t held = RopeLinker::Instance.In(puzzle.GetWorld())->Chain().size();
    if (held != 6) return state.SkipWithError(("the chain grew to " + std::to_string(held) + " tiles while timed").c_str());
    state.counters["chain"] = static_cast<double>(held);
}
BENCHMARK(BM_PuzzleFrameWithSixTileChain)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The catalogue rules over a long catalogue of made-up levels (each its own answer): what `validate`
// checks before any level is played. The goal is linear time: 50,000 levels in well under a second.
void BM_CatalogueRulesOnALongCatalogue(benchmark::State& state) {
    nlohmann::json levels = nlohmann::json::array();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        std::string word = "q";
        for (std::int64_t n = i;; n /= 26) {
            word += static_cast<char>('a' + n % 26);
            if (n < 26) break;
        }
        levels.push_back({{"hint", "h"}, {"correct", {word}}});
    }
    ProblemList found;
    CatalogueReport report(found, "puzzle/levels.json");
    const std::vector<LevelWords> catalogue = ReadCatalogue({{"levels", levels}}, report, nullptr);
    for (auto _ : state) {
        ProblemList problems;
        CatalogueReport checked(problems, "puzzle/levels.json");
        CheckCatalogueRules({.levels = catalogue, .validating = true}, checked);
        benchmark::DoNotOptimize(problems.Lines().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CatalogueRulesOnALongCatalogue)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
