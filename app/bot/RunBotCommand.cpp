// RunBotCommand - runs the run bot headless and reports each level on its own line.
#include "app/bot/RunBotCommand.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Session.h"
#include "app/bot/RunBot.h"
#include "platform/core/World.h"
#include "run/LevelManager.h"

namespace {

// Plays run levels in sequence with one RunBot, which remembers the last runner and waits for a
// newer one, so a level has to request its successor before the next PlayLevel. The loop picks an
// ending, plays the level, prints the report through Describe and emits the same values to the
// trace. The tallies then decide the exit code, 0 or 1.
std::string Describe(const RunBot::LevelReport& r, bool noSteer) {
    std::string line = "level " + std::to_string(r.number) + ": ";
    // A failed unsteered level falls through to the general wording below, which carries the
    // problem text.
    if (noSteer && r.passed) {
        line += r.endedBy == "finish" ? "FINISHED without steering" : "lost without steering, on a " + r.endedBy;
        return line + " in " + std::to_string(r.frames) + " frames";
    }
    if (!r.lostBy.empty()) line += "lost on the " + r.lostBy + ", restarted, then ";
    line += r.passed ? "won" : "FAILED";
    line += " in " + std::to_string(r.frames) + " frames, " + std::to_string(r.climbs) + " climbs, " +
            std::to_string(r.jumps) + " jumps, " + std::to_string(r.drags) + " drags";
    if (!r.passed) line += ": " + r.problem;
    return line;
}

}  // namespace

int RunRunBotLevels(Session& session, const Options& options) {
    World& world = session.GetWorld();
    RunBot bot(world, [&session] { session.Step(); });
    int passed = 0, failed = 0, finishedUnsteered = 0;
    bool fellOff = false;  // with --lose: a level was lost off an edge already
    // -1 stands for a count not yet known: LastLevel needs a loaded controller, so the first level
    // is played before the total is settled.
    int total = options.botAllLevels ? -1 : options.botLevels;
    for (int played = 0; total < 0 || played < total; ++played) {
        RunBot::Ending first = RunBot::Ending::Win;
        // noSteer takes precedence over lose. With lose, the first level is lost on a trap, and
        // later ones try an edge until a report says "edge"; a level without a narrow bridge is
        // won instead and the next one tries.
        if (options.noSteer) first = RunBot::Ending::NoSteer;
        else if (options.lose && played == 0) first = RunBot::Ending::Trap;
        else if (options.lose && !fellOff) first = RunBot::Ending::Edge;
        RunBot::LevelReport report = bot.PlayLevel(first);
        if (report.lostBy == "edge") fellOff = true;
        // Without a controller LastLevel gives 0, and a total of 1 ends the loop after this level.
        if (total < 0) total = bot.LastLevel() > 0 ? bot.LastLevel() : 1;
        // Without steering only the first level may be finished: any later one needs no input at all.
        if (options.noSteer && report.passed && report.endedBy == "finish" && played > 0) ++finishedUnsteered;
        std::printf("%s\n", Describe(report, options.noSteer).c_str());
        std::fflush(stdout);
        world.GetTrace().Emit("bot_level", {{"level", report.number}, {"lost_by", report.lostBy},
                                            {"passed", report.passed}, {"problem", report.problem},
                                            {"frames", report.frames}, {"climbs", report.climbs},
                                            {"jumps", report.jumps}, {"drags", report.drags},
                                            {"ended_by", report.endedBy}});
        if (report.passed) {
            ++passed;
            continue;
        }
        ++failed;
        // A failed level is skipped as its next-level button would, so one fault does not hide the rest.
        if (report.number == 0) {
            // The number stays 0 when no runner came, so the levels left count as failed too: with
            // total 10 and played 3, 6 are added to the one counted above.
            if (total > played + 1) failed += total - played - 1;
            break;
        }
        if (LevelManager* lm = LevelManager::Instance.In(world).Get()) lm->NextLevel();
    }
    if (options.noSteer) {
        std::printf("%d finished without steering after the first level, %d failed\n", finishedUnsteered, failed);
        // An unsteered finish after the first level makes the exit code 1 even though its report
        // passed.
        return failed == 0 && finishedUnsteered == 0 && RunWentWell(session) ? 0 : 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && RunWentWell(session) ? 0 : 1;
}
