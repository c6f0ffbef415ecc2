// The window player's parts that need no display: coordinate conversion, the mouse finger, frame timing,
// the screenshot's row order and the haptic cues.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "app/window/FramePacer.h"
#include "app/window/HapticCue.h"
#include "app/window/HapticCueBackend.h"
#include "app/window/MouseFinger.h"
#include "app/window/Screenshot.h"
#include "app/window/SoftwareRasteriser.h"
#include "platform/core/World.h"
#include "platform/input/TouchInput.h"
#include "platform/view/Screen.h"

namespace {

// Pure functions are checked against tables of inputs and expected results, while the mouse finger
// and the haptic backend are driven through a World stepped by hand. Mouse calls made between two
// steps turn into finger events only at the next step, so each gesture is a run of calls, a step,
// and then a comparison. The fixture builds its own World for each test, so no finger or recorded
// event carries over.
struct CursorCase {
    Vec2 window;
    Vec2Int windowSize, framebufferSize;
    Vec2 screen;
};

// The result is the window point times framebuffer size over window size, with y counted from the
// bottom: (100, 900) in a 540x960 window on a 1080x1920 framebuffer gives x = 100 * 2 = 200 and y
// = (960 - 900) * 2 = 120. A zero window size leaves nothing to divide by, so that row expects the
// point back, not even flipped.
TEST(WindowToScreenPixels, FlipsYAndScalesToFramebufferPixels) {
    const std::vector<CursorCase> cases = {
        {{0, 0}, {540, 960}, {540, 960}, {0, 960}},         // upper-left corner is the top of the screen
        {{540, 960}, {540, 960}, {540, 960}, {540, 0}},     // lower-right corner
        {{100, 900}, {540, 960}, {540, 960}, {100, 60}},
        {{100, 900}, {540, 960}, {1080, 1920}, {200, 120}},  // a display with two pixels per unit
        {{10, 10}, {0, 0}, {0, 0}, {10, 10}},               // minimised: the point is kept
    };
    for (const auto& c : cases) {
        Vec2 s = WindowToScreenPixels(c.window, c.windowSize, c.framebufferSize);
        EXPECT_FLOAT_EQ(s.x, c.screen.x) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(s.y, c.screen.y) << c.window.x << "," << c.window.y;
    }
}

// The mouse makes exactly one finger: a drag reaches the game as down, updates and up at the points the
// window reported, and a cancelled drag (focus lost) still ends with a finger-up.
class MouseFingerTest : public ::testing::Test {
protected:
    // Both handlers capture this and are registered under it as their key, which is how TearDown
    // finds them again.
    void SetUp() override {
        world.Log().SetEcho(false);
        TouchInput::OnFingerDown.In(world).Subscribe(this, [this](Finger& f) { Record("down", f); });
        TouchInput::OnFingerUp.In(world).Subscribe(this, [this](Finger& f) { Record("up", f); });
    }
    void TearDown() override {
        TouchInput::OnFingerDown.In(world).Unsubscribe(this);
        TouchInput::OnFingerUp.In(world).Unsubscribe(this);
    }
    // Coordinates are cut to whole pixels so that a whole gesture can be compared as exact
    // strings.
    void Record(const char* what, Finger& f) {
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(f.ScreenPosition().x)) + "," +
                         std::to_string(static_cast<int>(f.ScreenPosition().y)));
    }
    World world;
    std::vector<std::string> events;
};

TEST_F(MouseFingerTest, PressMoveReleaseIsOneFingerAndHoverIsNone) {
    MouseFinger mouse(world.Service<TouchInput>());
    mouse.MoveTo({5, 5});  // hover: no finger
    world.Step(0.016f);
    EXPECT_TRUE(world.Service<TouchInput>().Fingers().empty());
    mouse.Press({10, 20});
    mouse.Press({11, 21});  // a second press while down changes nothing
    world.Step(0.016f);
    ASSERT_EQ(world.Service<TouchInput>().Fingers().size(), 1u);
    // A move raises neither of the two recorded events, so it is checked through the finger's own
    // position.
    mouse.MoveTo({30, 40});
    world.Step(0.016f);
    EXPECT_FLOAT_EQ(world.Service<TouchInput>().Fingers().front().ScreenPosition().x, 30);
    mouse.Release({50, 60});
    // The finger is already up in the mouse's view although no step has run yet, so this release
    // must not replace the 50,60 of the first one.
    mouse.Release({51, 61});
    world.Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"down 10,20", "up 50,60"}));
    EXPECT_TRUE(world.Service<TouchInput>().Fingers().empty());
}

TEST_F(MouseFingerTest, CancelLiftsAPressedFingerWhereItLastWas) {
    MouseFinger mouse(world.Service<TouchInput>());
    mouse.Cancel();  // nothing pressed: nothing happens
    mouse.Press({10, 20});
    mouse.MoveTo({15, 25});
    mouse.Cancel();
    // Press, move and cancel all fall into this one step. The game still gets both a down and an
    // up, and the down carries 15,25 instead of 10,20 because the position is read when the step
    // runs.
    world.Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"down 15,25", "up 15,25"}));
    EXPECT_FALSE(mouse.IsDown());
}

TEST(FramePacer, ClampsFrameTimeAndSleepsOnlyForARealTarget) {
    EXPECT_FLOAT_EQ(ClampFrameSeconds(0.016), 0.016f);
    EXPECT_FLOAT_EQ(ClampFrameSeconds(3.0), static_cast<float>(kMaxFrameSeconds));
    EXPECT_FLOAT_EQ(ClampFrameSeconds(-1.0), 0);
    // NaN fails every ordered comparison, so a plain pair of limit checks would let it through
    // into the game's clock.
    EXPECT_FLOAT_EQ(ClampFrameSeconds(std::nan("")), 0);
    // Each row is time already spent, target rate and expected wait. At 100 frames per second a
    // frame lasts 0.010 s, so 0.004 s spent leaves 0.006 s, and 0.020 s has overrun and leaves
    // none. A rate of 0 or -1 means no waiting.
    const std::vector<std::tuple<double, int, double>> waits = {
        {0.004, 100, 0.006}, {0.020, 100, 0}, {0.0, 30, 1.0 / 30}, {0.001, -1, 0}, {0.001, 0, 0}};
    for (auto [elapsed, fps, expected] : waits) EXPECT_NEAR(SecondsToWait(elapsed, fps), expected, 1e-9) << fps;
}

TEST(SoftwareRasteriser, OnlyMesasCpuDriversKeepTheFrame) {
    // The hardware rows hold misleading words on purpose: the Intel name contains Mesa and the AMD
    // name contains LLVM, so neither word alone may decide the answer.
    const std::tuple<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 14.0.6, 256 bits)", true},
        {"softpipe", true},
        {"swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 (polaris10, LLVM 14.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"unknown", false},
        {"", false},
    };
    for (const auto& [name, cpu] : cases) EXPECT_EQ(RasterisesOnTheCpu(name), cpu) << name;
}

TEST(Screenshot, FlipRowsTurnsTheImageUpsideDown) {
    std::vector<std::uint8_t> odd = {1, 1, 2, 2, 3, 3};  // three rows of two bytes
    FlipRows(odd, 2, 3);
    EXPECT_EQ(odd, (std::vector<std::uint8_t>{3, 3, 2, 2, 1, 1}));
    // An even number of rows has no middle row to stay put, so here both rows have to change
    // places.
    std::vector<std::uint8_t> even = {1, 2, 3, 4};
    FlipRows(even, 2, 2);
    EXPECT_EQ(even, (std::vector<std::uint8_t>{3, 4, 1, 2}));
}

TEST(HapticCue, EachPatternLooksDifferentAndFadesOut) {
    const HapticKind kinds[] = {HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::Success,
                                HapticKind::Failure};
    // Duration is left out of the tuple, so two patterns differing only in length would collapse
    // into one entry and fail the size check below.
    std::set<std::tuple<float, float, float, float, float, int>> looks;
    for (HapticKind k : kinds) {
        HapticCue c = CueFor(k);
        looks.insert({c.color.r, c.color.g, c.color.b, c.color.a, c.edgeFraction, c.pulses});
        EXPECT_GT(c.seconds, 0) << HapticKindName(k);
        EXPECT_LT(c.seconds, 0.5f) << HapticKindName(k) << " must stay brief";
        EXPECT_FLOAT_EQ(CueStrength(c, 0), 0) << HapticKindName(k);
        EXPECT_FLOAT_EQ(CueStrength(c, c.seconds), 0) << HapticKindName(k);
        // The first pulse peaks halfway through its own share of the cue: at half the duration for
        // one pulse, at a quarter for two.
        EXPECT_NEAR(CueStrength(c, c.seconds / (2.0f * static_cast<float>(c.pulses))), 1, 1e-5) << HapticKindName(k);
    }
    EXPECT_EQ(looks.size(), 4u);
    // A medium impact is stronger than a light one; a failure pulses twice.
    EXPECT_GT(CueFor(HapticKind::MediumImpact).color.a, CueFor(HapticKind::LightImpact).color.a);
    HapticCue failure = CueFor(HapticKind::Failure);
    // Halfway through, the first of the two pulses has ended and the second has not begun, so the
    // strength touches zero.
    EXPECT_NEAR(CueStrength(failure, failure.seconds / 2), 0, 1e-5);
}

TEST(HapticCueBackend, KeepsEveryPatternAndShowsTheLatestInRealTime) {
    World world;
    world.Log().SetEcho(false);
    HapticCueBackend cues(world.GetTime());
    EXPECT_FALSE(cues.Current());
    world.GetTime().SetTimeScale(0);  // a paused game still shows its cues
    cues.Play(HapticKind::Success);
    cues.Play(HapticKind::LightImpact);
    EXPECT_EQ(cues.Played(), (std::vector<HapticKind>{HapticKind::Success, HapticKind::LightImpact}));
    // This step lands inside the light cue, and the 0.1 s step below brings the total to 0.13 s,
    // past its end. Lengthening that cue beyond 0.13 s would break the last check.
    world.Step(0.03f);
    auto showing = cues.Current();
    ASSERT_TRUE(showing);
    EXPECT_FLOAT_EQ(showing->cue.seconds, CueFor(HapticKind::LightImpact).seconds);
    EXPECT_GT(showing->strength, 0);
    world.Step(0.1f);
    EXPECT_FALSE(cues.Current()) << "a light cue is over after 0.13 s";
}

}  // namespace
