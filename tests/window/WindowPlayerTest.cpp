// The window player end to end under a virtual X display with Mesa's software renderer: a screenshot
// of the demo is checked where the camera's projection and the interface layout put things, and real X
// mouse, key and focus events (xdotool) drive the button, the tile, pausing and quitting through the
// window's callbacks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "DemoMirror.h"
#include "PngImage.h"
#include "TraceWait.h"
#include "WindowTestBasics.h"
#include "XvfbServer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/view/Camera.h"
#include "support/ScratchFolder.h"

namespace {

const Rgb8 kBackground = {0x1E, 0x3A, 0x5F};  // the showcase camera's background

// The frame of the first log line that starts with `prefix`, -1 for none.
std::int64_t LogFrame(const std::filesystem::path& trace, const std::string& prefix) {
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j["event"] == "log" && j["line"].get<std::string>().rfind(prefix, 0) == 0)
            return j["frame"].get<std::int64_t>();
    }
    return -1;
}

std::vector<std::string> HapticKinds(const std::filesystem::path& trace) {
    std::vector<std::string> kinds;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j["event"] == "haptic") kinds.push_back(j["kind"].get<std::string>());
    }
    return kinds;
}

class WindowPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!xvfb.Start(1280, 2048, why)) GTEST_SKIP() << "Xvfb cannot start here (" << why << "); the window tests need it";
    }

    ChildProcess::Launch Player(std::vector<std::string> args) {
        ChildProcess::Launch launch;
        launch.args = {WORDRUN_BINARY, "play", "--build", "demo", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                     "--save", (folder / "save.db").string(), "--trace", trace.string()};
        launch.args.insert(launch.args.end(), args.begin(), args.end());
        launch.env = xvfb.Environment();
        // Under the sanitizers: Mesa's GL driver is unloaded at exit and leaves a few allocations that
        // LeakSanitizer can only blame on an unknown module, so leak checks are off for the player alone
        // (the headless tests check the game's own code for leaks); memory errors still stop it.
        const char* asan = std::getenv("ASAN_OPTIONS");
        launch.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
        launch.stdoutFile = folder / "out.txt";
        launch.stderrFile = folder / "err.txt";
        return launch;
    }

    // Runs xdotool on the virtual display; its standard output.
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

TEST_F(WindowPlayer, ScreenshotShowsTheShapesTheTitleAndTheFillBarWhereTheSceneSaysTheyAre) {
    const std::filesystem::path shot = folder / "shot.png";
    ASSERT_EQ(RunProgram(Player({"--fps", "60", "--screenshot", shot.string(), "--after", "4"}), 180), 0)
        << ReadFile(folder / "err.txt");
    auto taken = WaitForLog(trace, "WINDOW: screenshot of frame ", 0);
    ASSERT_TRUE(taken) << ReadFile(folder / "err.txt");
    const int frames = std::stoi(taken->substr(std::string("WINDOW: screenshot of frame ").size()));
    EXPECT_EQ(frames, 240) << "4 s of game time at a fixed 1/60 s per frame";
    // Sound: a device, or (on a machine without one) the recording backend, said in one line either way.
    const auto lines = LogLines(trace);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("AUDIO: ", 0) == 0; }), 1);

    PngImage image;
    std::string why;
    ASSERT_TRUE(image.Load(shot, why)) << why;
    ASSERT_EQ(image.Width(), kWidth);
    ASSERT_EQ(image.Height(), kHeight);

    // The same frames headless say where everything is in that frame.
    DemoMirror mirror(folder / "mirror.db", kWidth, kHeight);
    for (int i = 0; i < frames; ++i) mirror.Step(kFps);
    ASSERT_EQ(mirror.GetWorld().Scenes().ActiveIndex(), 1) << "the showcase is up after 4 s";
    const Camera* camera = Camera::Main(mirror.GetWorld());
    ASSERT_NE(camera, nullptr);

    // The camera's background where nothing stands (left of the shapes, between their rows).
    for (Vec3 empty : {Vec3{-2.9f, 2.0f, 0}, Vec3{2.9f, -0.2f, 0}}) {
        Vec3 p = camera->WorldToScreenPoint(empty);
        EXPECT_LE(ChannelDistance(image.At(p.x, p.y), kBackground), 6) << "background at " << p.x << "," << p.y
                                                                        << ": " << Describe(image.At(p.x, p.y));
    }
    // Each shape covers its projected centre in its own hue, whatever the lighting does to its brightness.
    struct Shape {
        const char* path;
        std::function<bool(Rgb8)> hue;
        const char* expected;
    };
    const std::vector<Shape> shapes = {
        {"Shapes/Box", [](Rgb8 c) { return c.r > c.g + 40 && c.r > c.b + 40; }, "red"},
        {"Shapes/RoundedBox", [](Rgb8 c) { return c.r > c.g && c.g > c.b + 40; }, "orange"},
        {"Shapes/Sphere", [](Rgb8 c) { return c.b > c.g && c.g > c.r && c.b > kBackground.b + 25; }, "bright blue"},
        {"Shapes/Cylinder", [](Rgb8 c) { return c.g > c.r && c.g > c.b + 40; }, "green"},
        {"Shapes/Capsule", [](Rgb8 c) { return c.r > c.g + 40 && c.b > c.g + 40; }, "purple"},
        {"Shapes/Quad", [](Rgb8 c) { return c.r > c.b + 60 && c.g > c.b + 60; }, "yellow"},
    };
    for (const Shape& s : shapes) {
        Vec2 p = mirror.ScreenPointOf(s.path);
        Rgb8 seen = image.At(p.x, p.y);
        EXPECT_TRUE(s.hue(seen)) << s.path << " at " << p.x << "," << p.y << " should be " << s.expected << ", is "
                                 << Describe(seen);
    }

    // The title's text is light, inside its rectangle and centred in it.
    const PixelRect title = mirror.RectOf("Canvas/Title");
    float minX = 1e9f, maxX = -1e9f;
    int lit = 0;
    for (float y = title.y; y < title.y + title.height; y += 1)
        for (float x = title.x; x < title.x + title.width; x += 1) {
            Rgb8 c = image.At(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) {
                ++lit;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    EXPECT_GT(lit, static_cast<int>(title.width * title.height * 0.03f)) << "white text in the title's rectangle";
    EXPECT_NEAR((minX + maxX) / 2, title.Center().x, 12) << "the title is centred";
    EXPECT_GT(maxX - minX, title.width * 0.3f) << "the title's text spans a good part of its width";
    EXPECT_LE(ChannelDistance(image.At(title.Center().x, title.y + title.height + 8), kBackground), 6)
        << "nothing above the title";

    // The fill bar: its fill colour up to the fill amount of this frame, the track's colour after it.
    Image* fill = mirror.At("Canvas/FillBar/Fill").GetComponent<Image>();
    ASSERT_NE(fill, nullptr);
    const PixelRect whole = fill->ScreenRect();
    const PixelRect filled = fill->FilledRect();
    ASSERT_GT(fill->FillAmount(), 0.2f);
    ASSERT_LT(fill->FillAmount(), 0.8f);
    const Rgb8 fillColour = ToRgb8(fill->Color());
    const Rgb8 track = {0x0F, 0x22, 0x38};
    const float row = whole.Center().y;
    EXPECT_LE(ChannelDistance(image.At(whole.x + filled.width * 0.5f, row), fillColour), 8)
        << Describe(image.At(whole.x + filled.width * 0.5f, row));
    EXPECT_LE(ChannelDistance(image.At(whole.x + filled.width + (whole.width - filled.width) * 0.5f, row), track), 8);
    float edge = whole.x;
    while (edge < whole.x + whole.width && ChannelDistance(image.At(edge, row), fillColour) <= 8) edge += 1;
    EXPECT_NEAR(edge, whole.x + filled.width, 3) << "the fill ends where fill amount " << fill->FillAmount() << " says";
}

TEST_F(WindowPlayer, RealMouseEventsClickTheButtonDragTheTileFocusPausesAndEscapeQuits) {
    ChildProcess player;
    std::string error;
    ASSERT_TRUE(player.Start(Player({}), error)) << error;
    ASSERT_TRUE(WaitForLog(trace, "WINDOW: first frame drawn", 60)) << ReadFile(folder / "err.txt");
    // Wait until the showcase is up: its button and tile are what the mouse goes for.
    ASSERT_TRUE(WaitForEvent(trace, [](const nlohmann::json& j) { return j["event"] == "scene_load" && j["index"] == 1; }, 30))
        << ReadFile(folder / "err.txt");

    std::string found = XDoTool({"search", "--sync", "--name", "^wordrun - demo$"});
    std::istringstream ids(found);
    std::string window;
    ids >> window;
    ASSERT_FALSE(window.empty()) << "the player's window is on the display";

    DemoMirror mirror(folder / "mirror.db", kWidth, kHeight);
    for (int i = 0; i < 200; ++i) mirror.Step(kFps);
    ASSERT_EQ(mirror.GetWorld().Scenes().ActiveIndex(), 1);
    // Window coordinates (origin upper left) of a screen point (origin lower left); the window turns them
    // back into the screen point's whole pixels.
    auto windowX = [](Vec2 screen) { return std::to_string(static_cast<int>(screen.x)); };
    auto windowY = [](Vec2 screen) { return std::to_string(kHeight - static_cast<int>(screen.y)); };

    const Vec2 button = mirror.RectOf("Canvas/ClickButton").Center();
    for (int click = 1; click <= 3; ++click) {
        XDoTool({"mousemove", "--window", window, windowX(button), windowY(button), "click", "1"});
        ASSERT_TRUE(WaitForLog(trace, "DEMO: clicks " + std::to_string(click), 30)) << ReadFile(folder / "err.txt");
    }

    const Vec2 tile = mirror.ScreenPointOf("Tile");
    const Vec2 halfway{300, 450};
    const Vec2 drop{200, 600};
    // Each step of the drag waits until the game has seen the one before, so that no two reach it in
    // one frame: the press picks the tile up, each move is traced where the finger went.
    const auto movedTo = [&](Vec2 screen) {
        return WaitForEvent(
            trace,
            [screen](const nlohmann::json& j) {
                return j["event"] == "touch_move" && std::abs(j["x"].get<float>() - screen.x) <= 1 &&
                       std::abs(j["y"].get<float>() - screen.y) <= 1;
            },
            30);
    };
    XDoTool({"mousemove", "--window", window, windowX(tile), windowY(tile), "mousedown", "1"});
    ASSERT_TRUE(WaitForLog(trace, "DEMO: tile picked up", 30)) << ReadFile(folder / "err.txt");
    XDoTool({"mousemove", "--window", window, windowX(halfway), windowY(halfway)});
    ASSERT_TRUE(movedTo(halfway)) << "the drag passes halfway";
    XDoTool({"mousemove", "--window", window, windowX(drop), windowY(drop)});
    ASSERT_TRUE(movedTo(drop)) << "the drag reaches the drop point";
    XDoTool({"mouseup", "1"});
    auto dropped = WaitForLog(trace, "DEMO: tile dropped at (", 30);
    ASSERT_TRUE(dropped) << ReadFile(folder / "err.txt");
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(dropped->c_str(), "DEMO: tile dropped at (%f, %f)", &x, &y), 2) << *dropped;
    const Camera* camera = Camera::Main(mirror.GetWorld());
    const float depth = camera->WorldToScreenPoint(mirror.At("Tile").Position()).z;
    // Picked up at its centre (to within a pixel), the tile ends at the world point under the drop.
    Vec3 expected = camera->ScreenToWorldPoint({drop.x, drop.y, depth});
    EXPECT_NEAR(x, expected.x, 0.05) << *dropped;
    EXPECT_NEAR(y, expected.y, 0.05) << *dropped;

    // Focus away (to the root window) pauses: no frame is stepped until the focus comes back.
    std::string root = XDoTool({"search", "--maxdepth", "0", "--name", ""});
    root = root.substr(0, root.find('\n'));
    XDoTool({"windowfocus", root});
    ASSERT_TRUE(WaitForLog(trace, "WINDOW: focus lost; the game is paused", 30));
    // NOTE: not pacing: this half second is the stretch of real time in which no frame may be stepped.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XDoTool({"windowfocus", window});
    ASSERT_TRUE(WaitForLog(trace, "WINDOW: focus back", 30));
    EXPECT_EQ(LogFrame(trace, "WINDOW: focus back"), LogFrame(trace, "WINDOW: focus lost"));

    // D shows and hides the debug view; then Escape quits.
    XDoTool({"key", "d", "key", "d", "key", "Escape"});
    std::optional<int> code = player.Wait(30);
    ASSERT_TRUE(code) << "Escape closes the window";
    EXPECT_EQ(*code, 0) << ReadFile(folder / "err.txt");
    EXPECT_TRUE(WaitForLog(trace, "WINDOW: closed after", 0));
    EXPECT_EQ(HapticKinds(trace), (std::vector<std::string>{"LightImpact", "MediumImpact", "Success", "LightImpact",
                                                            "MediumImpact"}))
        << "three clicks, then the tile picked up and dropped";
}

TEST(WindowPlayerWithoutDisplay, SaysSoInOneLineAndPointsToTheHeadlessRunner) {
    struct Case {
        const char* build;
        const char* pointer;  // the headless command the line names
    };
    for (const Case& c : {Case{"demo", "scripts/wordrun run --build demo"},
                          Case{"puzzle", "scripts/wordrun bot --build puzzle"}}) {
        ScratchFolder folder;
        ChildProcess::Launch launch;
        launch.args = {WORDRUN_BINARY, "play", "--build", c.build, "--save", (folder / "save.db").string()};
        launch.env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
        launch.stderrFile = folder / "err.txt";
        EXPECT_EQ(RunProgram(launch, 60), 1);
        std::string err = ReadFile(folder / "err.txt");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("cannot open a window"), std::string::npos) << err;
        EXPECT_NE(err.find(c.pointer), std::string::npos) << err;
    }
}

}  // namespace
