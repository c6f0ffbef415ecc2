// PuzzleValidator - the checks behind `wordrun validate`: the catalogue's own reader and rules with a
// sink that keeps every problem, then each level proved playable with the bot.
#include "app/validate/PuzzleValidator.h"

#include <algorithm>
#include <atomic>
#include <thread>
#ifdef __linux__
#include <sched.h>
#endif

#include <nlohmann/json.hpp>

#include "app/bot/PuzzleBot.h"
#include "app/Session.h"
#include "app/bot/PuzzleLevel.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ContentError.h"
#include "platform/content/ProblemSink.h"
#include "platform/content/TemplateNode.h"
#include "platform/scene/SceneManager.h"
#include "word/CatalogueReader.h"
#include "word/CatalogueRules.h"
#include "word/ContentTiles.h"
#include "word/LevelCatalogue.h"
#include "word/LevelDifficulty.h"
#include "word/WordManager.h"

namespace {

// Content is checked in two passes over one session and its asset loader. The first reads the
// catalogue, gathers its problems and fills the counts and the curve. The second makes sure the
// build's start scene reaches the puzzle, then splits the levels among threads that write into one
// list with a slot per level. Reading that list in level order at the end keeps thread timing out
// of the report.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// The session is built from the two root members, not from the moved-from arguments; this works
// because both are declared before it.
PuzzleValidator::PuzzleValidator(std::filesystem::path contentRoot, std::filesystem::path generatedRoot)
    : contentRoot_(std::move(contentRoot)), generatedRoot_(std::move(generatedRoot)),
      puzzle_(std::make_unique<Session>(Session::Setup{.content = contentRoot_, .generated = generatedRoot_})), file_(std::string(kCatalogue) + ".json") {}

// Defined here because deleting the session through its unique_ptr needs the complete Session
// type.
PuzzleValidator::~PuzzleValidator() = default;

// Returns at most one problem. Entries that are not objects with a string name are passed over
// without a message.
std::vector<std::string> PuzzleValidator::LoadPictureList() {
    pictures_.clear();
    const std::filesystem::path list = contentRoot_ / "assets" / "pictures.json";
    try {
        nlohmann::json j = ParseJsonText(AssetLoader::ReadText(list), "assets/pictures.json");
        if (!j.is_array()) throw ContentError("assets/pictures.json", "", "", "expected a list of pictures");
        for (const nlohmann::json& entry : j)
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                pictures_.push_back(entry["name"].get<std::string>());
    } catch (const ContentError& e) {
        return {std::string(e.what()) + " (the word pictures are drawn from this list)"};
    }
    return {};
}

std::vector<std::string> PuzzleValidator::CheckContent() {
    levels_ = 0;
    words_ = 0;
    curve_.clear();
    // When the picture list cannot be read, its problem is kept and the catalogue is still
    // checked, against an empty list.
    std::vector<std::string> problems = LoadPictureList();
    const std::filesystem::path file = contentRoot_ / file_;
    if (!AssetLoader::IsFile(file)) {
        problems.push_back(file_ + ": no level catalogue (expected this file in " + contentRoot_.string() + ")");
        return problems;
    }
    nlohmann::json j;
    try {
        j = ParseJsonText(AssetLoader::ReadText(file), file_);
    } catch (const ContentError& e) {
        problems.push_back(e.what());
        return problems;
    }
    ProblemList found;
    CatalogueReport report(found, file_);
    const std::vector<LevelWords> levels = ReadCatalogue(j, report, &puzzle_->Assets());
    const ContentTiles tiles(puzzle_->Assets());
    CheckCatalogueRules({.levels = levels, .tiles = &tiles, .pictures = &pictures_, .validating = true}, report);
    levels_ = static_cast<int>(levels.size());
    for (const LevelWords& level : levels) ForEachWord(level, [this](const Word&, const std::string&) { ++words_; });
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDifficulty d = LevelDifficulty::Of(levels[i]);
        // A level without correct words still gets its line, with an empty answer. The bar drops
        // fractions: a score of 3.7 gives three marks, and one below zero gives none.
        const std::string answer = levels[i].correctWords.empty() ? std::string() : levels[i].correctWords.front().text();
        // A bar of one mark per difficulty point shows the curve's shape at a glance.
        curve_.push_back(CatalogueReport::LevelLabel(i) + ": " + answer + ": " + d.Describe() + " " +
                         std::string(static_cast<std::size_t>(std::max(0.0f, d.score)), '#'));
    }
    for (std::string& line : found.Lines()) problems.push_back(std::move(line));
    return problems;
}

std::string PuzzleValidator::CheckStartScene(Session& session, const std::string& build) {
    // The game starts at scene 0, which must load and hand over to the puzzle scene, as a player sees it.
    const std::string where = "builds/" + build + ".json: the start scene (build index 0)";
    if (!session.UseBuild(build)) return session.Error();
    if (!session.LoadScene(0)) return where + " did not load: " + session.Error();
    SceneManager& scenes = session.GetWorld().Scenes();
    // Ends at the puzzle scene, at a failed load or after kStartFrames steps. The tests below look
    // for the failed load first, so it is not reported as running out of frames.
    for (int frame = 0; frame < kStartFrames && scenes.ActiveIndex() != kPuzzleScene && scenes.FailedLoads() == 0; ++frame)
        session.Step();
    if (scenes.FailedLoads() > 0) {
        const auto& log = session.GetWorld().Log().Lines();
        return where + " went on to a scene that did not load" + (log.empty() ? std::string() : ": " + log.back());
    }
    if (scenes.ActiveIndex() != kPuzzleScene)
        return where + " did not go on to the puzzle scene (build index " + std::to_string(kPuzzleScene) + ") within " +
               std::to_string(kStartFrames) + " frames";
    return {};
}

// The level fills the upper 32 bits, bit 31 marks the incorrect list and the word index takes the
// rest, so words get different seeds while the indices fit. Level 2, incorrect list, word 3 gives
// 0x280000003.
std::uint64_t PuzzleValidator::WordSeed(std::size_t level, int expected, std::size_t word) {
    return (static_cast<std::uint64_t>(level) << 32) | (static_cast<std::uint64_t>(expected == 1 ? 0 : 1) << 31) |
           (static_cast<std::uint64_t>(word) & 0x7FFFFFFFu);
}

// A problem with one word is noted and the next word is tried; only a failed load sets stop and
// leaves early.
PuzzleValidator::LevelOutcome PuzzleValidator::PlayLevel(Session& session, PuzzleBot& bot, const LevelWords& level,
                                                         std::size_t index, const std::string& build) const {
    LevelOutcome outcome;
    const std::string where = CatalogueReport::LevelLabel(index);
    for (int expected : {1, 0}) {
        const auto& words = expected == 1 ? level.correctWords : level.incorrectWords;
        for (std::size_t w = 0; w < words.size(); ++w) {
            const std::string field = CatalogueReport::WordField(expected == 1 ? "correct" : "incorrect", w);
            auto fail = [&](const std::string& what) { outcome.problems.push_back(file_ + ": " + where + ": " + field + ": " + what); };
            // Each word gets the level afresh, as a player reaching it would, with tiles laid out by a
            // seed of its own: what a word meets does not hang on the words checked before it.
            session.GetWorld().GetRandom().Seed(WordSeed(index, expected, w));
            if (!LoadPuzzleLevel(session, static_cast<int>(index))) {
                outcome.stop = file_ + ": build \"" + build + "\": " + session.Error();
                return outcome;
            }
            if (!bot.WaitForLevel()) {
                fail("the level did not start: " + bot.Problem());
                continue;
            }
            // Tested before the bot plays, since a result from another entry would say nothing
            // about this word. Messages count entries from 1, the code from 0.
            if (bot.Manager()->PlayedLevel() != static_cast<int>(index)) {
                fail("the scene played catalogue entry " + std::to_string(bot.Manager()->PlayedLevel() + 1) + " instead");
                continue;
            }
            const std::string text = words[w].text();
            if (!bot.MakeWord(text, expected))
                fail(std::string("the bot could not ") + (expected == 1 ? "win" : "lose") + " with " + Quoted(text) + ": " +
                     bot.Problem());
        }
    }
    return outcome;
}

std::vector<std::string> PuzzleValidator::CheckPlayable(const std::string& build, int jobs) {
    std::shared_ptr<const LevelCatalogue> catalogue;
    try {
        catalogue = puzzle_->Assets().Load<LevelCatalogue>(kCatalogue);
    } catch (const ContentError& e) {
        return {e.what()};
    }
    if (std::string problem = CheckStartScene(*puzzle_, build); !problem.empty()) return {problem};

    // This reference points into the catalogue, which the shared pointer keeps alive until the
    // workers are done.
    const std::vector<LevelWords>& levels = catalogue->Levels();
    // Zero or negative jobs mean the default. Eight jobs for 3 levels give 3 workers, and an empty
    // catalogue still gives 1.
    const std::size_t workers = std::clamp<std::size_t>(jobs > 0 ? static_cast<std::size_t>(jobs) : DefaultJobs(), 1,
                                                        std::max<std::size_t>(1, levels.size()));
    // Sized before any thread starts. A slot is written by one worker only, so the list needs no
    // lock.
    std::vector<LevelOutcome> outcomes(levels.size());
    // The first level whose scene did not load: the check ends there, so later levels need no playing.
    std::atomic<std::size_t> firstStop{levels.size()};
    // Worker k plays levels k, k + workers, ...: the hard levels at the end are shared out too.
    auto play = [&](Session& session, std::size_t first) {
        // The bot's world and step function both refer to this session, which must outlive the
        // bot.
        PuzzleBot bot(session.GetWorld(), [&session] { session.Step(); }, 1);
        // With 3 workers and 8 levels, worker 1 plays 1, 4 and 7. The stop is read again before
        // each level; levels below it are still played, because an earlier one may stop too.
        for (std::size_t i = first; i < levels.size() && i < firstStop.load(); i += workers) {
            outcomes[i] = PlayLevel(session, bot, levels[i], i, build);
            if (outcomes[i].stop.empty()) continue;
            // Lowers firstStop to i unless it is already as low. A failed exchange loads the
            // current value into seen, so if levels 7 and 4 stop together, 4 remains whichever
            // comes first.
            for (std::size_t seen = firstStop.load(); i < seen && !firstStop.compare_exchange_weak(seen, i);) {}
            return;
        }
    };
    // Slot 0 stays empty, as the calling thread's start scene was checked above.
    std::vector<std::string> startProblems(workers);
    {
        // The threads are joined when this block ends, so the lists are read only after the last
        // write.
        std::vector<std::jthread> threads;
        // Counting starts at 1 because the calling thread is worker 0, on puzzle_; a single worker
        // starts no thread.
        for (std::size_t k = 1; k < workers; ++k)
            threads.emplace_back([&, k] {
                // Each worker plays on a session of its own, started as the game starts.
                Session session(Session::Setup{.content = contentRoot_, .generated = generatedRoot_});
                if (!session.Ready()) startProblems[k] = session.Error();
                else startProblems[k] = CheckStartScene(session, build);
                // A stop at 0 keeps the workers from beginning another level, and no later
                // exchange can raise it.
                if (startProblems[k].empty()) play(session, k);
                else firstStop = 0;
            });
        play(*puzzle_, 0);
    }
    // Looked at before the outcomes, which are incomplete when a worker did not start.
    for (const std::string& problem : startProblems)
        if (!problem.empty()) return {problem};

    std::vector<std::string> problems;
    for (LevelOutcome& outcome : outcomes) {
        // The first stop in level order is returned alone, dropping word problems gathered from
        // earlier levels.
        if (!outcome.stop.empty()) return {outcome.stop};
        for (std::string& p : outcome.problems) problems.push_back(std::move(p));
    }
    return problems;
}

int PuzzleValidator::DefaultJobs() {
    unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
    // The cores this process may run on (taskset, a container's CPU set), not all the machine has.
    cpu_set_t allowed;
    // If the call fails, the hardware count stays in use.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    // The hardware count may be 0 when unknown, which becomes 1 here; 16 cores give 8.
    return static_cast<int>(std::clamp(cores, 1u, static_cast<unsigned>(kMaxDefaultJobs)));
}
