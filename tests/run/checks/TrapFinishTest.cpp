// TrapFinishTest - the ends of a run: a trap hit that loses once with the lose panel 1.5 s later, the
// finish that wins once with the confetti and the win panel 1 s later, only the nearest hit examined,
// the sweep's origin in the runner's axes, the checks running only after a move, the subscriber order
// between the two checks, the debug spheres, and WinConfetti's slot.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CourseWorld.h"
#include "platform/debug/DebugDraw.h"

namespace {


}  // namespace

// Follows one run past its end: first to the frame of the hit, then to the panel, then well beyond
// it to see that nothing happens twice. The order inside the hit is read from two observers: the
// signal's subscriber sees the runner still alive, the haptic's note sees it dead with the trigger
// already set.
TEST(TrapChecker, ATrapHitEndsTheRunOnceAndShowsTheLosePanelLater) {
    CourseWorld w;
    SignalCount signals{w.world};
    w.Platform("Ground", -1, 30);
    w.Trap(8);
    w.FinishPad(30, 32);  // out of reach: the run ends at the trap
    SceneObject& runner = w.Runner();
    AnimController& anim = w.Animate(runner);
    // The note is made at the moment a haptic plays, so it keeps the state of that moment and not
    // the state after the whole frame.
    const HapticsNotes& haptics = HapticsNotes::Install(w.world, [&] {
        return std::string(Movement::IsAlive.In(w.world) ? "alive" : "dead") + ", die set " + std::to_string(CourseWorld::TriggersSet(anim, "die"));
    });
    bool aliveAtSignal = true;
    // The variable's address is the subscription's key; the same address must be given to
    // Unsubscribe below.
    TrapChecker::OnTrapHit.In(w.world).Subscribe(&aliveAtSignal, [&] { aliveAtSignal = Movement::IsAlive.In(w.world); });
    w.Play();

    // Frames of 1/32 s add up without rounding, which lets the delay to the panel be checked as an
    // exact number of frames.
    w.FramesUntil([&] { return signals.trapHit > 0; }, 2000, kExactFrame);
    TrapChecker::OnTrapHit.In(w.world).Unsubscribe(&aliveAtSignal);
    EXPECT_TRUE(aliveAtSignal) << "raised before IsAlive is cleared";
    EXPECT_FALSE(Movement::IsAlive.In(w.world));
    // The trap's near face is at 8 - 0.5 = 7.5. The sphere's front is its radius 0.25 plus the
    // range 2.5 ahead of the runner, so the first hit comes at z = 4.75. The runner covers about
    // 0.156 in one frame of 1/32 s, hence the tolerance of 0.16.
    EXPECT_NEAR(runner.Position().z, 8 - 0.5f - 0.25f - 2.5f, 0.16f) << "the sphere's reach meets the trap's face";
    EXPECT_EQ(CourseWorld::TriggersSet(anim, "die"), 1);
    ASSERT_EQ(haptics.Log().size(), 1u);
    EXPECT_EQ(haptics.Log()[0].kind, HapticKind::Failure);
    EXPECT_EQ(haptics.Log()[0].note, "dead, die set 1") << "the failure haptic comes last";

    const Vec3 stopped = runner.Position();
    // Counting starts at the frame of the hit: 48 frames of 1/32 s are 1.5 s.
    const int toPanel = w.FramesUntil([&] { return w.losePanel->ActiveSelf(); }, 2000, kExactFrame);
    EXPECT_EQ(toPanel, 48) << "1.5 s after the hit";
    EXPECT_FALSE(w.level->IsPlaying);

    // Another 6.25 s, long enough for a repeated hit, haptic or trigger to show in the counts
    // below.
    w.Frames(200, kExactFrame);
    EXPECT_EQ(runner.Position(), stopped) << "a dead runner does not move";
    EXPECT_EQ(signals.trapHit, 1);
    EXPECT_EQ(signals.finish, 0);
    EXPECT_EQ(CourseWorld::TriggersSet(anim, "die"), 1);
    EXPECT_EQ(haptics.Log().size(), 1u);
    EXPECT_FALSE(w.winPanel->ActiveSelf());
    EXPECT_EQ(w.RunTrace(), "run_trap");
}

// The counterpart of the trap run: the same steps from the signal to the panel, with the effect
// object watched as well, because it is shown in the frame of the finish but bursts only later.
TEST(FinishChecker, TheFinishWinsOnceWithTheConfettiAndTheWinPanelLater) {
    CourseWorld w;
    SignalCount signals{w.world};
    w.Platform("Ground", -1, 10);
    SceneObject& pad = w.FinishPad(10, 12);
    w.Platform("Beyond", 12, 30);
    SceneObject& fx = *pad.FindChild("Confetti");
    auto& effect = *fx.GetComponent<ParticleEffect>();
    SceneObject& runner = w.Runner();
    bool aliveAtSignal = false;
    FinishChecker::OnFinish.In(w.world).Subscribe(&aliveAtSignal, [&] { aliveAtSignal = Movement::IsAlive.In(w.world); });
    // The slot is filled as soon as the pad is made, before play and before any frame has run.
    ASSERT_EQ(WinConfetti::Instance.In(w.world).Get(), pad.GetComponent<WinConfetti>());
    EXPECT_FALSE(fx.ActiveSelf()) << "hidden from its creation";
    w.Play();

    w.FramesUntil([&] { return signals.finish > 0; }, 2000, kExactFrame);
    FinishChecker::OnFinish.In(w.world).Unsubscribe(&aliveAtSignal);
    EXPECT_TRUE(aliveAtSignal) << "raised before IsAlive is cleared";
    EXPECT_FALSE(Movement::IsAlive.In(w.world));
    // The finish check looks below the runner, so it cannot win before the runner itself is over
    // the pad, which begins at 10.
    EXPECT_GE(runner.Position().z, 10);
    // The object is already switched on here while its list of bursts is still empty; the single
    // burst is found once the panel is up.
    EXPECT_TRUE(fx.ActiveSelf());
    EXPECT_TRUE(effect.Bursts().empty()) << "no confetti on the way";
    // The course is level from end to end, so no climb or jump adds its own haptics to this list.
    EXPECT_EQ(w.Haptics(), std::vector{HapticKind::Success});

    const int toPanel = w.FramesUntil([&] { return w.winPanel->ActiveSelf(); }, 2000, kExactFrame);
    // 32 frames of 1/32 s are 1 s, counted from the frame of the finish.
    EXPECT_EQ(toPanel, 32) << "1 s after the finish";
    EXPECT_EQ(effect.Bursts().size(), 1u) << "the confetti burst as its object came into play";
    EXPECT_FALSE(w.level->IsPlaying);

    w.Frames(100, kExactFrame);
    EXPECT_EQ(signals.finish, 1);
    EXPECT_EQ(signals.trapHit, 0);
    EXPECT_EQ(effect.Bursts().size(), 1u);
    EXPECT_EQ(w.Haptics(), std::vector{HapticKind::Success});
    EXPECT_FALSE(w.losePanel->ActiveSelf());
    EXPECT_EQ(w.RunTrace(), "run_finish");
}

// One raising of OnMoveLate on a runner that stands on the finish with a trap in reach: the check that
// listens first ends the run, and the other then stays idle.
TEST(TrapAndFinishCheckers, TheFirstListenerEndsTheRunAndTheOtherStaysIdle) {
    for (bool trapFirst : {true, false}) {
        SCOPED_TRACE(trapFirst ? "trap check first" : "finish check first");
        CourseWorld w;
        SignalCount signals{w.world};
        // Both checks must be able to succeed from the same spot: the pad lies under the runner at
        // z = 0, and the trap's face at 1.5 is within the sweep's reach of 2.75. Only the order of
        // listening then decides the outcome.
        w.FinishPad(-1, 2);
        w.Trap(2);
        // The runner is made without its checkers here, so that the order in which they are added
        // below is the order in which they listen.
        SceneObject& runner = w.Runner({0, 0.5f, 0}, false);
        if (trapFirst) runner.AddComponent<TrapChecker>();
        auto& finish = runner.AddComponent<FinishChecker>();
        if (!trapFirst) runner.AddComponent<TrapChecker>();
        // The trap checker was added in one of two places, so it is looked up afterwards for both
        // orders.
        auto& trap = *runner.GetComponent<TrapChecker>();
        trap.trapTag = "Trap";
        trap.trapLayers = LayerSet::Of({CourseWorld::kTrap});
        finish.finishTag = "Finish";
        finish.rayLayers = LayerSet::Of({CourseWorld::kGround});
        // The checkers begin to listen with their first frame. The level is not playing, so the
        // runner makes no move and no check runs before the raise below.
        w.Frames(1);

        Movement::OnMoveLate.Raise(w.world, runner);
        EXPECT_EQ(signals.trapHit, trapFirst ? 1 : 0);
        EXPECT_EQ(signals.finish, trapFirst ? 0 : 1);
        // The run is over now, so a second raise must leave the total at 1 whichever check came
        // first.
        Movement::OnMoveLate.Raise(w.world, runner);
        EXPECT_EQ(signals.trapHit + signals.finish, 1);
    }
}

// Each case raises OnMoveLate once by hand on a standing runner. The layers decide what the sweep
// can meet at all, and the tag is then compared on the nearest object met, so a blocker matters
// only if it is on the sweep's layers.
TEST(TrapChecker, ExaminesOnlyTheNearestHitOnItsLayers) {
    struct Case {
        const char* name;
        int blockerLayer;  // -1: no blocker between the runner and the trap
        std::string trapTag;
        int trapLayer;
        bool hit;
    };
    const int ground = CourseWorld::kGround, trapLayer = CourseWorld::kTrap;
    // The two blocker cases differ only in layer. On the trap layer the untagged block is the
    // nearest hit and the trap behind it is not examined; on the ground layer the sweep passes
    // through it and finds the trap.
    for (const Case& c : {Case{"a trap in reach", -1, "Trap", trapLayer, true},
                          Case{"an untagged block on the trap layers in front", trapLayer, "Trap", trapLayer, false},
                          Case{"a block on another layer in front", ground, "Trap", trapLayer, true},
                          Case{"another tag", -1, "Spikes", trapLayer, false},
                          Case{"a trap on a layer the sweep ignores", -1, "Trap", ground, false}}) {
        SCOPED_TRACE(c.name);
        CourseWorld w;
        SignalCount signals{w.world};
        w.Platform("Ground", -1, 10);
        SceneObject& trap = w.Trap(2.5f, c.trapTag);
        // Replaces the layer the trap was made with, so that the tag can be right while the layer
        // is wrong.
        trap.SetLayer(c.trapLayer);
        // The block spans z 1.1 to 1.3, well before the trap's face at 2.
        if (c.blockerLayer >= 0) w.Box("Block", {0, 0.5f, 1.2f}, {1, 1, 0.2f}, c.blockerLayer);
        SceneObject& runner = w.Runner();
        w.Frames(1);
        Movement::OnMoveLate.Raise(w.world, runner);
        EXPECT_EQ(signals.trapHit, c.hit ? 1 : 0);
        EXPECT_EQ(Movement::IsAlive.In(w.world), !c.hit);
    }
}

TEST(FinishChecker, ExaminesOnlyTheNearestHitBelowAWalkingRunner) {
    struct Case {
        const char* name;
        float runnerY;
        bool cover;  // an untagged slab on the ray's layers between the runner and the finish
        Movement::MoveState state;
        bool alive;
        bool wins;
    };
    // The first case is the only winning one, and each other case changes one condition of it:
    // what lies nearest below, the height, the state, or being alive.
    for (const Case& c : {Case{"standing on the finish", 0.5f, false, Movement::MoveState::Walking, true, true},
                          Case{"the finish hidden under a slab", 0.5f, true, Movement::MoveState::Walking, true, false},
                          Case{"the finish beyond the ray", 2.5f, false, Movement::MoveState::Walking, true, false},
                          Case{"climbing over it", 0.5f, false, Movement::MoveState::Climbing, true, false},
                          Case{"jumping over it", 0.5f, false, Movement::MoveState::Jumping, true, false},
                          Case{"dead", 0.5f, false, Movement::MoveState::Walking, false, false}}) {
        SCOPED_TRACE(c.name);
        CourseWorld w;
        SignalCount signals{w.world};
        w.FinishPad(-1, 2);
        // The slab fills y 0.05 to 0.15, between the runner's centre at 0.5 and the pad, so a ray
        // going down meets it first.
        if (c.cover) w.Box("Slab", {0, 0.1f, 0}, {2, 0.1f, 2});
        SceneObject& runner = w.Runner({0, c.runnerY, 0});
        w.Frames(1);
        // Alive and state are set after the first frame and right before the raise, so the check
        // reads exactly the values of the case.
        Movement::IsAlive.In(w.world) = c.alive;
        Movement::SetCurrentState(w.world, c.state);
        Movement::OnMoveLate.Raise(w.world, runner);
        EXPECT_EQ(signals.finish, c.wins ? 1 : 0);
        // The effect is hidden from its creation, so its visibility shows whether the win was
        // celebrated.
        EXPECT_EQ(WinConfetti::Instance.In(w.world)->winFx->ActiveSelf(), c.wins);
    }
}

TEST(TrapAndFinishCheckers, RunOnlyAfterAMoveOfTheRunner) {
    struct Case {
        const char* name;
        bool playing;
        Movement::MoveType type;  // a finger mover without a drag makes no move
    };
    for (const Case& c : {Case{"before play", false, Movement::MoveType::Automatic},
                          Case{"a finger mover without a drag", true, Movement::MoveType::FingerUpdateX}}) {
        SCOPED_TRACE(c.name);
        CourseWorld w;
        SignalCount signals{w.world};
        // The runner stands on a finish with a trap already in reach, so a single check would end
        // the run at once. Zero signals after 50 frames therefore means that no check ran.
        w.FinishPad(-1, 5);
        w.Trap(2);
        SceneObject& runner = w.Runner();
        runner.GetComponent<Movement>()->moveType = c.type;
        w.level->IsPlaying = c.playing;
        w.Frames(50);
        EXPECT_EQ(signals.trapHit + signals.finish, 0);
        EXPECT_TRUE(Movement::IsAlive.In(w.world));
        w.Play();
        // Play and an automatic mover together produce the first move, and one frame of it is
        // enough for a hit.
        runner.GetComponent<Movement>()->moveType = Movement::MoveType::Automatic;
        w.Frames(1);
        EXPECT_EQ(signals.trapHit, 1) << "the first move is checked (the trap check listens first)";
    }
}

TEST(TrapChecker, SweepsFromTheOffsetAlongTheRunnersAxes) {
    // A runner at (10, 0.5, 5) turned to face +x: right is -z, up is +y. A small trap sits 1 to the
    // right of its path, so only a sweep that starts 1 to the right finds it.
    struct Case {
        Vec3 originOffset;
        Vec3 origin;
        bool hit;
    };
    // For the second case, 1 right is (0, 0, -1), 0.5 up is (0, 0.5, 0) and 2 forward is (2, 0,
    // 0), which takes (10, 0.5, 5) to (12, 1, 4). The trap's face at x = 13.8 is then 1.8 ahead,
    // within the range of 2.5. Without an offset the sphere of radius 0.25 covers z 4.75 to 5.25
    // and passes the trap, which spans 3.8 to 4.2.
    for (const Case& c : {Case{{0, 0, 0}, {10, 0.5f, 5}, false}, Case{{1, 0.5f, 2}, {12, 1, 4}, true}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.originOffset.x << ", " << c.originOffset.y << ", " << c.originOffset.z);
        CourseWorld w;
        SignalCount signals{w.world};
        w.Box("Trap", {14, 1, 4}, {0.4f, 0.4f, 0.4f}, CourseWorld::kTrap, "Trap");
        SceneObject& runner = w.Runner({10, 0.5f, 5});
        runner.Rotate(Vec3::Up(), 90, Space::World);
        // The expected origins rest on these axes, so a different turning direction stops the test
        // here.
        ASSERT_NEAR(runner.Forward().x, 1, 1e-5f);
        ASSERT_NEAR(runner.Right().z, -1, 1e-5f);
        auto& trap = *runner.GetComponent<TrapChecker>();
        trap.originOffset = c.originOffset;
        w.Frames(1);
        Movement::OnMoveLate.Raise(w.world, runner);
        // The record holds the runner and the ray of the last check, which lets the origin be
        // tested even when nothing was hit.
        EXPECT_EQ(trap.debug.originTransform.Get(), &runner);
        EXPECT_NEAR(trap.debug.ray.origin.x, c.origin.x, 1e-5f);
        EXPECT_NEAR(trap.debug.ray.origin.y, c.origin.y, 1e-5f);
        EXPECT_NEAR(trap.debug.ray.origin.z, c.origin.z, 1e-5f);
        EXPECT_NEAR(trap.debug.ray.direction.x, 1, 1e-5f);
        EXPECT_EQ(signals.trapHit, c.hit ? 1 : 0);
    }
}

TEST(TrapChecker, ClearsItsDebugRecordBeforeItsFirstFrame) {
    CourseWorld w;
    SceneObject& runner = w.Runner();
    auto& trap = *runner.GetComponent<TrapChecker>();
    // The record is filled with a set handle and a ray away from zero, so a first frame that left
    // it alone would be noticed.
    trap.debug.originTransform = runner.Handle();
    trap.debug.ray = Ray({1, 2, 3}, {0, 1, 0});
    w.Frames(1);
    EXPECT_FALSE(trap.debug.originTransform.IsSet());
    EXPECT_EQ(trap.debug.ray.origin, Vec3{});
}

TEST(TrapChecker, DrawsItsSweepAsBlueSpheresTwoRadiiApart) {
    // n = checkRange / checkRadius spheres for i = 0, 1, ... while i < n, the last one centred at
    // (count - 1) x 2 x checkRadius ahead of the sweep's origin.
    struct Case {
        const char* name;
        bool debugTrapCheck;
        float checkRadius, checkRange;
        int spheres;
    };
    // By default 2.5 / 0.25 = 10 gives i = 0 to 9, the last centre at 9 x 0.5 = 4.5. With 2.6 the
    // quotient is 10.4, so i = 10 still counts and there are 11. A radius of 0 must draw nothing,
    // and 1e-6 would ask for about 2.5 million spheres without the cap.
    for (const Case& c : {Case{"defaults: 10 spheres up to 4.5 ahead", true, 0.25f, 2.5f, 10},
                          Case{"a range that is not a whole number of radii", true, 0.25f, 2.6f, 11},
                          Case{"off", false, 0.25f, 2.5f, 0},
                          Case{"a radius of 0 set at play time", true, 0, 2.5f, 0},
                          Case{"a tiny radius is capped", true, 1e-6f, 2.5f, TrapChecker::MAX_DEBUG_SPHERES}}) {
        SCOPED_TRACE(c.name);
        CourseWorld w;
        SceneObject& runner = w.Runner({0, 0.5f, 3});
        auto& trap = *runner.GetComponent<TrapChecker>();
        trap.debugTrapCheck = c.debugTrapCheck;
        trap.checkRadius = c.checkRadius;
        trap.checkRange = c.checkRange;
        // The first frame clears the record, so the check has to be raised after it and drawn in
        // the frame that follows.
        w.Frames(1);
        Movement::OnMoveLate.Raise(w.world, runner);
        w.Frames(1);  // not playing: the record stays that of the raised check
        const auto& lines = w.world.Service<DebugDraw>().Lines();
        if (c.spheres == 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_FALSE(lines.empty());
        // Starting from the opposite extremes makes the first line replace both values.
        float nearest = std::numeric_limits<float>::max(), farthest = -nearest;
        for (const DebugLine& l : lines) {
            EXPECT_EQ(l.color, (Rgba{0, 0, 1, 1}));
            nearest = std::min({nearest, l.from.z, l.to.z});
            farthest = std::max({farthest, l.from.z, l.to.z});
        }
        EXPECT_NEAR(nearest, 3 - c.checkRadius, 1e-4f);
        // The far end is the last centre plus one radius: by default 3 + 4.5 + 0.25 = 7.75.
        EXPECT_NEAR(farthest, 3 + static_cast<float>(c.spheres - 1) * 2 * c.checkRadius + c.checkRadius, 1e-4f);
    }
}

// The slot holds one instance per world: a later pad takes it over, and destroying that pad leaves
// it empty instead of giving it back to the earlier one.
TEST(WinConfetti, CelebrateShowsTheEffectOfTheLatestOneAndNothingWithoutOne) {
    CourseWorld w;
    WinConfetti::Celebrate(w.world);  // this world has none yet
    SceneObject& first = w.FinishPad(10, 12);
    SceneObject& second = w.FinishPad(20, 22);
    EXPECT_EQ(WinConfetti::Instance.In(w.world).Get(), second.GetComponent<WinConfetti>());
    WinConfetti::Celebrate(w.world);
    EXPECT_FALSE(first.FindChild("Confetti")->ActiveSelf());
    EXPECT_TRUE(second.FindChild("Confetti")->ActiveSelf());

    w.world.Destroy(second);
    w.Frames(1);
    EXPECT_FALSE(WinConfetti::Instance.In(w.world).IsAlive());
    WinConfetti::Celebrate(w.world);
    // The first pad still exists here, yet celebrating must not reach it, since the slot no longer
    // refers to any live instance.
    EXPECT_FALSE(first.FindChild("Confetti")->ActiveSelf());
}
