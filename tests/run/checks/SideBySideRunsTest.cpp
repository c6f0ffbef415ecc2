// SideBySideRunsTest - two run worlds live in one process and step in turn: the run's signals, its
// shared state (IsAlive, CurrentState) and its Instance slots stay within the world that raised them.
#include <gtest/gtest.h>

#include "CourseWorld.h"

namespace {

// Both runs advance one frame each in the same loop, so a signal or flag shared between worlds
// would show as a wrong count or an early end in the other run.
TEST(SideBySideRuns, ATrapInOneWorldLeavesTheOtherRunnerRunningToItsFinish) {
    // Course a: a step to climb, then the finish. Course b: a trap on flat ground.
    CourseWorld a, b;
    SignalCount signalsA{a.world}, signalsB{b.world};
    a.Platform("Ground", -1, 10);
    a.Platform("Step", 10, 20, 1);
    // The pad follows a step whose top is at 1, so its height is set by hand; z 22 is the middle
    // of 20 to 24. The runner has to walk onto it without another climb, as climbStart must stay
    // 1.
    a.FinishPad(20, 24).SetPosition({0, 0.5f, 22});
    SceneObject& runnerA = a.Runner();
    b.Platform("Ground", -1, 30);
    b.Trap(8);
    SceneObject& runnerB = b.Runner();
    a.Play();
    b.Play();

    int frames = 0;
    // The panels appear some time after the runs end. The cap of 2000 frames lets a run that never
    // ends fail at the checks below instead of looping forever.
    while (!(a.winPanel->ActiveSelf() && b.losePanel->ActiveSelf()) && frames < 2000) {
        a.Frames(1);
        b.Frames(1);
        ++frames;
        // Only the frames between b's hit and a's finish tell anything, since a's own finish
        // clears its flag too.
        if (signalsB.trapHit > 0 && signalsA.finish == 0) {
            EXPECT_TRUE(Movement::IsAlive.In(a.world)) << "b's trap hit ends b's run only (frame " << frames << ")";
        }
    }
    EXPECT_EQ(signalsA.climbStart, 1);
    EXPECT_EQ(signalsA.finish, 1);
    EXPECT_EQ(signalsA.trapHit, 0);
    EXPECT_EQ(signalsB.trapHit, 1);
    EXPECT_EQ(signalsB.climbStart, 0) << "a's climb is not heard in b";
    EXPECT_EQ(signalsB.finish, 0);
    EXPECT_TRUE(a.winPanel->ActiveSelf());
    EXPECT_FALSE(a.losePanel->ActiveSelf());
    EXPECT_TRUE(b.losePanel->ActiveSelf());
    EXPECT_FALSE(b.winPanel->ActiveSelf());
    EXPECT_GT(runnerA.Position().z, 20) << "a's runner reached its finish pad";
    EXPECT_LT(runnerB.Position().z, 8) << "b's runner stopped before its trap";
    EXPECT_EQ(a.RunTrace(), "run_climb run_finish");
    EXPECT_EQ(b.RunTrace(), "run_trap");

    EXPECT_EQ(LevelManager::Instance.In(a.world).Get(), a.level);
    EXPECT_EQ(LevelManager::Instance.In(b.world).Get(), b.level);
    EXPECT_NE(WinConfetti::Instance.In(a.world).Get(), nullptr);
    EXPECT_EQ(WinConfetti::Instance.In(b.world).Get(), nullptr) << "b has no finish of its own";
}

TEST(SideBySideRuns, EachWorldKeepsTheStateOfItsOwnMover) {
    CourseWorld a, b;
    a.Platform("Ground", -1, 10);
    a.Platform("Step", 10, 20, 1);
    a.Runner();
    b.Platform("Ground", -1, 30);
    b.Runner();
    a.Play();
    b.Play();
    // Only a is stepped here, so b has not yet had a frame when a reaches its climb.
    a.FramesUntil([&] { return Movement::CurrentState(a.world) == Movement::MoveState::Climbing; });
    ASSERT_EQ(Movement::CurrentState(a.world), Movement::MoveState::Climbing);
    b.Frames(1);
    EXPECT_EQ(Movement::CurrentState(b.world), Movement::MoveState::Walking) << "b's runner is still walking";
    Movement::IsAlive.In(b.world) = false;
    EXPECT_TRUE(Movement::IsAlive.In(a.world));
}

}  // namespace
