// DragHint: the lesson hand's fingertip travels over the tiles of the shortest correct word, resting on
// the first and the last, and loops; it follows a tile that moves, goes at the first touch for good, runs
// only on the levels it is set for, and runs at half the pace with reduced motion.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LinkScene.h"
#include "platform/anim/Motion.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"
#include "word/DragHint.h"

namespace {

struct LessonScene : LinkScene {
    ScriptedTouch finger{world, 0};
    SceneObject* handObject = nullptr;
    SceneObject* picture = nullptr;
    DragHint* hand = nullptr;
    UiRect* rect = nullptr;

    // "cat" is the shortest correct word; its tiles stand at (-3, 3), (0, 3) and (3, 3).
    explicit LessonScene(int lastLevel = 1) : LinkScene({"cats", "cat"}, {"dog"}) {
        world.GetTrace().SetRecording(true);
        handObject = &world.CreateObject("Lesson");
        rect = &handObject->AddComponent<UiRect>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->offsetMin = {-100, -100};
        rect->offsetMax = {100, 100};
        picture = &world.CreateObject("Hand", handObject);
        hand = &handObject->AddComponent<DragHint>();
        hand->lastLevel = lastLevel;
        hand->stepSeconds = 0.5f;
        hand->restSeconds = 0.5f;
        hand->tip = {0, 50};
        hand->picture = picture->Handle();
    }
    // The fingertip on the screen: the rectangle's centre plus the tip.
    Vec2 Tip() {
        const float scale = world.Service<UiService>().LayoutScale();
        return rect->ScreenRect().Center() + hand->tip * scale;
    }
    Vec2 ScreenOf(Vec3 p) {
        const Vec3 s = Camera::Main(world)->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    int HandLines(bool shown) {
        int n = 0;
        for (const nlohmann::json& line : world.GetTrace().Lines())
            if (line["event"] == "puzzle_hand" && line["shown"] == shown) ++n;
        return n;
    }
};

void ExpectAt(LessonScene& s, Vec2 want, const std::string& what) {
    const Vec2 tip = s.Tip();
    EXPECT_NEAR(tip.x, want.x, 0.5f) << what;
    EXPECT_NEAR(tip.y, want.y, 0.5f) << what;
}

TEST(DragHint, TheFingertipRestsOnTheFirstTileMovesFromTileToTileAndLoops) {
    LessonScene s;
    s.Step();  // the first frame shows the hand on the first tile
    ASSERT_TRUE(s.picture->ActiveSelf());
    EXPECT_EQ(s.HandLines(true), 1);
    const Vec2 c = s.ScreenOf(s.At('c')), a = s.ScreenOf(s.At('a')), t = s.ScreenOf(s.At('t'));
    struct Case {
        int frames;  // 1/64 s each, since the hand appeared
        Vec2 at;
        const char* what;
    };
    // One loop: 0.25 s on c, 0.5 s to a, 0.5 s to t, 0.25 s on t: 1.5 s = 96 frames.
    const Case cases[] = {
        {0, c, "shown on the first tile"},
        {10, c, "still resting on it"},
        {32, (c + a) * 0.5f, "half way to the second tile"},
        {48, a, "on the second tile"},
        {80, t, "on the last tile"},
        {90, t, "resting on the last tile"},
        {100, c, "back on the first tile in the next loop"},
    };
    int done = 0;
    for (const Case& k : cases) {
        s.Step(k.frames - done);
        done = k.frames;
        ExpectAt(s, k.at, k.what);
    }
}

TEST(DragHint, FollowsATileThatMoves) {
    LessonScene s;
    s.Step();
    s.Tile('a').Object().SetPosition({0, -3, 0});
    s.Step(48);
    ExpectAt(s, s.ScreenOf({0, -3, 0}), "on the second tile where it stands now");
}

TEST(DragHint, GoesAtTheFirstTouchAndStaysGone) {
    LessonScene s;
    s.Step(20);
    ASSERT_TRUE(s.picture->ActiveSelf());
    ASSERT_TRUE(s.finger.PressAt({-6, -6, 0}));  // anywhere, not on a tile
    s.Step();
    EXPECT_FALSE(s.picture->ActiveSelf());
    s.finger.Release();
    s.Step(200);
    EXPECT_FALSE(s.picture->ActiveSelf()) << "it does not come back";
    EXPECT_EQ(s.HandLines(true), 1);
    EXPECT_EQ(s.HandLines(false), 1);
}

TEST(DragHint, RunsOnlyOnTheLevelsItIsSetFor) {
    struct Case {
        int lastLevel;  // the scene plays level 1
        bool shown;
    };
    for (const Case& k : {Case{0, false}, Case{1, true}, Case{3, true}}) {
        LessonScene s(k.lastLevel);
        s.Step(10);
        EXPECT_EQ(s.picture->ActiveSelf(), k.shown) << "lastLevel " << k.lastLevel;
        EXPECT_EQ(s.HandLines(true), k.shown ? 1 : 0) << "lastLevel " << k.lastLevel;
    }
}

TEST(DragHint, ReducedMotionMovesTheHandAtHalfThePace) {
    LessonScene s;
    s.world.Service<Motion>().SetReduced(true);
    s.Step();
    s.Step(96);  // 0.75 s of the lesson's clock
    ExpectAt(s, s.ScreenOf(s.At('a')), "on the second tile after twice the time");
}

}  // namespace
