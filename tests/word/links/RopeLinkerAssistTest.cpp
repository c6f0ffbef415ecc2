// RopeLinker's player aids, each off by default: untying the last tile by dragging back, picking tiles
// near their centres, the spelled letters, the shake of a chain that spells no word, the lengths of the
// two holds, a tap that hurries a resolution, and the other tiles shrinking away as a word is resolved.
#include <gtest/gtest.h>

#include "LinkScene.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

namespace {

class RopeLinkerAssistTest : public ::testing::Test {
protected:
    LinkScene scene{{"cat"}, {"dog"}};
    ScriptedTouch finger{scene.world, 0};
};

}  // namespace

TEST_F(RopeLinkerAssistTest, DraggingBackOntoTheTileBeforeTheLastUntiesTheLastWhenSwitchedOn) {
    struct Case {
        bool undo;
        std::string chain;
    };
    for (const Case& c : {Case{false, "cat"}, Case{true, "c"}}) {
        LinkScene s{{"cat"}, {"dog"}};
        ScriptedTouch f{s.world, 0};
        s.linker->undoByDragBack = c.undo;
        s.Press(f, 'c');
        s.DragTo(f, 'a');
        s.DragTo(f, 't');
        s.DragTo(f, 'a');
        s.DragTo(f, 'c');
        EXPECT_EQ(s.ChainText(), c.chain) << "undo " << c.undo;
        if (!c.undo) continue;
        Letter& cTile = s.Tile('c');
        for (char gone : {'a', 't'}) {
            EXPECT_EQ(LinkScene::Outline(s.Tile(gone)), 0) << gone;
            EXPECT_FALSE(s.Tile(gone).IsConnected()) << gone;
        }
        EXPECT_FALSE(cTile.IsConnected()) << "the first tile's tie point is free again";
        EXPECT_FALSE(cTile.NextConnection().IsSet());
        EXPECT_EQ(s.linker->CurrentWord(), "C");

        // The chain goes on from the tile it came back to, and spells the word from the start.
        s.DragTo(f, 'a');
        s.DragTo(f, 't');
        s.Release(f);
        EXPECT_EQ(s.linker->GuessStatus(), 1);
        EXPECT_TRUE(cTile.NextConnectPoint().IsSet() && cTile.NextConnectPoint()->ParentPtr() == &s.Tile('a').Object());
    }
}

TEST_F(RopeLinkerAssistTest, AFingerPassingThroughAGapPicksATileOnlyNearItsCentreWhenARadiusIsSet) {
    // 'a' stands just above the drag from 'd' to 'g': its unit collider reaches 0.05 below the line
    // the finger takes, its centre is 0.45 above it; 'o' is moved out of the way.
    struct Case {
        float pickRadius;
        int frames;  // of the drag from d to g
        std::string chain;
    };
    const Case cases[] = {
        {0, 24, "dag"},    // the edge of a tile is enough
        {0.3f, 24, "dg"},  // the finger slips through the gap
        {0.5f, 24, "dag"}, // a radius wider than the gap
        {0.3f, 1, "dg"},   // one long jump: the path between the frames counts, and it keeps clear
    };
    for (const Case& c : cases) {
        LinkScene s{{"cat"}, {"dog"}};
        ScriptedTouch f{s.world, 0};
        s.linker->pickRadius = c.pickRadius;
        s.Tile('a').Object().SetPosition({0, 0.45f, 0});
        s.Tile('o').Object().SetPosition({0, -3, 0});
        s.Press(f, 'd');
        s.DragTo(f, 'g', c.frames);
        s.Step();
        EXPECT_EQ(s.ChainText(), c.chain) << "radius " << c.pickRadius << ", " << c.frames << " frames";
    }
}

TEST_F(RopeLinkerAssistTest, AFastDragPicksTheTileWhoseCentreItCrossedBetweenTwoFrames) {
    scene.linker->pickRadius = 0.3f;
    scene.Press(finger, 'd');
    scene.DragTo(finger, 'g', 1);  // over the centre of 'o' in one frame
    scene.Step();
    EXPECT_EQ(scene.ChainText(), "dog");
}

TEST_F(RopeLinkerAssistTest, TheSpelledLabelShowsTheChainWhileLinkingAndEmptiesOnRelease) {
    SceneObject& box = scene.world.CreateObject("Box");
    box.SetActive(false);
    Label& label = scene.world.CreateObject("Spelled", &box).AddComponent<Label>();
    scene.linker->spelledLabel = label.RefTo<Label>();
    scene.linker->spelledBox = box.Handle();
    scene.linker->undoByDragBack = true;
    scene.Press(finger, 'c');
    EXPECT_EQ(label.Text(), "C");
    EXPECT_TRUE(box.ActiveSelf());
    scene.DragTo(finger, 'a');
    EXPECT_EQ(label.Text(), "CA");
    scene.DragTo(finger, 'g');
    EXPECT_EQ(label.Text(), "CAG");
    scene.DragTo(finger, 'a');
    EXPECT_EQ(label.Text(), "CA") << "untying the last tile takes its letter away";
    scene.Release(finger);
    EXPECT_EQ(label.Text(), "");
    EXPECT_FALSE(box.ActiveSelf()) << "the box goes with the letters";

    scene.Spell(finger, "cat");
    EXPECT_EQ(scene.linker->GuessStatus(), 1);
    EXPECT_EQ(label.Text(), "") << "a word being resolved forms its own row; the box makes way";
}

TEST_F(RopeLinkerAssistTest, AChainOnNoListedWordShakesWithASoundAndALightHapticWhenSwitchedOn) {
    for (const float seconds : {0.0f, 0.25f}) {
        LinkScene s{{"cat"}, {"dog"}};
        ScriptedTouch f{s.world, 0};
        s.linker->rejectSeconds = seconds;
        s.linker->rejectClip = AssetRef<AudioClip>(
            "no_word", std::make_shared<const AudioClip>("no_word", 8000, 1, std::vector<std::int16_t>(80, 0)));
        const Vec3 home = s.At('t');
        s.Press(f, 'c');
        s.DragTo(f, 'a');
        s.DragTo(f, 't');
        s.DragTo(f, 'g');
        const std::size_t haptics = s.HapticsPlayed().size();
        s.Release(f);
        EXPECT_TRUE(s.linker->Chain().empty()) << "the chain is released at once";
        EXPECT_EQ(s.linker->GuessStatus(), -1);

        float farthest = 0;
        for (int i = 0; i < 64; ++i) {
            farthest = std::max(farthest, Distance(s.At('t'), home));
            s.Step();
        }
        EXPECT_EQ(s.At('t'), home) << "every tile ends where it was, " << seconds << " s";
        if (seconds == 0) {
            EXPECT_EQ(farthest, 0) << "off: the tiles do not move";
            EXPECT_TRUE(s.Sounds().empty());
            EXPECT_EQ(s.HapticsPlayed().size(), haptics);
            continue;
        }
        EXPECT_GT(farthest, 0.05f);
        EXPECT_LE(farthest, s.linker->rejectAmplitude + 1e-5f);
        ASSERT_EQ(s.Sounds().size(), 1u);
        ASSERT_EQ(s.HapticsPlayed().size(), haptics + 1);
        EXPECT_EQ(s.HapticsPlayed().back(), HapticKind::LightImpact);
    }
}

TEST_F(RopeLinkerAssistTest, ANewChainDuringTheShakeStillResolvesFromTheTilesHomes) {
    scene.linker->rejectSeconds = 1;
    const Vec3 home = scene.At('c');
    scene.Spell(finger, "cag");
    scene.Step(5);
    scene.Spell(finger, "cat");
    EXPECT_EQ(scene.linker->GuessStatus(), 1);
    EXPECT_EQ(scene.At('c'), home) << "the shake ended with the tiles put back before the stretch";
}

TEST_F(RopeLinkerAssistTest, TheTilesOutsideAResolvedChainShrinkAwayWhenSwitchedOn) {
    struct Case {
        float seconds;
        int frames;    // after the release
        float scale;   // of the tiles outside the chain
        bool shown;
    };
    // 0.25 s is 16 frames: the tiles are half way after 8 and hidden after 16, at their last step of
    // 15/16 of the way; off, they stay as they are.
    const Case cases[] = {{0, 16, 1, true}, {0.25f, 8, 0.5f, true}, {0.25f, 16, 1.0f / 16, false}};
    for (const Case& c : cases) {
        LinkScene s{{"cat"}, {"dog"}};
        ScriptedTouch f{s.world, 0};
        s.linker->leftoverSeconds = c.seconds;
        s.Spell(f, "cat");
        s.Step(c.frames);
        const std::string where = std::to_string(c.seconds) + " s, frame " + std::to_string(c.frames);
        for (char other : {'d', 'o', 'g'}) {
            const SceneObject& tile = s.Tile(other).Object();
            EXPECT_NEAR(tile.LocalScale().x, c.scale, 1e-4f) << other << ", " << where;
            EXPECT_EQ(tile.ActiveSelf(), c.shown) << other << ", " << where;
        }
        for (char own : {'c', 'a', 't'}) {
            EXPECT_NEAR(s.Tile(own).Object().LocalScale().x, 1, 1e-4f) << own << ", " << where;
            EXPECT_TRUE(s.Tile(own).Object().ActiveSelf()) << own << ", " << where;
        }
    }
}

TEST_F(RopeLinkerAssistTest, TheTwoHoldsLastTheirSettings) {
    struct Case {
        float hang, hold;
        int panel;  // frames after the release; 9 s and one frame with both at 1.5 s
    };
    for (const Case& c : {Case{1.5f, 1.5f, 577}, Case{0.5f, 1.0f, 577 - 96}, Case{0.25f, 0.25f, 577 - 160}}) {
        LinkScene s{{"cat"}};
        ScriptedTouch f{s.world, 0};
        s.linker->hangSeconds = c.hang;
        s.linker->holdSeconds = c.hold;
        s.Spell(f, "cat");
        int shown = -1;
        for (int frame = 1; frame <= 700 && shown < 0; ++frame) {
            s.Step();
            if (s.winPanel->ActiveSelf()) shown = frame;
        }
        EXPECT_EQ(shown, c.panel) << c.hang << " + " << c.hold;
    }
}

TEST_F(RopeLinkerAssistTest, ATapDuringTheResolutionHurriesItWhenATimeScaleIsSet) {
    struct Case {
        float hurryTimeScale;
        int panel;  // frames after the release
    };
    // Tapped in frame 64 (the stretch's end) of 577: the rest, 513 frames, at four times the pace.
    for (const Case& c : {Case{1, 577}, Case{4, 64 + (577 - 64 + 3) / 4}}) {
        LinkScene s{{"cat"}};
        ScriptedTouch f{s.world, 0};
        s.linker->hurryTimeScale = c.hurryTimeScale;
        s.Spell(f, "cat");
        const int shown = [&] {
            for (int frame = 1; frame <= 700; ++frame) {
                if (frame == 64) {
                    EXPECT_TRUE(f.PressAt(LinkScene::kMouth));
                    f.Release();
                }
                s.Step();
                if (s.winPanel->ActiveSelf()) return frame;
            }
            return -1;
        }();
        EXPECT_NEAR(shown, c.panel, 2) << "time scale " << c.hurryTimeScale;
        EXPECT_EQ(s.world.GetTime().TimeScale(), 1) << "the panel comes with the world's own pace";
        EXPECT_FALSE(s.linker->Hurried());
    }
}

TEST_F(RopeLinkerAssistTest, AHurryEndsWithTheLinkerAndGivesBackTheTimeScaleItFound) {
    scene.linker->hurryTimeScale = 5;
    scene.world.GetTime().SetTimeScale(0.5f);
    scene.Spell(finger, "cat");
    ASSERT_TRUE(finger.PressAt(LinkScene::kMouth));
    scene.Step();
    EXPECT_EQ(scene.world.GetTime().TimeScale(), 5);
    EXPECT_TRUE(scene.linker->Hurried());
    finger.Release();
    ASSERT_TRUE(finger.PressAt(LinkScene::kMouth));
    scene.Step();
    EXPECT_EQ(scene.world.GetTime().TimeScale(), 5) << "a second tap changes nothing";
    scene.world.Destroy(scene.linker->Object());
    scene.Step();
    EXPECT_EQ(scene.world.GetTime().TimeScale(), 0.5f);
}
