// PlatformJumpTest - gaps: the jump that lands on the far platform, the fall where there is none (its
// order, its straight drop and the lose panel 1.5 s later), the curve steps, the end's order, and the gap
// check that stays idle while the runner is dead, jumping or climbing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CourseWorld.h"

namespace {


// Ground up to z = 20; with `landing`, a platform again from z = 23 (a gap of 3).
struct GapCourse {
    // Members are initialised in the order they are declared: the world must exist before Build
    // fills it, and the runner before its PlatformJump is looked up. Both references point into w
    // and live as long as it does.
    CourseWorld w;
    SceneObject& runner;
    PlatformJump& jump;

    explicit GapCourse(bool landing, Vec3 start = {0, 0.5f, 0})
        : runner(Build(w, landing, start)), jump(*runner.GetComponent<PlatformJump>()) {}
    // Static because it runs while the members are still being initialised, so it may use only
    // what it is handed.
    static SceneObject& Build(CourseWorld& w, bool landing, Vec3 start) {
        w.Platform("Ground", -1, 20);
        if (landing) w.Platform("Landing", 23, 40);
        return w.Runner(start);
    }
};

}  // namespace

TEST(PlatformJump, JumpsAGapAndLandsOnTheFarPlatform) {
    GapCourse g(true);
    // Declared after the course so that it is destroyed first and unsubscribes while the world
    // still exists.
    SignalCount signals{g.w.world};
    g.jump.cp1_offset = {0, 2, 0};
    g.jump.cp2_offset = {0, 2, 0};
    g.w.Play();

    // The ground probe leaves the platform once z + 0.3 passes 20, that is from z = 19.7 on. The
    // runner covers 5 * 0.02 = 0.1 a frame, hence the tolerance of about one frame.
    g.w.FramesUntil([&] { return signals.jumpStart > 0; });
    EXPECT_NEAR(g.runner.Position().z, 19.8f, 0.11f) << "the jump starts once the ground 0.3 ahead ends";
    EXPECT_EQ(Movement::CurrentState(g.w.world), Movement::MoveState::Jumping);
    float highest = 0;
    // The condition is tested before every step and once after the last, so it doubles as a
    // sampler of the height in each frame.
    g.w.FramesUntil([&] {
        highest = std::max(highest, g.runner.Position().y);
        return signals.jumpEnd > 0;
    });
    EXPECT_GT(highest, 1.5f) << "the offsets lift the path into an arc";
    EXPECT_EQ(g.runner.Position().y, 0) << "set exactly on the landing point";
    EXPECT_NEAR(g.runner.Position().z, 23.3f, 0.11f) << "3.5 ahead of where the jump began";
    EXPECT_EQ(Movement::CurrentState(g.w.world), Movement::MoveState::Walking);
    EXPECT_FALSE(g.jump.jumping);
    EXPECT_TRUE(Movement::IsAlive.In(g.w.world));
    // The light impact belongs to the start of the jump and the medium one to its end.
    EXPECT_EQ(g.w.Haptics(), (std::vector{HapticKind::LightImpact, HapticKind::MediumImpact}));

    // 100 frames are 2 s, or 10 units of walking: from 23.3 to about 33.3, short of the platform's
    // end at 40, so no second gap can be met.
    g.w.Frames(100);
    EXPECT_NEAR(g.runner.Position().y, 0.5f, 1e-5f) << "planted and walking on";
    EXPECT_EQ(signals.jumpStart, 1);
    EXPECT_EQ(signals.jumpEnd, 1);
    EXPECT_FALSE(g.w.losePanel->ActiveSelf());
    EXPECT_EQ(g.w.RunTrace(), "run_jump");
}

TEST(PlatformJump, FallsWhereThereIsNothingToLandOnAndLosesOneAndAHalfSecondsLater) {
    for (float jumpSpeed : {2.0f, 0.5f}) {  // a drop of 0.5 s and one of 2 s: the panel keeps its time
        SCOPED_TRACE(testing::Message() << "jumpSpeed " << jumpSpeed);
        GapCourse g(false);
        SignalCount signals{g.w.world};
        AnimController& anim = g.w.Animate(g.runner);
        // The note is taken while the haptic plays, so it records how far the miss had got at that
        // moment, which the state after the frame no longer shows.
        const HapticsNotes& haptics = HapticsNotes::Install(g.w.world, [&] {
            return std::string(Movement::IsAlive.In(g.w.world) ? "alive" : "dead") + ", fall set " +
                   std::to_string(CourseWorld::TriggersSet(anim, "fall"));
        });
        g.jump.jumpSpeed = jumpSpeed;
        std::string atStart;
        Vec3 start;
        PlatformJump::OnJumpStart.In(g.w.world).Subscribe(&atStart, [&] {
            start = g.runner.Position();
            atStart = std::string(Movement::IsAlive.In(g.w.world) ? "alive" : "dead") + ", haptics " +
                      std::to_string(haptics.Log().size()) + ", fall set " +
                      std::to_string(CourseWorld::TriggersSet(anim, "fall"));
        });
        g.w.Play();

        // One frame carries the whole miss, from clearing IsAlive to the start of the drop, so
        // everything recorded below is there as soon as this loop stops.
        g.w.FramesUntil([&] { return !Movement::IsAlive.In(g.w.world); }, 2000, kExactFrame);
        PlatformJump::OnJumpStart.In(g.w.world).Unsubscribe(&atStart);
        EXPECT_EQ(atStart, "dead, haptics 1, fall set 1") << "IsAlive cleared, failure haptic, fall animation, then the drop";
        ASSERT_EQ(haptics.Log().size(), 2u);
        EXPECT_EQ(haptics.Log()[0].kind, HapticKind::Failure);
        EXPECT_EQ(haptics.Log()[0].note, "dead, fall set 0") << "the failure haptic after IsAlive, before the animation";
        EXPECT_EQ(haptics.Log()[1].kind, HapticKind::LightImpact) << "the drop's own start";
        // A frame of 1/32 s moves the runner 0.156, more than the usual 0.1, so the tolerance is
        // wider here.
        EXPECT_NEAR(start.z, 19.8f, 0.2f);

        // 48 frames of 1/32 s are exactly 1.5 s, counted from the frame of the miss. The panel
        // thus comes after the 0.5 s drop has ended but in the middle of the 2 s one, which shows
        // that it does not wait for the landing.
        const int toPanel = g.w.FramesUntil([&] { return g.w.losePanel->ActiveSelf(); }, 2000, kExactFrame);
        EXPECT_EQ(toPanel, 48) << "1.5 s after the miss";
        EXPECT_FALSE(g.w.level->IsPlaying);
        EXPECT_FALSE(g.w.winPanel->ActiveSelf());

        // At jumpSpeed 2 the drop is already over and no frame is stepped; at 0.5 it still has
        // about half a second to go.
        g.w.FramesUntil([&] { return !g.jump.jumping; }, 2000, kExactFrame);
        // Probe 2 is 5 long in CourseWorld::Runner, so the drop is 5 + 10 = 15.
        EXPECT_EQ(g.runner.Position(), start + Vec3(0, -15, 0)) << "straight down by probe 2's length + 10";
        EXPECT_EQ(Movement::CurrentState(g.w.world), Movement::MoveState::Walking) << "also after a fall";
        EXPECT_FALSE(Movement::IsAlive.In(g.w.world));
        EXPECT_EQ(signals.jumpStart, 1);
        EXPECT_EQ(signals.jumpEnd, 1);
        // The drop runs through the same move as a jump, so a fall leaves both trace lines and
        // raises both jump signals.
        EXPECT_EQ(g.w.RunTrace(), "run_fall run_jump");
    }
}

// A fall drops the runner along a straight line, and the mover stands still once the runner is dead:
// the frames from the miss to the end are the curve's steps alone.
TEST(PlatformJump, TakesOneCurveStepPerFrameAndOvershootsForOneFrame) {
    struct Case {
        float jumpSpeed, frame;
        int curveSteps;
        bool overshoots;  // t = 1.00000012 after 25 steps of 0.04 lies within float precision of the end
    };
    // Progress grows by jumpSpeed * frame: 0.04 needs 25 steps, 1/16 needs 16, and 0.08 needs 13,
    // the last of which reaches 1.04.
    for (const Case& c : {Case{2, 0.02f, 25, false}, Case{2, kExactFrame, 16, false}, Case{4, 0.02f, 13, true}}) {
        SCOPED_TRACE(testing::Message() << "jumpSpeed " << c.jumpSpeed << ", frame " << c.frame);
        GapCourse g(false, {0, 0.5f, 19.9f});
        g.jump.jumpSpeed = c.jumpSpeed;
        g.w.Play();
        g.w.Frames(1, c.frame);
        ASSERT_TRUE(g.jump.jumping) << "the first move falls";
        const Vec3 end{0, 0.5f - 15, 19.9f};
        std::vector<Vec3> path;
        // The first curve step falls in the starting frame above, and one more frame after the
        // last step sets the exact end. The recorded frames therefore equal the number of curve
        // steps. The cap of 100 stops a drop that never ends.
        while (g.jump.jumping && path.size() < 100) {
            g.w.Frames(1, c.frame);
            path.push_back(g.runner.Position());
        }
        ASSERT_EQ(static_cast<int>(path.size()), c.curveSteps);
        EXPECT_EQ(path.back(), end);
        // The entry before the final one is the last position taken from the curve itself, before
        // the runner is set on the end point.
        const Vec3 last = path[path.size() - 2];
        EXPECT_EQ(last.x, end.x);
        EXPECT_EQ(last.z, end.z);
        if (c.overshoots) {
            EXPECT_LT(last.y, end.y) << "the last curve step lies a little past the landing point";
        } else {
            EXPECT_EQ(last.y, end.y);
        }
    }
}

TEST(PlatformJump, EndsWithTheHapticBeforeTheLandingThenTheSignalThenWalking) {
    GapCourse g(true, {0, 0.5f, 19.8f});
    const HapticsNotes& haptics = HapticsNotes::Install(g.w.world, [&] { return std::to_string(g.runner.Position().z); });
    g.jump.jumpSpeed = 4;  // the last step overshoots, so "before the landing" is visible
    std::vector<std::string> seen;
    // At the start signal the jumping flag is already set while the shared state still says
    // Walking, so a subscriber sees the state from before the jump.
    PlatformJump::OnJumpStart.In(g.w.world).Subscribe(&seen, [&] {
        seen.push_back(std::string("start") + (g.jump.jumping ? " jumping" : "") +
                       (Movement::CurrentState(g.w.world) == Movement::MoveState::Walking ? " walking" : ""));
    });
    // At the end signal the runner already stands on the landing point, but the flag and the
    // Jumping state are cleared only afterwards.
    PlatformJump::OnJumpEnd.In(g.w.world).Subscribe(&seen, [&] {
        seen.push_back(std::string("end") + (g.jump.jumping ? " jumping" : "") +
                       (Movement::CurrentState(g.w.world) == Movement::MoveState::Jumping ? " in the air" : "") + " at z " +
                       std::to_string(g.runner.Position().z));
    });
    g.w.Play();
    g.w.Frames(1);
    ASSERT_TRUE(g.jump.jumping);
    g.w.FramesUntil([&] { return !g.jump.jumping; });
    PlatformJump::OnJumpStart.In(g.w.world).Unsubscribe(&seen);
    PlatformJump::OnJumpEnd.In(g.w.world).Unsubscribe(&seen);

    ASSERT_EQ(haptics.Log().size(), 2u);
    EXPECT_EQ(haptics.Log()[1].kind, HapticKind::MediumImpact);
    EXPECT_GT(std::stof(haptics.Log()[1].note), g.runner.Position().z) << "played while the runner was still past the landing point";
    // The runner has not moved since the signal, so its present z must print as the same text.
    EXPECT_EQ(seen, (std::vector<std::string>{"start jumping walking",
                                              "end jumping in the air at z " + std::to_string(g.runner.Position().z)}));
    EXPECT_EQ(g.runner.Position(), Vec3(0, 0, 19.8f + 3.5f));
    EXPECT_EQ(Movement::CurrentState(g.w.world), Movement::MoveState::Walking);
}

TEST(PlatformJump, GapCheckCastsOnlyWhatItNeeds) {
    struct Case {
        const char* name;
        float z;  // where the runner stands: 19.8 is at the edge, 5 well on the ground
        bool alive;
        Movement::MoveState state;
        bool jumping;
        // Expected casts of each probe for a single gap check.
        int probe1, probe2;
    };
    for (const Case& c : {Case{"at the edge", 19.8f, true, Movement::MoveState::Walking, false, 1, 1},
                          Case{"on the ground: no landing probe", 5, true, Movement::MoveState::Walking, false, 1, 0},
                          Case{"dead", 19.8f, false, Movement::MoveState::Walking, false, 0, 0},
                          Case{"jumping already", 19.8f, true, Movement::MoveState::Walking, true, 0, 0},
                          Case{"climbing", 19.8f, true, Movement::MoveState::Climbing, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        // No landing is built, so whenever probe 2 is cast it misses and costs the runner its
        // life.
        GapCourse g(false, {0, 0.5f, c.z});
        int probe1 = 0, probe2 = 0;
        auto& check = g.jump.jumpCheck;
        // A cast ends in either a hit or a miss, so counting both signals in one counter gives the
        // number of casts.
        check.OnRay1Hit.Subscribe(&probe1, [&](RayHit) { ++probe1; });
        check.OnRay1Miss.Subscribe(&probe1, [&] { ++probe1; });
        check.OnRay2Hit.Subscribe(&probe2, [&](RayHit) { ++probe2; });
        check.OnRay2Miss.Subscribe(&probe2, [&] { ++probe2; });
        g.w.Frames(1);  // before-first-frame calls; not playing

        Movement::IsAlive.In(g.w.world) = c.alive;
        g.jump.jumping = c.jumping;
        Movement::SetCurrentState(g.w.world, c.state);
        // Raised by hand to run the gap check once under exactly the state set above, without the
        // mover changing the position first.
        Movement::OnMoveEarly.Raise(g.w.world, g.runner);
        EXPECT_EQ(probe1, c.probe1);
        EXPECT_EQ(probe2, c.probe2);
        EXPECT_EQ(Movement::IsAlive.In(g.w.world), c.alive && c.probe2 == 0) << "only the cast landing probe's miss loses";
    }
}

TEST(PlatformJump, WithoutALevelControllerAFallStillEndsQuietly) {
    GapCourse g(false, {0, 0.5f, 19.9f});
    // The frame after Destroy lets the removal take effect, which the assertion below confirms
    // before the fall begins.
    g.w.world.Destroy(g.w.level->Object());
    g.w.Frames(1);
    ASSERT_FALSE(LevelManager::Instance.In(g.w.world).IsAlive());
    Movement::OnMoveEarly.Raise(g.w.world, g.runner);  // nobody plays, so the fall is started by hand
    ASSERT_FALSE(Movement::IsAlive.In(g.w.world));
    // 120 frames are 2.4 s, beyond both the 0.5 s drop at the default speed and the 1.5 s after
    // which the lose panel would be due.
    g.w.Frames(120);
    EXPECT_FALSE(g.jump.jumping);
    EXPECT_EQ(g.runner.Position().y, 0.5f - 15);
}
