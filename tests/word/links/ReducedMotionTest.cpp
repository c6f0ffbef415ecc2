// What reduced motion changes in the puzzle, each measured with it off and on: the hint pulse swells
// less and more slowly, the shake of a chain on no word is smaller and shorter, the word's object flies
// straight and sooner, and the thrown tiles do not spin. What a guess decides stays the same.
#include <cmath>

#include <gtest/gtest.h>

#include "LinkScene.h"
#include "platform/anim/Motion.h"

namespace {

// One pass of a test: the name SCOPED_TRACE prints on failure, and the value given to
// Motion::SetReduced.
struct Calm {
    const char* what;
    bool reduced;
};
// The order is fixed: each test stores pass i in slot i and then compares slot 0 as full motion
// with slot 1 as reduced, so swapping the rows would turn those checks around.
const Calm kBoth[] = {{"full motion", false}, {"reduced motion", true}};

// The distance from `p` to the line through `a` and `b`.
float OffLine(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 along = (b - a).Normalized();
    const Vec3 rel = p - a;
    // Takes away the part of rel that runs along the line, leaving its sideways part. With a = (0,
    // 0, 0), b = (2, 0, 0) and p = (1, 1, 0), the part along is (1, 0, 0) and the result is 1. The
    // points a and b must differ, as they give the direction.
    return Distance(rel, along * Dot(rel, along));
}

TEST(ReducedMotion, TheHintPulseSwellsLessAndMoreSlowly) {
    struct Seen {
        float peak = 0;
        int framesToPeak = 0;
    } seen[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kBoth[i].what);
        LinkScene scene{{"cat"}, {"dog"}};
        scene.world.Service<Motion>().SetReduced(kBoth[i].reduced);
        Letter& t = scene.Tile('t');
        t.scaleSpeed = 2;
        t.originalScale = {1, 1, 1};
        t.hintScale = {2, 2, 2};
        t.HintNext();
        for (int frame = 1; frame <= 200; ++frame) {
            scene.Step();
            const float x = t.Object().LocalScale().x;
            // The strict comparison keeps the first frame of the highest scale, so a later pulse
            // of equal height does not move framesToPeak.
            if (x > seen[i].peak) seen[i] = {x, frame};
        }
        EXPECT_GT(seen[i].peak, 1.3f) << "the tile still swells";
        t.StopHint();
        // Checked without another step: StopHint itself must restore the original scale.
        EXPECT_EQ(t.Object().LocalScale(), Vec3::One());
    }
    EXPECT_NEAR(seen[0].peak, 2, 0.05f);
    // The swell from 1 to 2 is one unit, so a peak of 1.4 is 40% of it.
    EXPECT_NEAR(seen[1].peak, 1.4f, 0.05f) << "a part of the swell";
    EXPECT_NEAR(seen[1].framesToPeak, 2 * seen[0].framesToPeak, 2) << "at half the pace";
}

TEST(ReducedMotion, TheShakeOfAChainOnNoWordIsSmallerAndShorter) {
    struct Seen {
        float farthest = 0;
        int lastMoved = 0;
    } seen[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kBoth[i].what);
        LinkScene scene{{"cat"}, {"dog"}};
        ScriptedTouch finger{scene.world, 0};
        scene.world.Service<Motion>().SetReduced(kBoth[i].reduced);
        // 0.5 s is 32 frames; the loop below watches 64, long enough to see the tile come to rest.
        scene.linker->rejectSeconds = 0.5f;
        const Vec3 home = scene.At('c');
        // The straight drag from a at (0, 3) to g at (3, 0) passes about 2.1 units from the
        // centres of t and o, so the chain stays c, a, g.
        scene.Spell(finger, "cag");
        EXPECT_EQ(scene.linker->GuessStatus(), -1);
        // Measures before stepping, so frame 1 is the state that the release's own frame left.
        for (int frame = 1; frame <= 64; ++frame) {
            const float off = Distance(scene.At('c'), home);
            if (off > 0) seen[i].lastMoved = frame;
            seen[i].farthest = std::max(seen[i].farthest, off);
            scene.Step();
        }
        EXPECT_EQ(scene.At('c'), home) << "the tile ends where it was";
        EXPECT_GT(seen[i].farthest, 0) << "it still shakes";
    }
    EXPECT_LE(seen[1].farthest, 0.35f * seen[0].farthest);
    // The division is in whole frames, and the extra one allows for rounding: a last move at frame
    // 31 gives a limit of 16.
    EXPECT_LE(seen[1].lastMoved, seen[0].lastMoved / 2 + 1);
}

TEST(ReducedMotion, TheWordsObjectFliesStraightAndSoonerToTheSameResult) {
    struct Seen {
        // The largest distance from the straight path; landing and panel are frame numbers counted
        // from the release, with -1 for not seen yet.
        float offLine = 0;
        int landing = -1;
        int panel = -1;
    } seen[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kBoth[i].what);
        LinkScene scene{{"cat"}, {"dog"}};
        ScriptedTouch finger{scene.world, 0};
        scene.world.Service<Motion>().SetReduced(kBoth[i].reduced);
        scene.Spell(finger, "cat");
        EXPECT_EQ(scene.linker->GuessStatus(), 1);
        Vec3 start{}, last{};
        bool seenOnce = false, flying = false;
        for (int frame = 1; frame <= 700 && seen[i].panel < 0; ++frame) {
            scene.Step();
            if (SceneObject* made = scene.world.Find("words/cat(Clone)")) {
                const Vec3 at = made->Position();
                // The object may rest before it flies, so the flight begins at the first move
                // between two sightings, and the line is drawn from the last resting place. The
                // first sighting has nothing to compare with.
                if (!flying && seenOnce && Distance(at, last) > 1e-4f) {
                    flying = true;
                    start = last;
                }
                if (flying) seen[i].offLine = std::max(seen[i].offLine, OffLine(at, start, LinkScene::kMouth));
                last = at;
                seenOnce = true;
            }
            // The happy face's first showing stands for the landing.
            if (seen[i].landing < 0 && scene.happyFace->ActiveSelf()) seen[i].landing = frame;
            if (scene.winPanel->ActiveSelf()) seen[i].panel = frame;
        }
        EXPECT_TRUE(flying);
        EXPECT_GT(seen[i].panel, 0) << "the word wins either way";
        EXPECT_FALSE(scene.losePanel->ActiveSelf());
    }
    EXPECT_GT(seen[0].offLine, 0.3f) << "the full flight arcs";
    EXPECT_LT(seen[1].offLine, 1e-3f) << "the calm one goes straight";
    EXPECT_LT(seen[1].landing, seen[0].landing);
    EXPECT_LT(seen[1].panel, seen[0].panel);
}

TEST(ReducedMotion, TheThrownTilesMoveAlikeButDoNotSpin) {
    Vec3 end[2], right[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kBoth[i].what);
        LinkScene scene{{"cat"}, {"dog"}};
        scene.world.Service<Motion>().SetReduced(kBoth[i].reduced);
        TempAnim* thrower = TempAnim::Instance.In(scene.world).Get();
        ASSERT_NE(thrower, nullptr);
        thrower->rotSpeed = 90;
        thrower->YeetLetters();
        // 64 frames of 1/64 s make one second of flight.
        scene.Step(64);
        end[i] = scene.At('c');
        right[i] = scene.Tile('c').Object().Right();
    }
    // Exact equality: the setting may change the turning but not the path.
    EXPECT_EQ(end[0], end[1]);
    // A dot product under 0.9 means the tile's right axis has turned by more than about 25
    // degrees.
    EXPECT_LT(Dot(right[0], Vec3::Right()), 0.9f) << "full motion: the tile turned";
    EXPECT_NEAR(Dot(right[1], Vec3::Right()), 1, 1e-5f) << "reduced motion: it did not";
}

}  // namespace
