// StairClimbTest - climbs onto steps: the climb on a course, its curve steps against the frame time and
// the overshooting last step, the control points, the order of its signals and state, and the step
// check that stays idle while the runner is dead, climbing or jumping.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "CourseWorld.h"

namespace {


// Ground up to z = 10 and a step from there on whose top is at 1; the runner stands 0.5 short of it, so
// its first move starts a climb. Probe 2 lands at (0, 1, 10.3).
struct StepCourse {
    CourseWorld w;
    SceneObject& runner;
    StairClimb& climb;
    static constexpr Vec3 kStart{0, 0.5f, 9.5f};
    static constexpr Vec3 kLanding{0, 1, 10.3f};

    StepCourse() : runner(Build(w)), climb(*runner.GetComponent<StairClimb>()) {}
    static SceneObject& Build(CourseWorld& w) {
        w.Platform("Ground", -1, 10);
        w.Platform("Step", 10, 30, 1);
        return w.Runner(kStart);
    }
};

// Distance of p from the line through a and b.
float OffLine(Vec3 p, Vec3 a, Vec3 b) { return Cross(p - a, (b - a).Normalized()).Length(); }

}  // namespace

TEST(StairClimb, ClimbsAStepAheadAlongTheCurveAndWalksOnOnTop) {
    CourseWorld w;
    SignalCount signals{w.world};
    w.Platform("Ground", -1, 10);
    w.Platform("Step", 10, 30, 1);
    SceneObject& runner = w.Runner();
    auto& climb = *runner.GetComponent<StairClimb>();
    float startZ = 0;
    StairClimb::OnClimbStart.In(w.world).Subscribe(&startZ, [&] { startZ = runner.Position().z; });
    w.Play();

    const int walked = w.FramesUntil([&] { return signals.climbStart > 0; });
    StairClimb::OnClimbStart.In(w.world).Unsubscribe(&startZ);
    EXPECT_NEAR(startZ, 9.45f, 0.06f) << "the climb starts once the step is 0.6 ahead";
    EXPECT_EQ(Movement::CurrentState(w.world), Movement::MoveState::Climbing);
    EXPECT_TRUE(climb.climbing);
    EXPECT_GT(walked, 80);

    w.FramesUntil([&] { return signals.climbEnd > 0; });
    EXPECT_NEAR(runner.Position().y, 1, 1e-5f) << "set exactly on the landing point on top of the step";
    EXPECT_GT(runner.Position().z, 10);
    EXPECT_EQ(Movement::CurrentState(w.world), Movement::MoveState::Walking);
    EXPECT_FALSE(climb.climbing);
    EXPECT_EQ(w.Haptics(), (std::vector{HapticKind::LightImpact, HapticKind::MediumImpact}));

    const float z = runner.Position().z;
    w.Frames(20);
    EXPECT_NEAR(runner.Position().y, 1.5f, 1e-5f) << "planted on the step again";
    EXPECT_NEAR(runner.Position().z, z + 2, 1e-3f);
    EXPECT_EQ(signals.climbStart, 1);
    EXPECT_EQ(signals.climbEnd, 1);
    EXPECT_EQ(signals.jumpStart, 0) << "the edge of the step is not taken for a gap";
    EXPECT_TRUE(Movement::IsAlive.In(w.world));
    EXPECT_EQ(w.RunTrace(), "run_climb");
}

// A climb that starts in frame 1 takes its curve step k in frame k and ends one frame after the step
// that reaches t = 1: about 1 / (climbSpeed x frame time) steps.
TEST(StairClimb, TakesOneCurveStepPerFrameFromTheFrameItStarts) {
    struct Case {
        float climbSpeed, frame;
        int curveSteps;
    };
    for (const Case& c : {Case{2, 0.02f, 25}, Case{2, kExactFrame, 16}, Case{4, 0.02f, 13}, Case{0.5f, 0.1f, 20}}) {
        SCOPED_TRACE(testing::Message() << "climbSpeed " << c.climbSpeed << ", frame " << c.frame);
        StepCourse s;
        s.climb.climbSpeed = c.climbSpeed;
        s.w.Play();
        s.w.Frames(1, c.frame);
        ASSERT_TRUE(s.climb.climbing) << "the first move starts the climb";
        const int more = s.w.FramesUntil([&] { return !s.climb.climbing; }, 1000, c.frame);
        EXPECT_EQ(more, c.curveSteps) << "steps 2..n, then the frame that sets the runner on the landing point";
        EXPECT_EQ(s.runner.Position(), StepCourse::kLanding);
    }
}

TEST(StairClimb, WithZeroOffsetsMovesAlongTheSegmentAndOvershootsForOneFrame) {
    StepCourse s;
    s.climb.climbSpeed = 4;  // 13 steps of 0.08 at 0.02 s: the last one reaches t = 1.04
    s.w.Play();
    s.w.Frames(1);
    std::vector<Vec3> path;
    while (s.climb.climbing) {
        s.w.Frames(1);
        path.push_back(s.runner.Position());
    }
    ASSERT_EQ(path.size(), 13u);
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        EXPECT_LT(OffLine(path[k], StepCourse::kStart, StepCourse::kLanding), 1e-4f) << "frame " << k + 2;
        if (k > 0) {
            EXPECT_GT(path[k].z, path[k - 1].z) << "always forward";
        }
    }
    const Vec3 overshoot = path[path.size() - 2];
    EXPECT_GT(overshoot.z, StepCourse::kLanding.z) << "the curve point for t = 1.04 lies a little past the landing point";
    EXPECT_GT(overshoot.y, StepCourse::kLanding.y);
    EXPECT_EQ(path.back(), StepCourse::kLanding);
}

TEST(StairClimb, PlacesTheControlPointsByTheClampedProgressesAndTheOffsets) {
    // At t = 0.5 the curve stands at 1/8 start + 3/8 cp1 + 3/8 cp2 + 1/8 end: with progresses p and 1 - p
    // that is the middle of the segment plus 3/4 of the (shared) offset. At 1/32 s and climbSpeed 2, t
    // reaches 0.5 in frame 8.
    struct Case {
        const char* name;
        float cp1, cp2;
        Vec3 offset;
        Vec3 atHalf;
    };
    const Vec3 middle{0, 0.75f, 9.9f};
    for (const Case& c : {Case{"defaults", 0.1f, 0.9f, {}, middle},
                          Case{"progresses outside 0..1 count as 0 and 1", -0.5f, 1.7f, {}, middle},
                          Case{"a lifted arc", 0.1f, 0.9f, {0, 2, 0}, middle + Vec3{0, 1.5f, 0}},
                          Case{"a sideways arc", 0.3f, 0.7f, {1, 0, -0.4f}, middle + Vec3{0.75f, 0, -0.3f}}}) {
        SCOPED_TRACE(c.name);
        StepCourse s;
        s.climb.cp1_progress = c.cp1;
        s.climb.cp2_progress = c.cp2;
        s.climb.cp1_offset = c.offset;
        s.climb.cp2_offset = c.offset;
        s.w.Play();
        s.w.Frames(8, kExactFrame);
        const Vec3 p = s.runner.Position();
        EXPECT_NEAR(p.x, c.atHalf.x, 1e-5f);
        EXPECT_NEAR(p.y, c.atHalf.y, 1e-5f);
        EXPECT_NEAR(p.z, c.atHalf.z, 1e-5f);
    }
    // With the progresses 0 and 1 the curve is the eased straight run 3t^2 - 2t^3 of the way: progresses
    // beyond the ends must give exactly that, not a path that leaves the segment.
    StepCourse a, b;
    a.climb.cp1_progress = -3;
    a.climb.cp2_progress = 8;
    b.climb.cp1_progress = 0;
    b.climb.cp2_progress = 1;
    a.w.Play();
    b.w.Play();
    for (int f = 0; f < 10; ++f) {
        a.w.Frames(1);
        b.w.Frames(1);
        EXPECT_EQ(a.runner.Position(), b.runner.Position()) << "frame " << f + 1;
    }
}

TEST(StairClimb, RaisesItsSignalsAroundTheStateChanges) {
    StepCourse s;
    s.climb.climbSpeed = 4;  // the last curve step overshoots, so "on top" tells the end's order
    const HapticsNotes& haptics = HapticsNotes::Install(s.w.world, [&] {
        return s.runner.Position() == StepCourse::kLanding ? "on top" : "on the way";
    });
    std::vector<std::string> seen;
    auto state = [&] {
        switch (Movement::CurrentState(s.w.world)) {
            case Movement::MoveState::Walking: return "Walking";
            case Movement::MoveState::Climbing: return "Climbing";
            case Movement::MoveState::Jumping: return "Jumping";
        }
        return "?";
    };
    auto note = [&](const char* what) {
        seen.push_back(std::string(what) + " " + state() + (s.climb.climbing ? " climbing" : "") + " haptics " +
                       std::to_string(haptics.Log().size()));
    };
    StairClimb::OnClimbStart.In(s.w.world).Subscribe(&seen, [&] { note("start"); });
    StairClimb::OnClimbEnd.In(s.w.world).Subscribe(&seen, [&] { note("end"); });
    s.w.Play();
    s.w.Frames(1);
    Movement::IsAlive.In(s.w.world) = false;  // a death during the climb does not stop it
    s.w.FramesUntil([&] { return !s.climb.climbing; });
    StairClimb::OnClimbStart.In(s.w.world).Unsubscribe(&seen);
    StairClimb::OnClimbEnd.In(s.w.world).Unsubscribe(&seen);

    EXPECT_EQ(seen, (std::vector<std::string>{"start Walking climbing haptics 0", "end Climbing climbing haptics 2"}));
    ASSERT_EQ(haptics.Log().size(), 2u);
    EXPECT_EQ(haptics.Log()[0].kind, HapticKind::LightImpact);
    EXPECT_EQ(haptics.Log()[1].kind, HapticKind::MediumImpact);
    EXPECT_EQ(haptics.Log()[1].note, "on top") << "the climber is set on the step before the haptic";
    EXPECT_EQ(Movement::CurrentState(s.w.world), Movement::MoveState::Walking);
}

TEST(StairClimb, StepCheckCastsNoProbeWhileDeadClimbingOrJumping) {
    struct Case {
        const char* name;
        bool alive, climbing;
        Movement::MoveState state;
        bool casts;
    };
    for (const Case& c : {Case{"walking and alive", true, false, Movement::MoveState::Walking, true},
                          Case{"dead", false, false, Movement::MoveState::Walking, false},
                          Case{"climbing already", true, true, Movement::MoveState::Walking, false},
                          Case{"jumping", true, false, Movement::MoveState::Jumping, false}}) {
        SCOPED_TRACE(c.name);
        StepCourse s;
        int casts = 0;
        // The slope probes of the runner and both probes of the climb check.
        auto& slope = s.runner.GetComponent<Movement>()->slopeCheck;
        slope.OnRay1Hit.Subscribe(&casts, [&](RayHit) { ++casts; });
        slope.OnRay1Miss.Subscribe(&casts, [&] { ++casts; });
        s.climb.climbCheck.OnRay1Hit.Subscribe(&casts, [&](RayHit) { ++casts; });
        s.climb.climbCheck.OnRay1Miss.Subscribe(&casts, [&] { ++casts; });
        s.climb.climbCheck.OnRay2Miss.Subscribe(&casts, [&] { ++casts; });
        s.w.Frames(1);  // before-first-frame calls: the climb check listens from here on; not playing yet

        Movement::IsAlive.In(s.w.world) = c.alive;
        s.climb.climbing = c.climbing;
        Movement::SetCurrentState(s.w.world, c.state);
        Movement::OnMoveEarly.Raise(s.w.world, s.runner);
        EXPECT_EQ(casts > 0, c.casts);
        EXPECT_EQ(s.runner.Position() != StepCourse::kStart, c.casts) << "only the cast check climbs";
    }
}

TEST(StairClimb, AStepCheckThatFindsNoStepOrNoLandingStartsNoClimb) {
    struct Case {
        const char* name;
        float stepTop;  // the step's top; 0 is level ground
        float probe2Length;
    };
    for (const Case& c : {Case{"level ground", 0, 3}, Case{"a step but a landing probe too short", 1, 0.5f}}) {
        SCOPED_TRACE(c.name);
        CourseWorld w;
        SignalCount signals{w.world};
        w.Platform("Ground", -1, 10);
        w.Platform("Ahead", 10, 30, c.stepTop);
        SceneObject& runner = w.Runner(StepCourse::kStart);
        runner.GetComponent<StairClimb>()->climbCheck.ray2data.length = c.probe2Length;
        w.Play();
        w.Frames(5);
        EXPECT_FALSE(runner.GetComponent<StairClimb>()->climbing);
        EXPECT_EQ(signals.climbStart, 0);
    }
}

TEST(StairClimb, StopsWithItsComponent) {
    StepCourse s;
    SignalCount signals{s.w.world};
    s.w.Play();
    s.w.Frames(3);
    ASSERT_TRUE(s.climb.climbing);
    s.w.world.Destroy(s.climb);
    s.w.Frames(1);
    const Vec3 p = s.runner.Position();
    s.w.level->IsPlaying = false;
    s.w.Frames(40);
    EXPECT_EQ(s.runner.Position(), p) << "no more curve steps";
    EXPECT_EQ(signals.climbEnd, 0);
}
