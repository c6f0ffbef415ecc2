// The puzzle in the window player under a virtual X display: real X mouse events (xdotool) drag through
// the tiles of the first level's correct word, the word resolves and the win panel shows, and a click on
// its button starts the next level. A headless world with the same seed says where the tiles stand.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "app/Session.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "word/Letter.h"
#include "word/WordManager.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrameSeconds = 1.0f / 60;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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

    // Window coordinates (origin upper left) of each tile that spells `word`, in order.
    std::vector<std::pair<int, int>> TilesOf(const std::string& word) {
        std::vector<std::pair<int, int>> points;
        std::vector<const Letter*> used;
        Camera* camera = Camera::Main(session_.GetWorld());
        for (char c : word) {
            for (const Ref<Letter>& tile : *WordManager::Instance.In(session_.GetWorld())->LevelLetters()) {
                const std::string& name = tile->Object().Name();
                const char letter = name.size() > 12 ? name[12] : 0;
                if (letter != c - 'a' + 'A' || std::find(used.begin(), used.end(), tile.Get()) != used.end()) continue;
                used.push_back(tile.Get());
                const Vec3 s = camera->WorldToScreenPoint(tile->Object().Position());
                points.emplace_back(static_cast<int>(s.x), kHeight - static_cast<int>(s.y));
                break;
            }
        }
        return points;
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

    // The pointer jumps from tile to tile: X reports one motion per jump, so no tile between two of the
    // word's tiles is touched on the way. Each jump waits until the game has linked the tile before it,
    // so that no two reach the game in one frame, however slow the machine.
    const auto linked = [&](std::size_t chain) {
        return WaitForEvent(
            trace, [chain](const nlohmann::json& j) { return j["event"] == "puzzle_link" && j["chain"] == chain; }, 30);
    };
    XDoTool({"mousemove", "--window", window, std::to_string(tiles[0].first), std::to_string(tiles[0].second),
             "mousedown", "1"});
    ASSERT_TRUE(linked(1)) << "the press on the first tile starts the chain\n" << ReadFile(folder / "err.txt");
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        XDoTool({"mousemove", "--window", window, std::to_string(tiles[i].first), std::to_string(tiles[i].second)});
        ASSERT_TRUE(linked(i + 1)) << "tile " << i + 1 << " of " << word << " joins the chain";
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
