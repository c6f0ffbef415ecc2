// The demo build headless, through the same touch path a window feeds: its scene flow, the counting
// button, the draggable glyph tile and the cycling fill bar.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DemoMirror.h"
#include "WindowTestBasics.h"
#include "support/ScratchFolder.h"
#include "app/demo/DemoFillCycler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/view/Camera.h"

namespace {

// Plays the demo in a DemoMirror with no window, stepping its world frame by frame while
// ScriptedTouch supplies the finger. Tests that need the second scene call ReachShowcase first,
// then act by touch and read the outcome from scene objects, the log, the trace and the recorded
// haptics. Input takes effect only as the world is stepped, so presses and releases are followed
// by steps or made through a drag. One test needs no world and checks the fill curve directly.
class DemoBuild : public ::testing::Test {
protected:
    DemoBuild() : mirror(folder / "save.db", 540, 960) {
        // Switched on before the first step; the button test later counts sound events among the
        // trace lines.
        mirror.GetWorld().GetTrace().SetRecording(true);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) mirror.Step(kFps);
    }
    // Runs the intro until the showcase is up.
    void ReachShowcase() {
        // The limit of 600 steps turns an intro that never ends into a failed assertion instead of
        // a hang.
        for (int i = 0; i < 600 && mirror.GetWorld().Scenes().ActiveIndex() != 1; ++i) mirror.Step(kFps);
        ASSERT_EQ(mirror.GetWorld().Scenes().ActiveIndex(), 1);
        Steps(2);  // the first frames of the showcase
    }
    // Steps between press and release, so the world sees the finger down before it lifts.
    void Tap(Vec2 screen) {
        touch.Press(screen);
        Steps(2);
        touch.Release();
        Steps(2);
    }
    std::vector<HapticKind> Haptics() {
        // The leading :: is needed because this method's own name hides the Haptics type inside
        // the class.
        return mirror.GetWorld().Service<::Haptics>().Recording()->Played();
    }

    // The order of these members matters: the mirror's save file lies in the folder and the touch
    // works on the mirror's world. They are built in this order and destroyed in reverse.
    ScratchFolder folder;
    DemoMirror mirror;
    ScriptedTouch touch{mirror.GetWorld()};
};

TEST_F(DemoBuild, IntroHandsOverToTheShowcaseWhichStays) {
    EXPECT_EQ(mirror.GetWorld().Scenes().ActiveIndex(), 0);
    Steps(170);
    EXPECT_EQ(mirror.GetWorld().Scenes().ActiveIndex(), 0) << "the intro lasts 3 s";
    ReachShowcase();
    // Long enough to show that the showcase does not hand over to another scene in turn.
    Steps(600);
    EXPECT_EQ(mirror.GetWorld().Scenes().ActiveIndex(), 1);
    for (const char* path : {"Shapes/Box", "Shapes/RoundedBox", "Shapes/Sphere", "Shapes/Cylinder", "Shapes/Capsule",
                             "Shapes/Quad", "Picture", "Tile", "Canvas/Title", "Canvas/FillBar/Fill",
                             "Canvas/ClickButton/Caption"})
        EXPECT_NO_THROW(mirror.At(path)) << path;
}

TEST_F(DemoBuild, EachTapOnTheButtonCountsShowsLogsAndPlaysTheNextPattern) {
    ReachShowcase();
    const Vec2 button = mirror.RectOf("Canvas/ClickButton").Center();
    Label* caption = mirror.At("Canvas/ClickButton/Caption").GetComponent<Label>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), "Clicks: 0");
    // One tap for each of the four patterns expected below, so their order is checked as well as
    // the count.
    for (int i = 0; i < 4; ++i) Tap(button);
    EXPECT_EQ(caption->Text(), "Clicks: 4");
    EXPECT_TRUE(mirror.GetWorld().Log().Contains("DEMO: clicks 4"));
    EXPECT_EQ(Haptics(), (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::MediumImpact,
                                                  HapticKind::Success, HapticKind::Failure}));
    int sounds = 0;
    // The comparison adds 1 for a sound line and 0 for any other.
    for (const auto& line : mirror.GetWorld().GetTrace().Lines()) sounds += line["event"] == "sound";
    EXPECT_EQ(sounds, 4);

    // A tap beside the button counts nothing.
    Tap(button + Vec2{0, 400});
    EXPECT_EQ(caption->Text(), "Clicks: 4");
}

TEST_F(DemoBuild, TheTileFollowsTheFingerThatPickedItUpAndStaysWhereItWasDropped) {
    ReachShowcase();
    SceneObject& tile = mirror.At("Tile");
    const Vec3 start = tile.Position();
    const Camera* camera = Camera::Main(mirror.GetWorld());
    ASSERT_NE(camera, nullptr);

    // A press beside the tile and a drag move nothing.
    touch.Press(mirror.ScreenPointOf("Tile") + Vec2{0, 150});
    touch.DragTo({100, 100}, 10);
    touch.Release();
    Steps(2);
    // Compared exactly, since a missed press must not move the tile at all.
    EXPECT_EQ(tile.Position(), start);

    // Picked up a little off its centre, it keeps that grip while it follows the finger at its depth.
    const Vec2 grip = mirror.ScreenPointOf("Tile") + Vec2{12, -8};
    touch.Press(grip);
    // Lets the tile be picked up at the grip point before the finger starts to move.
    Steps(1);
    const Vec2 drop{140, 300};
    touch.DragTo(drop, 12);
    // A screen point needs a depth to become a world point. It is taken from the starting
    // position, because the tile has already moved by now.
    const float depth = camera->WorldToScreenPoint(start).z;
    // The world point under the finger at the drop, plus the offset from the grip point to the
    // tile's centre at pick-up. Leaving out that offset would expect the tile to jump its centre
    // to the finger.
    Vec3 expected = camera->ScreenToWorldPoint({drop.x, drop.y, depth}) +
                    (start - camera->ScreenToWorldPoint({grip.x, grip.y, depth}));
    EXPECT_NEAR(tile.Position().x, expected.x, 1e-3);
    EXPECT_NEAR(tile.Position().y, expected.y, 1e-3);
    EXPECT_NEAR(tile.Position().z, start.z, 1e-3);
    touch.Release();
    Steps(2);
    EXPECT_NEAR(tile.Position().x, expected.x, 1e-3) << "the tile stays where it was dropped";
    EXPECT_TRUE(mirror.GetWorld().Log().Contains("DEMO: tile picked up"));
    EXPECT_TRUE(mirror.GetWorld().Log().Contains("DEMO: tile dropped at"));
    // Light for the pick-up and medium for the drop; the press beside the tile added nothing.
    EXPECT_EQ(Haptics(), (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::MediumImpact}));

    // It can be picked up again where it now is.
    touch.Press(mirror.ScreenPointOf("Tile"));
    Steps(1);
    // Half of 540 by 960, the middle of the screen. The tile was gripped at its own centre this
    // time, so that centre should land right here.
    touch.DragTo({270, 480}, 6);
    touch.Release();
    Steps(2);
    EXPECT_NEAR(mirror.ScreenPointOf("Tile").x, 270, 0.5);
    EXPECT_NEAR(mirror.ScreenPointOf("Tile").y, 480, 0.5);
}

TEST(DemoFillCycler, RisesToFullHalfwayAndFallsBackToTheFloor) {
    // With a period of 4 and a floor of 0.1, a quarter of the way gives 0.1 + 0.9 * 0.5 = 0.55 and
    // halfway gives 1. Time 5 is past one period and matches time 1.
    const std::vector<std::pair<float, float>> cases = {{0, 0.1f}, {1, 0.55f}, {2, 1}, {3, 0.55f}, {4, 0.1f}, {5, 0.55f}};
    for (auto [t, fill] : cases) EXPECT_NEAR(DemoFillCycler::FillAt(t, 4, 0.1f), fill, 1e-5) << t;
}

TEST_F(DemoBuild, TheFillBarCyclesWithinItsFloorAndFull) {
    ReachShowcase();
    Image* fill = mirror.At("Canvas/FillBar/Fill").GetComponent<Image>();
    ASSERT_NE(fill, nullptr);
    // Each starts at the opposite end of the range, so the first frame replaces them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 300; ++i) {
        mirror.Step(kFps);
        lowest = std::min(lowest, fill->FillAmount());
        highest = std::max(highest, fill->FillAmount());
    }
    // The tolerance allows for frames that fall just beside the turning points. Both checks need
    // the 300 steps to pass through the floor and the full mark.
    EXPECT_NEAR(lowest, 0.1f, 0.03f);
    EXPECT_NEAR(highest, 1.0f, 0.03f);
}

}  // namespace
