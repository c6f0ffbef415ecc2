// The recorded sound trace of headless play: a bot's puzzle level and a bot's run level, each cue heard
// in the frame of the moment it belongs to, the spoken word between the word's flight and its panel, the
// music looping from the start; with sound effects off no effect reaches the device, with music off only
// the music is gone.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "app/bot/PuzzleBot.h"
#include "app/bot/RunBot.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/store/KeyValueStore.h"
#include "run/Movement.h"
#include "run/PlatformJump.h"
#include "run/StairClimb.h"
#include "shell/GameSettings.h"
#include "word/Letter.h"
#include "word/RopeLinker.h"

namespace {

struct Heard {
    std::int64_t frame;
    std::string clip;
    auto operator<=>(const Heard&) const = default;
};

// One headless session of a build with the trace recorded, and the cues that its moments call for: from
// the trace's event lines, and from the events that the trace does not name (climbs, jumps, a word's
// object made).
class TracedPlay {
public:
    TracedPlay(const std::string& build, GameSettings settings, int runLevel = 1)
        : session_(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR}) {
        World& world = session_.GetWorld();
        world.GetTrace().SetRecording(true);
        settings.Write(world.SharedStore());
        settings.Apply(world);
        world.SharedStore().SetInt("run/LEVEL", runLevel);
        const auto heard = [this, &world](const char* clip) { moments_.push_back({world.GetTime().FrameCount(), clip}); };
        StairClimb::OnClimbStart.In(world).Subscribe(this, [heard] { heard("run_climb"); });
        PlatformJump::OnJumpStart.In(world).Subscribe(this, [heard, &world] {
            heard(Movement::IsAlive.In(world) ? "run_jump" : "run_fall");
        });
        PlatformJump::OnJumpEnd.In(world).Subscribe(this, [heard, &world] {
            if (Movement::IsAlive.In(world)) heard("run_land");
        });
        RopeLinker::OnWordMade.In(world).Subscribe(this, [heard] { heard("whoosh"); });
        EXPECT_TRUE(session_.UseBuild(build)) << session_.Error();
        EXPECT_TRUE(session_.LoadScene(0)) << session_.Error();
    }

    Session& GetSession() { return session_; }
    World& GetWorld() { return session_.GetWorld(); }
    std::function<void()> Stepper() {
        return [this] { session_.Step(); };
    }
    const RecordingAudioBackend& Device() { return *GetWorld().Service<Audio>().Recording(); }

    // The cues the trace's moments call for, with the run's events.
    std::multiset<Heard> Expected() {
        static const std::map<std::string, std::string> kByEvent = {
            {"puzzle_link", "link"}, {"puzzle_unlink", "pop"},       {"puzzle_rejected", "no_word"},
            {"button_clicked", "tap"}, {"run_started", "run_start"}, {"run_trap", "run_hit"},
            {"run_finish", "run_finish"},
        };
        std::multiset<Heard> out(moments_.begin(), moments_.end());
        const std::vector<nlohmann::json>& lines = GetWorld().GetTrace().Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const nlohmann::json& line = lines[i];
            const std::string event = line.value("event", "");
            const std::int64_t frame = line.value("frame", std::int64_t{0});
            if (auto it = kByEvent.find(event); it != kByEvent.end()) out.insert({frame, it->second});
            if (event == "puzzle_panel") out.insert({frame, line.value("panel", "") == "win" ? "success" : "failure"});
            // A chain let go on no word without the reject shake drops with a pop.
            if (event == "puzzle_guess" && line.value("status", 0) == -1 && !line.value("word", "").empty()) {
                const bool rejected = i + 1 < lines.size() && lines[i + 1].value("event", "") == "puzzle_rejected";
                if (!rejected) out.insert({frame, "pop"});
            }
        }
        return out;
    }
    // The cues the device was handed (the spoken words and the music apart).
    std::multiset<Heard> Played() {
        std::multiset<Heard> out;
        for (const PlayedSound& s : Device().Played())
            if (s.clip.rfind("words/", 0) != 0) out.insert({s.frame, s.clip});
        return out;
    }
    std::vector<nlohmann::json> Lines(const std::string& event) {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : GetWorld().GetTrace().Lines())
            if (line.value("event", "") == event) out.push_back(line);
        return out;
    }

private:
    std::vector<Heard> moments_;  // before the session, which raises events until it goes
    Session session_;
};

// Before the bot plays: a tap on one tile (linked, then dropped), and a drag from a tile onto its nearest
// neighbour and back (linked, untied), lifted on the first tile alone (dropped).
void FumbleWithTiles(TracedPlay& play) {
    World& world = play.GetWorld();
    std::vector<Letter*> tiles;
    for (int frame = 0; frame < 600 && tiles.size() < 2; ++frame) {
        play.GetSession().Step();
        tiles.clear();
        for (Component* c : world.AllComponents())
            if (auto* l = dynamic_cast<Letter*>(c); l && l->IsActiveAndEnabled()) tiles.push_back(l);
    }
    ASSERT_GE(tiles.size(), 2u);
    for (int frame = 0; frame < 120; ++frame) play.GetSession().Step();  // the grid settles
    const Vec3 a = tiles[0]->Object().Position();
    const Letter* nearest = tiles[1];
    for (const Letter* t : tiles)
        if (t != tiles[0] && Distance(t->Object().Position(), a) < Distance(nearest->Object().Position(), a)) nearest = t;
    const Vec3 b = nearest->Object().Position();

    ScriptedTouch finger(world, 5);
    ASSERT_TRUE(finger.PressAt(a));
    play.GetSession().Step();
    finger.Release();
    play.GetSession().Step();

    ASSERT_TRUE(finger.PressAt(a));
    play.GetSession().Step();
    ASSERT_TRUE(finger.DragToWorld(b, 20));
    ASSERT_TRUE(finger.DragToWorld(a, 20));
    finger.Release();
    for (int frame = 0; frame < 30; ++frame) play.GetSession().Step();
}

void ExpectEachCueAtItsMoment(TracedPlay& play, const std::vector<std::string>& mustHear, bool music = true) {
    const std::multiset<Heard> expected = play.Expected(), played = play.Played();
    std::vector<Heard> missing, extra;
    std::set_difference(expected.begin(), expected.end(), played.begin(), played.end(), std::back_inserter(missing));
    std::set_difference(played.begin(), played.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    for (const Heard& h : missing) ADD_FAILURE() << "no " << h.clip << " in frame " << h.frame;
    for (const Heard& h : extra) ADD_FAILURE() << h.clip << " in frame " << h.frame << " at no moment of its own";
    for (const std::string& clip : mustHear)
        EXPECT_TRUE(std::any_of(played.begin(), played.end(), [&](const Heard& h) { return h.clip == clip; }))
            << "the play never came to the moment of " << clip;
    if (!music) return;
    ASSERT_FALSE(play.Device().MusicStarts().empty());
    EXPECT_EQ(play.Device().MusicStarts().front().clip, "music/music_loop");
    EXPECT_EQ(play.Device().Music(), "music/music_loop") << "the music loops on through every scene load";
}

TEST(SoundTrace, APuzzleLevelSoundsEachCueAtItsMoment) {
    TracedPlay play("puzzle", GameSettings{});
    FumbleWithTiles(play);
    PuzzleBot bot(play.GetWorld(), play.Stepper(), 1);
    const PuzzleBot::LevelReport report = bot.PlayLevel(true);  // a wrong word, a restart, the right word
    ASSERT_TRUE(report.passed) << report.problem;
    ASSERT_FALSE(report.lostWith.empty());
    EXPECT_FALSE(play.Lines("puzzle_unlink").empty()) << "the drag back untied a tile";
    ExpectEachCueAtItsMoment(play, {"link", "pop", "whoosh", "success", "failure", "tap"});

    // Each listed word: the whoosh as its object is made, then the word itself, then its panel.
    const std::vector<nlohmann::json> guesses = play.Lines("puzzle_guess"), panels = play.Lines("puzzle_panel");
    std::vector<PlayedSound> sounds = play.Device().Played();
    int resolved = 0;
    for (const nlohmann::json& guess : guesses) {
        if (guess["status"].get<int>() < 0) continue;
        const std::int64_t from = guess["frame"].get<std::int64_t>();
        const auto panel = std::find_if(panels.begin(), panels.end(), [&](const nlohmann::json& p) { return p["frame"].get<std::int64_t>() > from; });
        ASSERT_NE(panel, panels.end());
        const std::int64_t to = (*panel)["frame"].get<std::int64_t>();
        std::vector<std::string> between;
        for (const PlayedSound& s : sounds)
            if (s.frame > from && s.frame <= to && s.clip != "tap") between.push_back(s.clip);
        const std::string word = "words/" + guess["word"].get<std::string>();
        std::string lower = word;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::vector<std::string> order = {"whoosh", lower, guess["status"].get<int>() == 1 ? "success" : "failure"};
        EXPECT_EQ(between, order) << guess.dump();
        ++resolved;
    }
    EXPECT_EQ(resolved, 2) << "the wrong word and the right one";
}

TEST(SoundTrace, ARunLevelSoundsEachCueAtItsMoment) {
    {
        TracedPlay play("run", GameSettings{});
        ::RunBot bot(play.GetWorld(), play.Stepper());
        const ::RunBot::LevelReport report = bot.PlayLevel(::RunBot::Ending::Trap);
        ASSERT_TRUE(report.passed) << report.problem;
        ExpectEachCueAtItsMoment(play, {"run_start", "run_hit", "run_finish", "tap"});
    }
    {
        TracedPlay play("run", GameSettings{}, 7);  // the first narrow bridge: steps, gaps and a fall
        ::RunBot bot(play.GetWorld(), play.Stepper());
        const ::RunBot::LevelReport report = bot.PlayLevel(::RunBot::Ending::Edge);
        ASSERT_TRUE(report.passed) << report.problem;
        ASSERT_EQ(report.number, 7);
        ExpectEachCueAtItsMoment(play, {"run_start", "run_climb", "run_jump", "run_land", "run_fall", "run_finish"});
    }
}

// With effects off every cue is still traced, marked muted, and none reaches the device, while the music
// plays on; with music off the cues are all there and the music never starts.
TEST(SoundTrace, EachSwitchSilencesItsOwnSoundsOnly) {
    for (const bool puzzle : {true, false}) {
        SCOPED_TRACE(puzzle ? "puzzle" : "run");
        const auto playOne = [&](TracedPlay& play) {
            if (puzzle) {
                PuzzleBot bot(play.GetWorld(), play.Stepper(), 1);
                EXPECT_TRUE(bot.PlayLevel(true).passed);
            } else {
                ::RunBot bot(play.GetWorld(), play.Stepper());
                EXPECT_TRUE(bot.PlayLevel(::RunBot::Ending::Trap).passed);
            }
        };
        {
            TracedPlay quiet(puzzle ? "puzzle" : "run", GameSettings{.effects = false});
            playOne(quiet);
            EXPECT_TRUE(quiet.Device().Played().empty());
            const std::vector<nlohmann::json> sounds = quiet.Lines("sound");
            EXPECT_GT(sounds.size(), 3u);
            for (const nlohmann::json& s : sounds) EXPECT_TRUE(s.value("muted", false)) << s.dump();
            EXPECT_EQ(quiet.Device().Music(), "music/music_loop") << "effects off leaves the music";
        }
        {
            TracedPlay noMusic(puzzle ? "puzzle" : "run", GameSettings{.music = false});
            playOne(noMusic);
            EXPECT_TRUE(noMusic.Device().MusicStarts().empty());
            EXPECT_TRUE(noMusic.Lines("music").empty());
            ExpectEachCueAtItsMoment(noMusic, {}, false);
        }
    }
}

}  // namespace
