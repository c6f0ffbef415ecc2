// MovementStepTest - the mover's move and rotate steps: automatic and finger-driven step lengths, the
// axes, turning in place and about a pivot, the order of the four events and when they are left out.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "RunnerWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouch.h"
#include "run/Movement.h"
#include "support/ExpectNear.h"

namespace {

// A runner in a playing level, with its mover's settings as JSON members.
struct Runner {
    // Owns the scene, so the two pointers below are valid as long as it lives.
    RunnerWorld t;
    SceneObject* runner = nullptr;
    Movement* mover = nullptr;

    // `more` adds further objects to the scene as JSON, and `placement` adds position or rotation
    // members to the runner. Left empty, the runner starts at the origin facing world +z.
    explicit Runner(const std::string& settings, const std::string& more = "", const std::string& placement = "") {
        runner = t.Load(RunnerScene(settings, more, placement)).front();
        mover = runner->GetComponent<Movement>();
        // Play is on but no frame has run, so a test can still attach a log or a finger before the
        // first step.
        t.SetPlaying(true);
    }
    SceneObject* Find(const char* name) const { return t.world.Find(name); }
};

TEST(MovementStep, AutomaticStepIsRunSpeedTimesFrameTimeAlongTheAxis) {
    struct Case {
        const char* what;
        const char* axis;
        bool invert;
        float runSpeed;
        const char* rotation;  // the runner's Euler angles
        // A function and not a fixed vector, because the local axes depend on the runner's
        // rotation. It is called with the runner after the run, which is fine since nothing in
        // these cases turns it.
        Vec3 (*direction)(const SceneObject&);
    };
    auto worldZ = [](const SceneObject&) { return Vec3{0, 0, 1}; };
    auto worldXBack = [](const SceneObject&) { return Vec3{-1, 0, 0}; };
    auto worldY = [](const SceneObject&) { return Vec3{0, 1, 0}; };
    auto forward = [](const SceneObject& o) { return o.Forward(); };
    auto back = [](const SceneObject& o) { return -o.Forward(); };
    auto right = [](const SceneObject& o) { return o.Right(); };
    auto up = [](const SceneObject& o) { return o.Up(); };
    // A worked row: at 30 degrees the forward is (0.5, 0, 0.866), so speed 3 for one second leads
    // from (1, 2, 3) to about (2.5, 2, 5.6).
    const Case cases[] = {
        {"5 units per second along world z", "WorldZ", false, 5, "[0, 0, 0]", worldZ},
        {"world axes ignore the runner's turn", "WorldZ", false, 5, "[0, 40, 0]", worldZ},
        {"inverted world x", "WorldX", true, 5, "[0, 0, 0]", worldXBack},
        {"world y", "WorldY", false, 2, "[0, 0, 0]", worldY},
        {"the runner's forward", "LocalZ", false, 3, "[0, 30, 0]", forward},
        {"against the runner's forward", "LocalZ", true, 3, "[0, 30, 0]", back},
        {"the runner's right", "LocalX", false, 4, "[0, -60, 0]", right},
        {"the runner's up", "LocalY", false, 4, "[30, 0, 0]", up},
        {"run speed 0 stands still", "LocalZ", false, 0, "[0, 30, 0]", forward},
    };
    for (const Case& c : cases) {
        Runner r(R"("doMove": true, "moveType": "Automatic", "moveAxis": ")" + std::string(c.axis) +
                     R"(", "invertMoveAxis": )" + (c.invert ? "true" : "false") +
                     R"(, "runSpeed": )" + std::to_string(c.runSpeed),
                 "", R"("position": [1, 2, 3], "rotation": )" + std::string(c.rotation));
        const Vec3 start = r.runner->Position();
        // 50 frames of 0.02 s make exactly one second, so the distance covered equals the run
        // speed.
        r.t.Frames(50);  // one second of play
        ExpectNear(r.runner->Position(), start + c.direction(*r.runner) * c.runSpeed, c.what);
    }
}

TEST(MovementStep, LocalAxesAreTheMoversOwnWhenItMovesAnotherObject) {
    // The runner faces +x and the body -x, which makes the two possible axes opposite. Speed 2 for
    // half a second is one unit, so the body ends at x = 6; along its own forward it would end at
    // 4.
    Runner r(R"("doMove": true, "moveType": "Automatic", "moveAxis": "LocalZ", "runSpeed": 2, "moveTarget": "Body")",
             R"({ "name": "Body", "position": [5, 0, 0], "rotation": [0, -90, 0] })", R"("rotation": [0, 90, 0])");
    SceneObject* body = r.Find("Body");
    // Stops the test here if the target was not resolved, since the positions below would then say
    // nothing about the axis.
    ASSERT_EQ(r.mover->PosTarget().Get(), body);
    r.t.Frames(25);  // half a second
    ExpectNear(body->Position(), Vec3{5, 0, 0} + r.runner->Forward(), "body moved along the runner's forward");
    ExpectNear(r.runner->Position(), Vec3{}, "the runner itself stays");
}

TEST(MovementStep, FingerDragMovesByScaledDeltaTimesRunSpeed) {
    struct Case {
        const char* type;
        float expectedX;  // drag scaled (2, 0.5), run speed 5, frame 0.02 s
    };
    // The drag is 200 and 50 pixels on a 100-pixel screen, so 2 and 0.5 after scaling. Times speed
    // 5 and 0.02 s this gives 0.2 for X and 0.05 for Y, with the sign reversed for the inverse
    // types.
    const Case cases[] = {
        {"FingerUpdateX", 2 * 5 * 0.02f},
        {"FingerUpdateInverseX", -2 * 5 * 0.02f},
        {"FingerUpdateY", 0.5f * 5 * 0.02f},
        {"FingerUpdateInverseY", -0.5f * 5 * 0.02f},
    };
    for (const Case& c : cases) {
        Runner r(R"("doMove": true, "moveAxis": "WorldX", "runSpeed": 5, "moveType": ")" + std::string(c.type) + "\"");
        ScriptedTouch finger(r.t.world);
        finger.Press({10, 10});
        // The press gets a frame of its own, so the drag is measured from (10, 10) and a mere
        // touch is seen to move nothing.
        r.t.Frames(1);
        EXPECT_FLOAT_EQ(r.runner->Position().x, 0) << c.type << ": a finger that has not moved does not move";
        finger.MoveTo({210, 60});  // 200 and 50 pixels on a 100-pixel screen
        finger.Release();          // lifted in the same frame: later frames have no finger to clear the drag
        r.t.Frames(1);
        EXPECT_NEAR(r.runner->Position().x, c.expectedX, 1e-6f) << c.type;
        r.t.Frames(3);
        EXPECT_NEAR(r.runner->Position().x, c.expectedX, 1e-6f) << c.type << ": the drag is used once";
    }
}

TEST(MovementStep, DragTurnsByScaledDeltaTimesRotateSpeedInPlaceOrAboutThePivot) {
    struct Case {
        const char* what;
        const char* extra;
        float degrees;   // expected turn about world y
        Vec3 position;   // expected position afterwards
    };
    // The pivot lies 2 behind the runner, so a turn of 30 degrees carries the runner along a
    // circle of radius 2 to (2 sin 30, 0, -2 + 2 cos 30), about (1, 0, -0.27). Its facing turns by
    // the same angle as in place.
    const float s = std::sin(30 * 3.14159265f / 180), co = std::cos(30 * 3.14159265f / 180);
    const Case cases[] = {
        {"in place without a pivot", "", 30, {0, 0, 0}},
        {"reversed axis", R"(, "invertRotationAxis": true)", -30, {0, 0, 0}},
        {"about a pivot 2 behind", R"(, "rotateCenter": "Pivot")", 30, {2 * s, 0, -2 + 2 * co}},
    };
    for (const Case& c : cases) {
        // Drag 1 (100 pixels) x rotate speed 1500 x 0.02 s = 30 degrees.
        Runner r(R"("doRotate": true, "rotationAxis": "WorldY", "rotateSpeed": 1500)" + std::string(c.extra),
                 R"({ "name": "Pivot", "position": [0, 0, -2] })");
        ScriptedTouch finger(r.t.world);
        finger.Press({10, 10});
        r.t.Frames(1);
        finger.MoveTo({110, 10});
        finger.Release();
        r.t.Frames(1);
        const float rad = c.degrees * 3.14159265f / 180;
        // A positive turn about world y takes +z towards +x, so the forward is (sin, 0, cos) of
        // the angle.
        ExpectNear(r.runner->Forward(), Vec3{std::sin(rad), 0, std::cos(rad)}, c.what);
        ExpectNear(r.runner->Position(), c.position, c.what);
        // The finger has been lifted, so two more frames without a new drag must not repeat the
        // turn.
        r.t.Frames(2);
        ExpectNear(r.runner->Forward(), Vec3{std::sin(rad), 0, std::cos(rad)}, std::string(c.what) + ": used once");
    }
}

TEST(MovementStep, AutomaticTurnIsRotateSpeedDegreesPerSecond) {
    Runner r(R"("doRotate": true, "rotationType": "Automatic", "rotationAxis": "WorldY", "rotateSpeed": 90)");
    r.t.Frames(25);  // half a second: 45 degrees
    // The square root of one half is both the sine and the cosine of 45 degrees.
    const float h = std::sqrt(0.5f);
    ExpectNear(r.runner->Forward(), Vec3{h, 0, h}, "45 degrees about world y");
}

TEST(MovementStep, SetRotateTargetStoresTheTargetButKeepsTurningTheFirstChoice) {
    Runner r(R"("doRotate": true, "rotationType": "Automatic", "rotationAxis": "WorldY", "rotateSpeed": 90)",
             R"({ "name": "Other" })");
    SceneObject* other = r.Find("Other");
    // The call changes the stored field, but the object being turned was chosen earlier and
    // remains the runner. `RotTarget()` reports the object in use, so the two can differ.
    r.mover->SetRotateTarget(*other);
    EXPECT_EQ(r.mover->rotateTarget.Get(), other);
    r.t.Frames(25);
    EXPECT_EQ(r.mover->RotTarget().Get(), r.runner);
    // 45 degrees bring the forward's x to about 0.71, well above the limit, so the runner really
    // did turn.
    EXPECT_GT(std::abs(r.runner->Forward().x), 0.5f);
    ExpectNear(other->Forward(), Vec3{0, 0, 1}, "the later target does not turn");
}

TEST(MovementStep, TargetsDestroyedDuringPlayStopTheirStepAndAGonePivotLeavesATurnInPlace) {
    Runner r(R"("doRotate": true, "rotationType": "Automatic", "rotationAxis": "WorldY", "rotateSpeed": 90,
                "rotateCenter": "Pivot", "doMove": true, "moveType": "Automatic", "moveTarget": "Body")",
             R"({ "name": "Body" }, { "name": "Pivot", "position": [0, 0, -2] })");
    MoveEventLog log{r.t.world};
    // One complete frame runs with all targets present, so they are lost during play and not
    // before it.
    r.t.Frames(1);
    r.t.world.Destroy(*r.Find("Body"));
    r.t.world.Destroy(*r.Find("Pivot"));
    r.t.Frames(1);
    // Clearing the log after a frame without the two objects leaves just the ten frames that
    // follow to be compared.
    log.Clear();
    // Taken now because the earlier frame with the pivot has already moved the runner along its
    // circle.
    const Vec3 at = r.runner->Position();
    r.t.Frames(10);
    std::string tenTurns;
    for (int i = 0; i < 10; ++i) tenTurns += std::string(i ? " " : "") + "RotateEarly:Runner RotateLate:Runner";
    // A lost move target silences MoveEarly as well as MoveLate, whereas a lost pivot changes only
    // how the turn is made.
    EXPECT_EQ(log.Text(), tenTurns) << "no move events without the moved object";
    ExpectNear(r.runner->Position(), at, "turns in place once its pivot is gone");
}

TEST(MovementEvents, RotateThenMoveEachEarlyThenLateAndLateOnlyWhenSomethingHappened) {
    struct Case {
        const char* what;
        const char* settings;
        const char* oneFrame;
    };
    // Early is raised whenever a step is switched on and has its target, while Late needs a
    // completed step. An automatic step counts as completed even at speed 0; a finger-driven one
    // needs a drag. Choosing a type without `doRotate` or `doMove` raises nothing.
    const Case cases[] = {
        {"automatic turn and move", R"("doRotate": true, "rotationType": "Automatic", "doMove": true, "moveType": "Automatic")",
         "RotateEarly:Runner RotateLate:Runner MoveEarly:Runner MoveLate:Runner"},
        {"automatic with zero speeds still completes both steps",
         R"("doRotate": true, "rotationType": "Automatic", "rotateSpeed": 0, "doMove": true, "moveType": "Automatic", "runSpeed": 0)",
         "RotateEarly:Runner RotateLate:Runner MoveEarly:Runner MoveLate:Runner"},
        {"finger-driven without a drag", R"("doRotate": true, "doMove": true)", "RotateEarly:Runner MoveEarly:Runner"},
        {"nothing asked", R"("moveType": "Automatic", "rotationType": "Automatic")", ""},
        {"move only", R"("doMove": true, "moveType": "Automatic")", "MoveEarly:Runner MoveLate:Runner"},
        {"each event carries its own target",
         R"("doRotate": true, "rotationType": "Automatic", "rotateTarget": "Head", "doMove": true, "moveType": "Automatic", "moveTarget": "Body")",
         "RotateEarly:Head RotateLate:Head MoveEarly:Body MoveLate:Body"},
    };
    for (const Case& c : cases) {
        // Head and Body are present in all rows so that the last one can name them as its targets.
        Runner r(c.settings, R"({ "name": "Head" }, { "name": "Body" })");
        MoveEventLog log{r.t.world};
        r.t.Frames(1);
        EXPECT_EQ(log.Text(), c.oneFrame) << c.what;
    }
}

TEST(MovementEvents, AFingerDragCompletesBothStepsInTheFrameItArrives) {
    Runner r(R"("doRotate": true, "doMove": true)");
    MoveEventLog log{r.t.world};
    ScriptedTouch finger(r.t.world);
    finger.Press({10, 10});
    r.t.Frames(1);
    EXPECT_EQ(log.Text(), "RotateEarly:Runner MoveEarly:Runner");
    log.Clear();
    // Even 20 pixels count as a drag, and both steps use the same one: the rotation does not take
    // it away from the move.
    finger.MoveTo({30, 10});
    r.t.Frames(1);
    EXPECT_EQ(log.Text(), "RotateEarly:Runner RotateLate:Runner MoveEarly:Runner MoveLate:Runner");
    log.Clear();
    // The finger has not moved since the last frame, so both steps open with their early event and
    // stop there.
    finger.Release();
    r.t.Frames(1);
    EXPECT_EQ(log.Text(), "RotateEarly:Runner MoveEarly:Runner") << "a lift without a drag is no step";
}

TEST(MovementEvents, EarlySubscribersSeeTheObjectBeforeItMovesAndLateOnesAfter) {
    Runner r(R"("doMove": true, "moveType": "Automatic", "moveAxis": "WorldZ", "runSpeed": 5)");
    // Starting at -1 makes an event that was not raised distinguishable from a position of 0.
    float early = -1, late = -1;
    Movement::OnMoveEarly.In(r.t.world).Subscribe(&early, [&](SceneObject& o) { early = o.Position().z; });
    Movement::OnMoveLate.In(r.t.world).Subscribe(&late, [&](SceneObject& o) { late = o.Position().z; });
    r.t.Frames(1);
    // The callbacks write to local variables that are destroyed before the world in `r`, so they
    // are removed while both still exist.
    Movement::OnMoveEarly.In(r.t.world).Unsubscribe(&early);
    Movement::OnMoveLate.In(r.t.world).Unsubscribe(&late);
    EXPECT_FLOAT_EQ(early, 0);
    // One step of 5 x 0.02 = 0.1, already made when the late event is raised.
    EXPECT_FLOAT_EQ(late, 0.1f);
}

TEST(MovementEvents, AnEarlySubscriberThatMovesTheObjectIsStackedOnNotOverwritten) {
    // A climb's first curve step places the runner inside OnMoveEarly; the move step reads the position anew.
    Runner r(R"("doMove": true, "moveType": "Automatic", "moveAxis": "WorldZ", "runSpeed": 5)");
    // The callback lifts the runner to height 1 before the step adds 0.1 along z. If the mover had
    // read the position before raising the event, the result would be (0, 0, 0.1) and the
    // subscriber's placement would be lost.
    Movement::OnMoveEarly.In(r.t.world).Subscribe(&r, [](SceneObject& o) { o.SetPosition({0, 1, 0}); });
    r.t.Frames(1);
    Movement::OnMoveEarly.In(r.t.world).Unsubscribe(&r);
    ExpectNear(r.runner->Position(), Vec3{0, 1, 0.1f}, "placed by the subscriber, then stepped");
}

}  // namespace
