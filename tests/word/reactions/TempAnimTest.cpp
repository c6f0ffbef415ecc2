// TempAnimTest - where the children fly (eight directions from their common centre in x and y), how far
// and for how long (stopping one frame short), the spin, controllers switched off, and throws of nothing,
// of destroyed objects and of two throws at once.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReactionTestWorld.h"
#include "platform/anim/AnimController.h"
#include "platform/math/Quat.h"
#include "support/ExpectNear.h"
#include "word/TempAnim.h"

namespace {

// 1/8 s frames keep every step of t exact: with the defaults t grows by 1/32 per frame.
constexpr float kAnimFrame = 0.125f;
// 1/sqrt(2), the x and y share of a unit vector at 45 degrees, so that a diagonal throw covers the
// same length as a straight one.
constexpr float kDiagonal = 0.70710678f;

// A thrower object with a TempAnim and one child per position.
struct Thrower {
    // The world has to stay declared before the references below: members are initialised in this
    // order, and both references are made out of it.
    ReactionTestWorld t;
    SceneObject& root = t.world.CreateObject("Thrower");
    TempAnim& anim = root.AddComponent<TempAnim>();

    // Child i is created from positions[i], and the tests rely on that match when they compare
    // Child(i) with the entry of the same index.
    explicit Thrower(const std::vector<Vec3>& positions) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            t.world.CreateObject("Tile" + std::to_string(i), &root).SetPosition(positions[i]);
        t.Frames(1, kAnimFrame);  // the frame in which the resolution would call YeetLetters
    }
    // A const method can hand out a mutable object here, because root is a reference and its
    // constness does not pass on to the object.
    SceneObject& Child(std::size_t i) const { return *root.Child(i); }
    // Degrees turned about z since the start, read from the right axis (below 180).
    float Spin(std::size_t i) const {
        // fabs drops the sign, so the tests hold the amount of spin but not its sense. Past 180
        // degrees the angle would fold back; the largest turn measured is 80 degrees, in the slow
        // case.
        const Vec3 right = Child(i).Right();
        return std::fabs(std::atan2(right.y, right.x)) * 180 / std::numbers::pi_v<float>;
    }
    // Counts the sequences of the whole world, not only those of this thrower. Each test case
    // builds its own world, so the number stays that of its own throws.
    std::size_t Running() { return t.world.Sequences().RunningCount(); }
};

// The two lists are paired by index and must be equally long, since the test reads directions[i]
// for each position.
struct DirectionCase {
    const char* what;
    std::vector<Vec3> positions;
    std::vector<Vec3> directions;  // unit directions in x-y, or zero for an object that stays
};

TEST(TempAnim, ThrowsEachChildAlongOneOfEightDirectionsFromTheirCentre) {
    // Several cases vary z to show that it has no part in the direction. In the off-centre case
    // the child at (3, 0) lies at (2, -1) from the centre, which is no exact diagonal, yet it is
    // expected to fly along one.
    const DirectionCase cases[] = {
        {"four corners fly along the diagonals",
         {{-1, -1, 0}, {1, -1, 4}, {-1, 1, -2}, {1, 1, 0}},
         {{-kDiagonal, -kDiagonal, 0}, {kDiagonal, -kDiagonal, 0}, {-kDiagonal, kDiagonal, 0}, {kDiagonal, kDiagonal, 0}}},
        {"a row on the x axis: the outer two straight out, the middle one stays",
         {{-1, 2, 0}, {0, 2, 0}, {1, 2, 0}},
         {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}},
        {"a column: straight up and down", {{3, -2, 0}, {3, 5, 0}}, {{0, -1, 0}, {0, 1, 0}}},
        {"differing only in z, all stay", {{1, 1, -3}, {1, 1, 0}, {1, 1, 9}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"off-centre: the centre is (1, 1) and distances do not matter",
         {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}},
         {{-kDiagonal, -kDiagonal, 0}, {kDiagonal, -kDiagonal, 0}, {-kDiagonal, kDiagonal, 0}}},
        {"a single child is its own centre", {{4, 4, 4}}, {{0, 0, 0}}},
    };
    for (const DirectionCase& c : cases) {
        Thrower k(c.positions);
        k.anim.YeetLetters();
        // The default throw lasts 32 frames, so after 40 the children have come to rest and the
        // final position is read.
        k.t.Frames(40, kAnimFrame);
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            // 20 units along the direction, less the step that t = 1 never takes: 20 * 31/32.
            const Vec3 want = c.positions[i] + c.directions[i] * 19.375f;
            ExpectNear(k.Child(i).Position(), want, 1e-4f, std::string(c.what) + ", child " + std::to_string(i));
        }
    }
}

TEST(TempAnim, DiagonalsEndCloseToTwentyUnitsOut) {
    Thrower k({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
    k.anim.YeetLetters();
    k.t.Frames(300, 1.0f / 64);  // 256 frames of t grown by 1/256: the last step stops 0.08 units short
    // A full 20 units would add 14.14 to each axis, giving 15.14. The missing last step of 0.08
    // units is about 0.055 on each axis, just within the 0.06 tolerance.
    const Vec3 ends[] = {{-15.14f, -15.14f, 0}, {15.14f, -15.14f, 0}, {-15.14f, 15.14f, 0}, {15.14f, 15.14f, 0}};
    for (std::size_t i = 0; i < 4; ++i) ExpectNear(k.Child(i).Position(), ends[i], 0.06f, "corner " + std::to_string(i));
}

TEST(TempAnim, MovesAtItsSpeedAndStopsOneStepShortAfterDistanceOverSpeedSeconds) {
    struct Case {
        const char* what;
        float yeetSpeed, yeetDistance, rotSpeed;
        int steps;  // frames until t reaches 1: yeetDistance / yeetSpeed / kAnimFrame
    };
    // The values give whole numbers of frames: 20 / 5 / 0.125 = 32, 5 / 10 / 0.125 = 4 and 4 / 2 /
    // 0.125 = 16. Settings that do not divide evenly would break the frame counts expected below.
    const Case cases[] = {
        {"defaults: 4 s", 5, 20, 5, 32},
        {"fast and short: 0.5 s", 10, 5, 8, 4},
        {"slow: 2 s over 4 units", 2, 4, 40, 16},
    };
    for (const Case& c : cases) {
        Thrower k({{-1, 0, 0}, {1, 0, 0}});
        k.anim.yeetSpeed = c.yeetSpeed;
        k.anim.yeetDistance = c.yeetDistance;
        k.anim.rotSpeed = c.rotSpeed;
        k.anim.YeetLetters();
        const float perStep = c.yeetDistance / static_cast<float>(c.steps);  // units moved per frame
        // rotSpeed is in degrees per second: 40 turns a child by 5 degrees in each frame of 1/8 s.
        const float spinPerStep = c.rotSpeed * kAnimFrame;
        // Read before any further frame has run: YeetLetters itself takes the first step, which
        // moves nothing but already turns the child once.
        EXPECT_EQ(k.Child(1).Position().x, 1) << c.what << ": the first step is at t = 0";
        EXPECT_NEAR(k.Spin(1), spinPerStep, 1e-3f) << c.what << ": but it already spins";
        // Three frames past the end show that nothing moves or turns any more once the throw is
        // over.
        for (int frame = 1; frame <= c.steps + 3; ++frame) {
            k.t.Frames(1, kAnimFrame);
            // The frame in which t reaches 1 ends the throw without a move. In the fast case
            // frames 1 to 3 reach 1.25, 2.5 and 3.75 units, and frame 4 stays at 3.75 of 5.
            const int step = std::min(frame, c.steps - 1);
            EXPECT_NEAR(k.Child(1).Position().x, 1 + perStep * static_cast<float>(step), 1e-4f) << c.what << ", frame " << frame;
            EXPECT_NEAR(k.Child(0).Position().x, -1 - perStep * static_cast<float>(step), 1e-4f) << c.what << ", frame " << frame;
            // One more turn than moves, because the step at t = 0 had already turned the child.
            EXPECT_NEAR(k.Spin(1), spinPerStep * static_cast<float>(step + 1), 2e-3f) << c.what << ", frame " << frame;
            EXPECT_EQ(k.Running(), frame < c.steps ? 1u : 0u) << c.what << ", frame " << frame;
        }
        EXPECT_NEAR(Dot(k.Child(1).Forward(), Vec3::Forward()), 1, 1e-5f) << c.what << ": spins about its own forward axis";
    }
}

TEST(TempAnim, ThrowsChildrenWithTheirControllersDisabledAndOnlyDirectChildren) {
    Thrower k({{-1, 0, 0}, {1, 0, 0}});
    // Only the first child gets a controller, so the throw is tried on a child with one and on a
    // child without.
    AnimController& own = k.Child(0).AddComponent<AnimController>();
    SceneObject& grandchild = k.t.world.CreateObject("Shadow", &k.Child(1));
    AnimController& deeper = grandchild.AddComponent<AnimController>();
    k.t.Frames(1, kAnimFrame);
    k.anim.YeetLetters();
    EXPECT_FALSE(own.Enabled());
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(own.Calls().empty());
    EXPECT_EQ(own.Calls().back().op, AnimOp::SetEnabled);
    EXPECT_EQ(own.Calls().back().value, "false");
    EXPECT_TRUE(deeper.Enabled()) << "a grandchild is not one of the thrown objects";
    k.t.Frames(40, kAnimFrame);
    EXPECT_NEAR(k.Child(0).Position().x, -20.375f, 1e-4f) << "thrown with its controller";
    EXPECT_NEAR(k.Child(1).Position().x, 20.375f, 1e-4f) << "thrown without one";
    EXPECT_NEAR(grandchild.Position().x, 20.375f, 1e-4f) << "carried along by its parent";
}

TEST(TempAnim, ThrownObjectsKeepToTheirWorldPathsWhateverTheirParentsDo) {
    // Each step puts a thrown object at a world point, whatever its parent is or does between frames.
    struct Case {
        const char* what;
        // Called before each frame, so the step taken in that frame has to make up for whatever
        // the change did to the object's place.
        std::function<void(Thrower&, SceneObject& right, SceneObject& elsewhere, int frame)> change;
    };
    const Case cases[] = {
        {"the thrower moves, turns and grows every frame",
         [](Thrower& k, SceneObject&, SceneObject&, int frame) {
             const float f = static_cast<float>(frame);
             k.root.SetPosition({0.5f * f, 2, -1});
             k.root.SetRotation(Quat::Euler(0, 0, 10 * f));
             // Growth runs from 1.1 to 2 over the ten frames; together with the turn and the shift
             // it would carry the children off if their paths were kept relative to the parent.
             k.root.SetLocalScale(Vec3::One() * (1 + 0.1f * f));
         }},
        {"one thrown object moves to another parent",
         [](Thrower&, SceneObject& right, SceneObject& elsewhere, int frame) {
             // Frame 3 is in mid-flight, and the new parent is shifted, turned and unevenly
             // scaled, so a path kept in local coordinates would jump here.
             if (frame == 3) right.SetParent(&elsewhere);
         }},
        {"one thrown object leaves for the scene root",
         [](Thrower&, SceneObject& right, SceneObject&, int frame) {
             if (frame == 3) right.SetParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Thrower k({{-1, 0, 0}, {1, 0, 0}});
        // Taken before the flight, because Child(1) no longer finds the right object once it has
        // left the thrower.
        SceneObject& left = k.Child(0);
        SceneObject& right = k.Child(1);
        SceneObject& elsewhere = k.t.world.CreateObject("Elsewhere");
        elsewhere.SetPosition({3, 4, 5});
        elsewhere.SetRotation(Quat::Euler(0, 0, 30));
        elsewhere.SetLocalScale({2, 3, 1});
        k.anim.YeetLetters();
        for (int frame = 1; frame <= 10; ++frame) {
            c.change(k, right, elsewhere, frame);
            k.t.Frames(1, kAnimFrame);
            const float step = 0.625f * static_cast<float>(frame);  // 20 units over 32 frames
            ExpectNear(left.Position(), {-1 - step, 0, 0}, 1e-4f);
            ExpectNear(right.Position(), {1 + step, 0, 0}, 1e-4f);
        }
    }
}

TEST(TempAnim, AThrowOfNothingRunsItsCourseWithoutEffect) {
    Thrower k({});
    k.anim.YeetLetters();
    // 20 / 5 = 4 seconds are 32 frames, so after 31 the empty throw is still running and the next
    // frame ends it.
    k.t.Frames(31, kAnimFrame);
    EXPECT_EQ(k.Running(), 1u);
    k.t.Frames(1, kAnimFrame);
    EXPECT_EQ(k.Running(), 0u) << "ends after yeetDistance / yeetSpeed seconds";
}

TEST(TempAnim, LeavesOutObjectsThatAreGone) {
    Thrower k({{-1, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    SceneObject& gone = k.Child(2);
    // The handle is taken while the object lives, as the reference must not be used after Destroy.
    const ObjectRef goneRef = gone.Handle();
    k.t.world.Destroy(gone);
    // A dead handle given directly takes no part: the centre is that of the two live children.
    k.anim.StartSequence(k.anim.YeetOutwards({k.Child(0).Handle(), goneRef, k.Child(1).Handle()}));
    k.t.Frames(3, kAnimFrame);
    // Had the object at x = 3 been counted, the centre would be (-1 + 3 + 1) / 3 = 1, and this
    // child at x = 1 would have stayed where it was.
    EXPECT_NEAR(k.Child(1).Position().x, 1 + 3 * 0.625f, 1e-4f);
    // Fetched before the other child is destroyed, so the later check does not depend on the
    // indices that remain.
    SceneObject& right = k.Child(1);
    k.t.world.Destroy(k.Child(0));
    k.t.Frames(40, kAnimFrame);
    EXPECT_NEAR(right.Position().x, 20.375f, 1e-4f) << "the other keeps flying once one is destroyed";
    EXPECT_EQ(k.Running(), 0u);
}

TEST(TempAnim, ASecondThrowRunsBesideTheFirstWithTheChildrenOfTheMoment) {
    Thrower k({{-1, 0, 0}, {1, 0, 0}});
    k.anim.YeetLetters();
    k.t.Frames(4, kAnimFrame);
    SceneObject& late = k.t.world.CreateObject("Late", &k.root);
    // By now the first two are at x = -3.5 and 3.5, y = 0, so the new centre is at (0, 3.33) and
    // the late child lies straight above it.
    late.SetPosition({0, 10, 0});
    k.anim.YeetLetters();
    EXPECT_EQ(k.Running(), 2u);
    k.t.Frames(2, kAnimFrame);
    // The late child is in the second throw only, while the first two are moved by both, so its
    // path is the plain one: 10 + 2 * 0.625 = 11.25.
    EXPECT_GT(late.Position().y, 10) << "the late child is above the new centre and flies up";
    k.t.Frames(40, kAnimFrame);
    EXPECT_EQ(k.Running(), 0u);
}

TEST(TempAnim, PublishesItselfWhenMadeAndReadsItsSettingsFromContent) {
    ReactionTestWorld t;
    // Each value differs from its default, so a setting that was not read from the text would show
    // up below.
    SceneObject* root = t.Load(R"([ { "name": "Pile", "components": [
                                      { "type": "TempAnim", "yeetSpeed": 8, "rotSpeed": 30, "yeetDistance": 2 } ] } ])")
                            .front();
    auto* anim = root->GetComponent<TempAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(TempAnim::Instance.In(t.world).Get(), anim) << "published before any frame";
    EXPECT_EQ(anim->yeetSpeed, 8);
    EXPECT_EQ(anim->rotSpeed, 30);
    EXPECT_EQ(anim->yeetDistance, 2);
    EXPECT_NE(t.registry.Find("TempAnim")->operations.count("YeetLetters"), 0u);

    // Made outside any world, only to read the defaults of the fields.
    const TempAnim fresh;
    EXPECT_EQ(fresh.yeetSpeed, 5);
    EXPECT_EQ(fresh.rotSpeed, 5);
    EXPECT_EQ(fresh.yeetDistance, 20);
    t.world.Destroy(*root);
    // No frame runs between Destroy and this check, so the published reference has to go dead at
    // once.
    EXPECT_FALSE(TempAnim::Instance.In(t.world).IsAlive());
}

}  // namespace
