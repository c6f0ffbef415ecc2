// RunFeelTest - what the player sees and hears of a run beyond the rules: the sound cues in the order of
// the run's events, the camera following a fall for a moment, the blob shadow on the ground below the
// runner, the stride swung by distance, the burst and squash at a trap, and the tutorial hand's sway.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CourseWorld.h"
#include "platform/anim/Motion.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/visual/ParticleEffect.h"
#include "run/BlobShadow.h"
#include "run/CameraFollow.h"
#include "run/LimbSwing.h"
#include "platform/ui/UiRect.h"
#include "run/RunSounds.h"
#include "run/SlideHint.h"
#include "run/TrapBurst.h"

namespace {

// Gives the world a RunSounds whose cues are clips named after them.
void AddSounds(CourseWorld& c) {
    SceneObject& o = c.world.CreateObject("Sounds");
    AudioSource& source = o.AddComponent<AudioSource>();
    RunSounds& sounds = o.AddComponent<RunSounds>();
    sounds.source = source.RefTo<AudioSource>();
    auto clip = [](const char* name) {
        return AssetRef<AudioClip>(name, std::make_shared<AudioClip>(name, 11025, 1, std::vector<std::int16_t>(10)));
    };
    sounds.start = clip("start");
    sounds.climb = clip("climb");
    sounds.jump = clip("jump");
    sounds.land = clip("land");
    sounds.trapHit = clip("trapHit");
    sounds.fall = clip("fall");
    sounds.finish = clip("finish");
}

std::string Heard(CourseWorld& c) {
    std::string out;
    for (const PlayedSound& s : c.world.Service<Audio>().Recording()->Played()) out += (out.empty() ? "" : " ") + s.clip;
    return out;
}

// Starts play as the first touch does, and runs until the run ends and a little after.
void RunToTheEnd(CourseWorld& c) {
    c.Frames(1);  // the components listen from their first frame on
    c.Play();
    LevelManager::OnStartedPlaying.Raise(c.world);
    c.FramesUntil([&] { return !Movement::IsAlive.In(c.world); }, 1000);
    c.Frames(30);
}

TEST(RunFeel, EachEventOfTheRunHasItsSoundInOrder) {
    struct Case {
        const char* what;
        void (*lay)(CourseWorld&);
        const char* heard;
    };
    const Case cases[] = {
        {"a step, a gap and the finish",
         [](CourseWorld& c) {
             c.Platform("A", -1, 6);
             c.Platform("B", 6, 12, 0.4f);
             c.Platform("C", 14, 20, 0.4f);
             c.FinishPad(20, 26);
         },
         "start climb jump land finish"},
        {"a trap", [](CourseWorld& c) { c.Platform("A", -1, 20), c.Trap(4); }, "start trapHit"},
        {"an edge with nothing beyond", [](CourseWorld& c) { c.Platform("A", -1, 5); }, "start fall"},
    };
    for (const Case& k : cases) {
        CourseWorld c;
        AddSounds(c);
        k.lay(c);
        c.Runner();
        RunToTheEnd(c);
        EXPECT_EQ(Heard(c), k.heard) << k.what;
    }
}

TEST(RunFeel, TheCameraFollowsAFallForAMomentOnlyWhenAskedTo) {
    for (const float follow : {0.0f, 1.0f}) {
        CourseWorld c;
        c.Platform("A", -1, 5);
        SceneObject& runner = c.Runner();
        SceneObject& camera = c.world.CreateObject("Camera");
        camera.SetPosition({0, 5, -6});
        CameraFollow& f = c.world.CreateObject("Rig").AddComponent<CameraFollow>();
        f.cam = camera.Handle();
        f.toFollow = runner.Handle();
        f.followSmoothing = 0.2f;
        f.followAfterFall = follow;
        c.Play();
        c.FramesUntil([&] { return !Movement::IsAlive.In(c.world); });
        const float atFall = camera.Position().y;
        c.Frames(40);
        const float later = camera.Position().y;
        c.Frames(100);
        if (follow == 0) {
            EXPECT_EQ(later, atFall) << "as made, the camera stops with the run";
        } else {
            EXPECT_LT(later, atFall - 1) << "the camera goes down after the falling runner";
            // A second after the fall it stops where it got to.
            const float stopped = camera.Position().y;
            c.Frames(20);
            EXPECT_EQ(camera.Position().y, stopped);
        }
    }
}

TEST(RunFeel, TheShadowLiesOnTheGroundBelowAndShrinksWithHeight) {
    CourseWorld c;
    c.Platform("Ground", -10, 10);
    SceneObject& target = c.world.CreateObject("Target");
    SceneObject& shadow = c.world.CreateObject("Shadow");
    shadow.SetLocalScale({0.8f, 0.01f, 0.8f});
    BlobShadow& s = shadow.AddComponent<BlobShadow>();
    s.target = target.Handle();
    s.groundLayers = LayerSet::Of({CourseWorld::kGround});
    struct Case {
        const char* what;
        Vec3 at;
        float y, scale;
    };
    const Case cases[] = {
        {"standing: full size, just above the ground", {1, 0.5f, 2}, 0.02f, 0.8f},
        {"1.5 up, half way to the fade height", {1, 2, 2}, 0.02f, 0.8f * (1 - 0.6f * 0.5f)},
        {"far up: the smallest", {1, 8, 2}, 0.02f, 0.8f * 0.4f},
        {"over no ground: gone", {30, 0.5f, 2}, 0.02f, 0},
    };
    for (const Case& k : cases) {
        target.SetPosition(k.at);
        c.Frames(1);
        if (k.scale > 0) {
            EXPECT_NEAR(shadow.Position().x, k.at.x, 1e-4f) << k.what;
            EXPECT_NEAR(shadow.Position().y, k.y, 1e-4f) << k.what;
        }
        EXPECT_NEAR(shadow.LocalScale().x, k.scale, 1e-4f) << k.what;
        EXPECT_NEAR(shadow.LocalScale().z, k.scale, 1e-4f) << k.what;
    }
}

TEST(RunFeel, TheStrideFollowsDistanceWithLimbsInOpposition) {
    // The same 2 units covered in 12 or in 48 frames give the same swing.
    float phases[2] = {};
    for (int run = 0; run < 2; ++run) {
        CourseWorld c;
        SceneObject& body = c.world.CreateObject("Body");
        SceneObject& left = c.world.CreateObject("Left", &body);
        SceneObject& right = c.world.CreateObject("Right", &body);
        LimbSwing& swing = body.AddComponent<LimbSwing>();
        swing.limbs = {left.Handle(), right.Handle()};
        c.Frames(1);
        const int frames = run == 0 ? 12 : 48;
        for (int i = 1; i <= frames; ++i) {
            body.SetPosition({0, 0, 2.0f * static_cast<float>(i) / static_cast<float>(frames)});
            c.Frames(1);
        }
        phases[run] = swing.Phase();
        // 2 units of a 1.6-unit stride: a quarter into the second swing, the limbs furthest apart.
        EXPECT_NEAR(left.LocalRotation().EulerAngles().x, 35, 0.05f);
        EXPECT_NEAR(right.LocalRotation().EulerAngles().x, 360 - 35, 0.05f);
    }
    EXPECT_NEAR(phases[0], phases[1], 1e-4f);
}

TEST(RunFeel, ATrapHitBurstsAndSquashesTheRunner) {
    CourseWorld c;
    c.Platform("A", -1, 20);
    c.Trap(8);
    SceneObject& runner = c.Runner();
    SceneObject& body = c.world.CreateObject("Body", &runner);
    ParticleEffect& fx = c.world.CreateObject("Poof", &runner).AddComponent<ParticleEffect>();
    fx.playOnStart = false;
    TrapBurst& burst = runner.AddComponent<TrapBurst>();
    burst.effect = fx.RefTo<ParticleEffect>();
    burst.body = body.Handle();
    c.Play();
    c.Frames(10);
    EXPECT_TRUE(fx.Bursts().empty()) << "nothing before the hit";
    c.FramesUntil([&] { return !Movement::IsAlive.In(c.world); });
    EXPECT_EQ(fx.Bursts().size(), 1u);
    EXPECT_NEAR(body.LocalScale().y, 0.35f, 1e-5f);
    EXPECT_NEAR(body.LocalScale().x, 1.25f, 1e-5f);
}

TEST(RunFeel, TheTutorialHandSwaysAcrossItsTrackAndBack) {
    CourseWorld c;
    SceneObject& hand = c.world.CreateObject("Hand");
    UiRect& rect = hand.AddComponent<UiRect>();
    rect.offsetMin = {-100, 0};
    rect.offsetMax = {100, 50};
    SlideHint& hint = hand.AddComponent<SlideHint>();
    hint.distance = 400;
    hint.period = 1.6f;
    c.Frames(1, 0);  // its first frame takes its place
    struct Case {
        float after;  // seconds since then
        float x;      // its left edge
    };
    const Case cases[] = {{0.4f, 100}, {0.4f, -100}, {0.4f, -300}, {0.4f, -100}};
    for (const Case& k : cases) {
        c.Frames(20, k.after / 20);
        EXPECT_NEAR(rect.offsetMin.x, k.x, 0.5f);
        EXPECT_NEAR(rect.offsetMax.x, k.x + 200, 0.5f);
        EXPECT_EQ(rect.offsetMin.y, 0);
    }
}

// With reduced motion the hand sweeps half as far, half as fast.
TEST(RunFeel, WithReducedMotionTheHandSwaysHalfAsFarAndHalfAsFast) {
    CourseWorld c;
    c.world.Service<Motion>().SetReduced(true);
    SceneObject& hand = c.world.CreateObject("Hand");
    UiRect& rect = hand.AddComponent<UiRect>();
    rect.offsetMin = {-100, 0};
    rect.offsetMax = {100, 50};
    SlideHint& hint = hand.AddComponent<SlideHint>();
    hint.distance = 400;
    hint.period = 1.6f;
    c.Frames(1, 0);
    const float lefts[] = {0, -100, -200, -100};  // every 0.8 s: a quarter of the slower sweep
    for (const float x : lefts) {
        c.Frames(20, 0.04f);
        EXPECT_NEAR(rect.offsetMin.x, x, 0.5f);
        EXPECT_NEAR(rect.offsetMax.x, x + 200, 0.5f);
    }
}

}  // namespace
