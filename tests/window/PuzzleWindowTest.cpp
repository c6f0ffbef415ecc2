// The puzzle in the window player under a virtual X display: real X mouse events (xdotool) drag through
// the tiles of the first level's correct word after a press on the hint button, untying one tile on
// the way; the word resolves and the win panel shows, and a click on
// its button starts the next level. A headless world with the same seed says where the tiles stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "TraceWait.h"
#include "support/ScratchFolder.h"
#include "XvfbServer.h"
#include "app/Options.h"
#include "WindowTestBasics.h"
#include "app/Session.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "word/Letter.h"
#include "word/WordManager.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;

// The puzzle build stepped headless at the window's size: same seed and a fresh save give the same level
// and the same tiles as the window.
class PuzzleMirror {
public:
    explicit PuzzleMirror(const std::filesystem::path& save) : session_(MakeOptions(save)) {}

    bool LayOutFirstLevel(std::string& why) {
        if (!session_.Ready()) {
            why = session_.Error();
            return false;
        }
        World& world = session_.GetWorld();
        for (int frame = 0; frame < 60 * 20; ++frame) {
            world.Service<Screen>().SetSize(kWidth, kHeight);
            world.Step(kFrameSeconds);
            WordManager* wm = WordManager::Instance.In(world).Get();
            if (wm && wm->LevelLetters()) return true;
        }
        why = "the mirror's tiles were not laid out";
        return false;
    }

    // World positions of the tiles that spell `word`, in order.
    std::vector<Vec3> TilesOf(const std::string& word) {
        std::vector<Vec3> points;
        std::vector<const Letter*> used;
        for (char c : word) {
            for (const Ref<Letter>& tile : *WordManager::Instance.In(session_.GetWorld())->LevelLetters()) {
                const std::string& name = tile->Object().Name();
                const char letter = name.size() > 12 ? name[12] : 0;
                if (letter != c - 'a' + 'A' || std::find(used.begin(), used.end(), tile.Get()) != used.end()) continue;
                used.push_back(tile.Get());
                points.push_back(tile->Object().Position());
                break;
            }
        }
        return points;
    }

    // Window coordinates (origin upper left) of a world point.
    std::pair<int, int> ToWindow(Vec3 world) {
        const Vec3 s = Camera::Main(session_.GetWorld())->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), kHeight - static_cast<int>(s.y)};
    }

    // A finger's way from tile `a` to tile `b` that a player would take on a crowded board: out to a
    // corner of a's cell, along the gaps between columns and rows, and in from a corner of b's cell,
    // so it never comes near another tile's centre. Window points a few pixels apart, ending on b.
    std::vector<std::pair<int, int>> RouteBetween(Vec3 a, Vec3 b) {
        const WordManager& wm = Manager();
        const float hx = wm.xSpacing / 2, hy = wm.ySpacing / 2;
        const float sx = b.x >= a.x ? 1.0f : -1.0f, sy = b.y >= a.y ? 1.0f : -1.0f;
        const Vec3 outOfA = a + Vec3{sx * hx, sy * hy, 0};
        const Vec3 intoB = b - Vec3{sx * hx, sy * hy, 0};
        const Vec3 turn{outOfA.x, intoB.y, a.z};
        std::vector<std::pair<int, int>> route;
        Vec3 from = a;
        for (const Vec3 to : {outOfA, turn, intoB, b}) {
            const auto p = ToWindow(from), q = ToWindow(to);
            from = to;
            // A leg of no length (the turn on a corner already) adds no point: the pointer would not
            // move, so X reports no motion and the wait for the game to see one would only time out.
            if (p == q) continue;
            const int steps = std::max(1, static_cast<int>(std::hypot(q.first - p.first, q.second - p.second) / 12));
            for (int i = 1; i <= steps; ++i)
                route.emplace_back(p.first + (q.first - p.first) * i / steps, p.second + (q.second - p.second) * i / steps);
        }
        return route;
    }

    std::pair<int, int> CentreOf(const std::string& path) {
        SceneObject* object = session_.GetWorld().Find("Canvas");
        object = object ? object->FindChild(path) : nullptr;
        if (!object) return {-1, -1};
        const PixelRect rect = UiRect::RectOf(*object);
        return {static_cast<int>(rect.Center().x), kHeight - static_cast<int>(rect.Center().y)};
    }

    WordManager& Manager() { return *WordManager::Instance.In(session_.GetWorld()).Get(); }

private:
    static Options MakeOptions(const std::filesystem::path& save) {
        Options o;
        o.command = "run";
        o.build = "puzzle";
        o.save = save.string();
        o.quiet = true;
        return o;
    }
    Session session_;
};

class PuzzleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!xvfb.Start(1280, 2048, why)) GTEST_SKIP() << "Xvfb cannot start here (" << why << "); the window tests need it";
    }

    std::string XDoTool(std::vector<std::string> args) {
        ChildProcess::Launch launch;
        launch.args = {"xdotool"};
        launch.args.insert(launch.args.end(), args.begin(), args.end());
        launch.env = xvfb.Environment();
        std::string out;
        EXPECT_EQ(RunProgram(launch, 30, &out), 0) << "xdotool " << args.front();
        return out;
    }

    ScratchFolder folder;
    std::filesystem::path trace = folder / "trace.jsonl";
    XvfbServer xvfb;
};

TEST_F(PuzzleWindow, DraggingTheCorrectWordWithTheMouseWinsAndNextStartsLevelTwo) {
    PuzzleMirror mirror(folder / "mirror.db");
    std::string why;
    ASSERT_TRUE(mirror.LayOutFirstLevel(why)) << why;
    const std::string word = mirror.Manager().CurrentLevel()->correctWords.front().text();
    const auto tiles = mirror.TilesOf(word);
    ASSERT_EQ(tiles.size(), word.size());

    ChildProcess::Launch launch;
    launch.args = {WORDRUN_BINARY, "play", "--build", "puzzle", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                 "--fps", "60", "--seed", "1", "--save", (folder / "save.db").string(), "--trace", trace.string()};
    launch.env = xvfb.Environment();
    const char* asan = std::getenv("ASAN_OPTIONS");
    launch.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    launch.stderrFile = folder / "err.txt";
    ChildProcess player;
    std::string error;
    ASSERT_TRUE(player.Start(launch, error)) << error;
    ASSERT_TRUE(WaitForEvent(trace, [](const nlohmann::json& j) { return j["event"] == "puzzle_tiles_ready"; }, 60))
        << ReadFile(folder / "err.txt");

    std::istringstream ids(XDoTool({"search", "--sync", "--name", "^wordrun - puzzle$"}));
    std::string window;
    ids >> window;
    ASSERT_FALSE(window.empty()) << "the player's window is on the display";

    // The pointer goes from tile to tile along the gaps of the grid, one X motion per frame of the game
    // (each waits for the game's trace to show the finger there), so that the path the game sees is the
    // path taken. On the way it unties a tile by dragging back onto the one before it.
    const auto linked = [&](std::size_t chain) {
        return WaitForEvent(
            trace, [chain](const nlohmann::json& j) { return j["event"] == "puzzle_link" && j["chain"] == chain; }, 30);
    };
    std::int64_t lastMove = 0;  // the frame of the last motion the game saw
    const auto moveAlong = [&](const std::vector<std::pair<int, int>>& route) {
        for (const auto& [x, y] : route) {
            XDoTool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
            const int gameY = kHeight - y;
            const auto seen = WaitForEvent(trace, [&](const nlohmann::json& j) {
                return j["event"] == "touch_move" && j["frame"].get<std::int64_t>() > lastMove &&
                       std::abs(j["x"].get<double>() - x) < 1.5 && std::abs(j["y"].get<double>() - gameY) < 1.5;
            }, 10);
            if (seen) lastMove = (*seen)["frame"].get<std::int64_t>();
        }
    };
    // The hint button, before any tile is touched, shows the first letter of the word.
    const auto hint = mirror.CentreOf("HintButton");
    XDoTool({"mousemove", "--window", window, std::to_string(hint.first), std::to_string(hint.second), "click", "1"});
    const auto hinted = WaitForEvent(trace, [](const nlohmann::json& j) { return j["event"] == "puzzle_hint"; }, 30);
    ASSERT_TRUE(hinted) << "the hint button gives a hint\n" << ReadFile(folder / "err.txt");
    EXPECT_EQ((*hinted)["revealed"], 1);
    EXPECT_EQ((*hinted)["letters"].get<std::string>().front(), word.front() - 'a' + 'A') << hinted->dump();

    const auto start = mirror.ToWindow(tiles[0]);
    XDoTool({"mousemove", "--window", window, std::to_string(start.first), std::to_string(start.second), "mousedown", "1"});
    ASSERT_TRUE(linked(1)) << "the press on the first tile starts the chain\n" << ReadFile(folder / "err.txt");
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        moveAlong(mirror.RouteBetween(tiles[i - 1], tiles[i]));
        ASSERT_TRUE(linked(i + 1)) << "tile " << i + 1 << " of " << word << " joins the chain";
        if (i != 1) continue;
        moveAlong(mirror.RouteBetween(tiles[1], tiles[0]));
        const auto unlinked = WaitForEvent(
            trace, [](const nlohmann::json& j) { return j["event"] == "puzzle_unlink" && j["chain"] == 1; }, 30);
        ASSERT_TRUE(unlinked) << "dragging back onto the first tile unties the second";
        const std::int64_t unlinkFrame = (*unlinked)["frame"].get<std::int64_t>();
        moveAlong(mirror.RouteBetween(tiles[0], tiles[1]));
        ASSERT_TRUE(WaitForEvent(trace, [&](const nlohmann::json& j) {
            return j["event"] == "puzzle_link" && j["chain"] == 2 && j["frame"].get<std::int64_t>() > unlinkFrame;
        }, 30)) << "the second tile joins again";
    }
    XDoTool({"mouseup", "1"});

    auto guess = WaitForEvent(trace, [](const nlohmann::json& j) { return j["event"] == "puzzle_guess"; }, 30);
    ASSERT_TRUE(guess) << ReadFile(folder / "err.txt");
    EXPECT_EQ((*guess)["status"], 1) << guess->dump();
    EXPECT_TRUE(WaitForEvent(
        trace, [](const nlohmann::json& j) { return j["event"] == "panel_shown" && j["name"] == "WinPanel"; }, 60))
        << "the resolution ends with the win panel";

    const auto next = mirror.CentreOf("WinPanel/NextButton");
    XDoTool({"mousemove", "--window", window, std::to_string(next.first), std::to_string(next.second), "click", "1"});
    EXPECT_TRUE(WaitForEvent(
        trace, [](const nlohmann::json& j) { return j["event"] == "puzzle_level" && j["actual"] == 2; }, 30))
        << "the next-level button reloads the puzzle with level 2";
    player.Stop();
}

}  // namespace
