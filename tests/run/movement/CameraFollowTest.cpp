// CameraFollowTest - the follow camera: the offset taken at start, the camera freed from its parent, the
// easing after each move (no snap, no overshoot, velocity carried between moves), frames without a move,
// and scenes that leave out the camera.
#include <string>

#include <gtest/gtest.h>

#include "RunnerWorld.h"
#include "platform/anim/Motion.h"
#include "platform/content/ContentError.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/math/Mathf.h"
#include "run/CameraFollow.h"
#include "support/ExpectThrown.h"

namespace {

// A runner (mover settings as given) at `runnerAt`, a camera at local (0, 5, -10) under a rig at (0, 0, 0)
// and the follow component on its own object, with its settings as given.
struct Followed {
    // The world owns the scene, and the three pointers below only look into it, so they hold as
    // long as this member lives and their objects are not destroyed.
    RunnerWorld t;
    SceneObject* runner = nullptr;
    SceneObject* camera = nullptr;
    CameraFollow* follow = nullptr;

    // `followSettings` is pasted straight after the comma that follows "cam", so it must contain
    // at least one JSON member and no comma at either end. `runnerAt` is the text of a JSON array.
    explicit Followed(const std::string& mover, const std::string& followSettings = R"("toFollow": "Runner")",
                      const std::string& runnerAt = "[0, 0, 0]") {
        t.Load(RunnerScene(mover,
                           R"({ "name": "Rig", "children": [ { "name": "Camera", "position": [0, 5, -10] } ] },
                              { "name": "Marker", "position": [7, 7, 7] },
                              { "name": "Follow", "components": [ { "type": "CameraFollow", "cam": "Rig/Camera", )" +
                               followSettings + " } ] }",
                           R"("position": )" + runnerAt));
        runner = t.world.Find("Runner");
        camera = t.world.Find("Camera");
        follow = t.world.Find("Follow")->GetComponent<CameraFollow>();
        // Play is switched on last, so the first frame a test runs can already contain a move
        // step. Tests that only want the component's start switch it off again.
        t.SetPlaying(true);
    }
};

// An automatic mover with speed 0 still completes a move step every frame, so the camera keeps
// easing while the runner stays where the test puts it.
constexpr const char* kStandingStill = R"("doMove": true, "moveType": "Automatic", "runSpeed": 0)";
constexpr const char* kRunningForward = R"("doMove": true, "moveType": "Automatic", "moveAxis": "WorldZ", "runSpeed": 5)";

TEST(CameraFollow, TakesTheOffsetAtStartOrKeepsTheAuthorsOne) {
    struct Case {
        const char* what;
        const char* settings;
        const char* runnerAt;
        Vec3 offset;
    };
    // The measured offset is the camera's world position minus that of the object named by
    // `toFollow`. With the runner at (1, 2, 3) it is (0-1, 5-2, -10-3) = (-1, 3, -13), and with
    // the marker at (7, 7, 7) it is (-7, -2, -17). The last row names no object, because nothing
    // is measured.
    const Case cases[] = {
        {"measured", R"("toFollow": "Runner")", "[0, 0, 0]", {0, 5, -10}},
        {"measured from a moved runner", R"("toFollow": "Runner")", "[1, 2, 3]", {-1, 3, -13}},
        {"measured from toFollow, not the runner", R"("toFollow": "Marker")", "[0, 0, 0]", {-7, -2, -17}},
        {"authored", R"("getOffsetOnStart": false, "offset": [1, 2, 3])", "[0, 0, 0]", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Followed f(kStandingStill, c.settings, c.runnerAt);
        // With play off, the single frame runs the component's start without a move step, so the
        // offset is read as start left it.
        f.t.SetPlaying(false);
        f.t.Frames(1);
        EXPECT_EQ(f.follow->offset, c.offset) << c.what;
    }
}

TEST(CameraFollow, FreesTheCameraFromItsParentKeepingItsPlacement) {
    Followed f(kStandingStill);
    SceneObject* rig = f.t.world.Find("Rig");
    // Shifting and turning the rig makes the camera's world placement differ from its local one:
    // (0, 5, -10) under a quarter turn at x = 2 becomes about (-8, 5, 0). A release that kept the
    // local values instead would show up below.
    rig->SetPosition({2, 0, 0});
    rig->SetRotation(Quat::Euler({0, 90, 0}));
    const Vec3 position = f.camera->Position();
    const Quat rotation = f.camera->Rotation();
    f.t.SetPlaying(false);
    f.t.Frames(1);
    EXPECT_FALSE(f.camera->Parent().IsAlive());
    EXPECT_EQ(f.camera->Position(), position);
    EXPECT_NEAR(Dot(f.camera->Forward(), rotation * Vec3::Forward()), 1, 1e-6f);
    rig->SetPosition({9, 9, 9});
    EXPECT_EQ(f.camera->Position(), position) << "the old parent no longer carries it";
}

TEST(CameraFollow, ACameraAlreadyInPlaceStaysThere) {
    Followed f(kStandingStill);
    f.t.Frames(30);
    EXPECT_EQ(f.camera->Position(), (Vec3{0, 5, -10}));
    // `speed` is the easing's carried velocity. It has to stay exactly zero here, since any
    // remainder would make a settled camera drift.
    EXPECT_EQ(f.follow->speed, Vec3{});
}

TEST(CameraFollow, ClosesInOnASuddenJumpOverSeveralMovesWithoutOvershootAndCarriesItsVelocity) {
    Followed f(kStandingStill);
    // This frame must come before the jump, because it measures the offset (0, 5, -10) with the
    // runner at the origin. The jump to z = 10 then puts the target at (0, 0, 10) + (0, 5, -10) =
    // (0, 5, 0), ten units ahead of the camera.
    f.t.Frames(1);
    f.runner->SetPosition({0, 0, 10});
    const Vec3 target{0, 5, 0};

    // The same easing done by hand, once with the velocity carried and once restarted at every move.
    Vec3 carried = f.camera->Position(), carriedSpeed;
    Vec3 restarted = f.camera->Position();
    float gap = 10;
    bool differs = false;
    for (int frame = 0; frame < 150; ++frame) {
        f.t.Frames(1);
        // The arguments must match the component's: 0.5 s of smoothing, a speed limit too high to
        // matter, and the test world's frame time. `carriedSpeed` is updated by the call and goes
        // into the next one.
        carried = Mathf::SmoothDamp(carried, target, carriedSpeed, 0.5f, 1e30f, RunnerWorld::kFrame);
        // A fresh zero velocity on each pass models an easing that forgets its speed between
        // moves.
        Vec3 none;
        restarted = Mathf::SmoothDamp(restarted, target, none, 0.5f, 1e30f, RunnerWorld::kFrame);
        const float z = f.camera->Position().z;
        EXPECT_NEAR(z, carried.z, 1e-4f) << "frame " << frame;
        EXPECT_LE(z, target.z) << "frame " << frame << ": passed the target";
        EXPECT_LE(target.z - z, gap) << "frame " << frame << ": moved away";
        if (frame == 0) {
            EXPECT_GT(target.z - z, 9) << "no snap in the first move";
        }
        gap = target.z - z;
        // One clear difference from the restarted easing is enough. Without this check, the
        // comparison with `carried` could pass even if both hand-made curves were the same.
        differs = differs || std::abs(z - restarted.z) > 1e-3f;
        EXPECT_FLOAT_EQ(f.camera->Position().y, 5);
        EXPECT_FLOAT_EQ(f.camera->Position().x, 0);
    }
    EXPECT_TRUE(differs) << "the velocity is carried from one move to the next";
    EXPECT_LT(gap, 0.01f) << "three seconds of a 0.5 s easing reach the target";
}

// Reduced motion eases the camera's height three times as slowly (a steadier picture over climbs and
// jumps) and leaves its following along and across the course as it is.
TEST(CameraFollow, WithReducedMotionTheHeightEasesSlowlyAndTheRestAsAlways) {
    // Index 0 holds the camera's position with full motion, index 1 with reduced motion.
    Vec3 after[2];
    for (const bool reduced : {false, true}) {
        Followed f(kStandingStill);
        f.t.world.Service<Motion>().SetReduced(reduced);
        f.t.Frames(1);
        f.runner->SetPosition({1, 2, 10});
        f.t.Frames(60);
        // The runner must still be at height 2, otherwise the target height of 2 + 5 = 7 used
        // below would be wrong.
        ASSERT_FLOAT_EQ(f.runner->Position().y, 2);
        after[reduced ? 1 : 0] = f.camera->Position();
    }
    EXPECT_FLOAT_EQ(after[1].x, after[0].x);
    EXPECT_FLOAT_EQ(after[1].z, after[0].z);
    const float target = 7;
    // Both runs start 2 units below the target and ease for 60 frames, or 1.2 s. The two limits
    // leave a wide space between the outcomes, so they do not depend on exact easing values.
    EXPECT_LT(target - after[0].y, 0.3f) << "full motion: the height is nearly there";
    EXPECT_GT(target - after[1].y, 0.8f) << "reduced motion: still well below";
    EXPECT_GT(after[1].y, 5) << "but on its way";
}

TEST(CameraFollow, FollowsTheObjectTheMoverMovedWhateverToFollowNames) {
    // Smoothing 0 puts the camera on its target at every move, so its position can be compared
    // directly. The marker only supplies the offset (-7, -2, -17). After 11 frames of 0.1 the
    // runner is at z = 1.1, which puts the camera near z = -15.9.
    Followed f(kRunningForward, R"("toFollow": "Marker", "followSmoothing": 0)");
    f.t.Frames(1);
    const Vec3 offset = f.follow->offset;
    f.t.Frames(10);
    const Vec3 expected = f.runner->Position() + offset;
    EXPECT_NEAR(f.camera->Position().z, expected.z, 1e-3f);
    EXPECT_NEAR(f.camera->Position().y, expected.y, 1e-3f);
}

TEST(CameraFollow, FramesWithoutAMoveLeaveTheCameraAndItsVelocityAlone) {
    // No `moveType` is given, so the mover is finger-driven and a frame without a drag completes
    // no move step.
    Followed f(R"("doMove": true, "moveAxis": "WorldZ", "runSpeed": 5)");
    ScriptedTouch finger(f.t.world);
    finger.Press({10, 10});
    f.t.Frames(1);
    finger.MoveTo({110, 10});  // one move of 5 x 1 x 0.02 along z
    f.t.Frames(1);
    const Vec3 afterMove = f.camera->Position();
    const Vec3 speed = f.follow->speed;
    // The velocity has to be non-zero here, or finding it unchanged after the idle frames would
    // prove nothing.
    EXPECT_GT(speed.z, 0);
    f.t.Frames(20);  // the finger holds still: no move steps
    EXPECT_EQ(f.camera->Position(), afterMove);
    EXPECT_EQ(f.follow->speed, speed);
    f.t.SetPlaying(false);
    f.t.Frames(5);
    EXPECT_EQ(f.camera->Position(), afterMove) << "nor while the level is not played";
}

TEST(CameraFollow, ASceneWithoutTheCameraOrTheMeasuredObjectIsRefused) {
    struct Case {
        const char* settings;
        const char* field;
    };
    // The first row leaves out `cam`. The second has the camera but no `toFollow`, which is
    // required because the offset is measured at start by default.
    const Case cases[] = {
        {R"("toFollow": "Runner")", "cam:"},
        {R"("cam": "Camera")", "toFollow:"},
    };
    for (const Case& c : cases) {
        RunnerWorld t;
        // The trace names the field in failures reported from inside the shared helper.
        SCOPED_TRACE(c.field);
        ExpectContentError(
            [&] {
                t.Load(std::string(R"([ { "name": "Runner" }, { "name": "Camera" },
                                        { "name": "Follow", "components": [ { "type": "CameraFollow", )") +
                       c.settings + " } ] } ]");
            },
            {.mentions = {c.field, "Follow"}});
    }
    RunnerWorld t;
    // With measuring switched off, `toFollow` has no use at start and may be left out.
    EXPECT_NO_THROW(t.Load(R"([ { "name": "Camera" }, { "name": "Follow", "components": [
                                { "type": "CameraFollow", "cam": "Camera", "getOffsetOnStart": false } ] } ])"));
}

}  // namespace
