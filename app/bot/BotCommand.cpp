// BotCommand - runs the puzzle bot headless and reports each level on its own line.
#include "app/bot/BotCommand.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Session.h"
#include "app/bot/HomeScreenPlayer.h"
#include "app/bot/PuzzleBot.h"
#include "app/bot/RunBotCommand.h"
#include "platform/core/World.h"
#include "word/WordManager.h"

namespace {

constexpr const char* kHomeBuild = "home";  // the build of the home screen

// A save file of its own for one run, removed (with SQLite's side files) when the run ends.
class TemporarySave {
public:
    TemporarySave()
        : path_(std::filesystem::temp_directory_path() /
                ("wordrun-bot-" + std::to_string(static_cast<long long>(::getpid())) + ".db")) {
        Remove();
    }
    ~TemporarySave() { Remove(); }
    TemporarySave(const TemporarySave&) = delete;
    TemporarySave& operator=(const TemporarySave&) = delete;
    std::string Path() const { return path_.string(); }

private:
    void Remove() const {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path_.string() + suffix, ec);
    }
    std::filesystem::path path_;
};

std::string Describe(const PuzzleBot::LevelReport& r) {
    if (r.number == 0) return "no level started: FAILED: " + r.problem;
    std::string line = "level " + std::to_string(r.number);
    if (r.index != r.number - 1) line += " (catalogue entry " + std::to_string(r.index + 1) + ")";
    line += ": \"" + r.hint + "\": ";
    if (!r.lostWith.empty()) line += r.lostWith + " lost, then ";
    if (r.passed) return line + r.word + " won in " + std::to_string(r.frames) + " frames";
    return line + (r.word.empty() ? "" : r.word + " ") + "FAILED after " + std::to_string(r.frames) + " frames: " + r.problem;
}

}  // namespace

int RunBotCommand(const Options& options) {
    Options o = options;
    std::optional<TemporarySave> temporary;
    if (!o.save) {
        temporary.emplace();
        o.save = temporary->Path();
    }
    // From the home screen, the session starts there and the mode is opened by its button.
    Options start = o;
    if (o.fromHome) start.build = kHomeBuild;
    Session session(start);
    if (!session.Ready()) {
        std::fprintf(stderr, "wordrun: %s\n", session.Error().c_str());
        return 1;
    }
    World& world = session.GetWorld();
    if (o.fromHome) {
        HomeScreenPlayer player(world, [&session] { session.Step(); });
        if (!player.OpenMode(o.build)) {
            std::printf("no level started: FAILED: %s\n0 passed, 1 failed\n", player.Problem().c_str());
            return 1;
        }
    }
    if (o.build == "run") return RunRunBotLevels(session, o);
    PuzzleBot bot(world, [&session] { session.Step(); }, o.seed);
    bot.SetHurry(o.hurry);

    int passed = 0, failed = 0;
    int total = o.botAllLevels ? -1 : o.botLevels;
    for (int played = 0; total < 0 || played < total; ++played) {
        PuzzleBot::LevelReport report = bot.PlayLevel(o.lose);
        if (total < 0 && report.catalogueSize > 0) total = report.catalogueSize;
        std::printf("%s\n", Describe(report).c_str());
        std::fflush(stdout);
        world.GetTrace().Emit("bot_level", {{"level", report.number}, {"index", report.index}, {"hint", report.hint},
                                            {"lost_with", report.lostWith}, {"word", report.word},
                                            {"passed", report.passed}, {"problem", report.problem},
                                            {"frames", report.frames}, {"panel_seconds", report.panelSeconds},
                                            {"hurry_seconds", report.hurrySeconds}});
        if (report.passed) {
            ++passed;
            continue;
        }
        ++failed;
        // A level that went wrong is skipped as its next-level button would, so one fault does not hide
        // the levels after it; without a live puzzle there is nothing left to play.
        WordManager* wm = bot.Manager();
        if (!wm || !wm->IsAlive() || report.number == 0) {
            if (total > played + 1) failed += total - played - 1;
            break;
        }
        wm->NextLevel();
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && RunWentWell(session) ? 0 : 1;
}
