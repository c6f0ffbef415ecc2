// ParticleEffect: a hidden effect plays when its object is first shown, and lives for its lifetime.
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/visual/ParticleEffect.h"

namespace {

// Steps a world by tenths of a second and reads the bursts an effect has recorded, each with its
// frame, origin, particle count and speed scale. An effect plays on the first step in which its
// object is active, so settings such as lifetime, burst count and reduced motion are made before
// that step.
TEST(ParticleEffect, PlaysWhenItsHiddenObjectIsFirstShown) {
    World world;
    SceneObject& fx = world.CreateObject("WinFx");
    fx.SetPosition({0, 2, 9});
    auto& effect = fx.AddComponent<ParticleEffect>();
    effect.lifetime = 0.5f;
    fx.SetActive(false);
    world.Step(0.1f);
    EXPECT_TRUE(effect.Bursts().empty());

    fx.SetActive(true);
    world.Step(0.1f);
    ASSERT_EQ(effect.Bursts().size(), 1u);
    // The step taken while hidden was frame 1, so the burst falls in frame 2.
    EXPECT_EQ(effect.Bursts()[0].frame, 2);
    EXPECT_EQ(effect.Bursts()[0].origin, Vec3(0, 2, 9));
    // Three more steps bring the effect to at most 0.4 s of its 0.5 s, and the next three to at
    // least 0.6 s. Neither check sits on the limit itself, where summed float steps could go
    // either way.
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_TRUE(effect.IsPlaying());
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.Bursts().size(), 1u) << "it plays on start once";
}

// With reduced motion each burst has a third of the particles (never none), at half the speed.
TEST(ParticleEffect, WithReducedMotionABurstHasFewerAndSlowerParticles) {
    struct Case {
        bool reduced;
        int burstCount;
        int count;
        float speedScale;
    };
    // Reduced, 30 becomes 30 / 3 = 10. For 2 the third would round down to 0 and is raised to 1,
    // but a burst set to 0 stays at 0.
    const Case cases[] = {{false, 30, 30, 1}, {true, 30, 10, 0.5f}, {true, 2, 1, 0.5f}, {true, 0, 0, 0.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.burstCount) + (k.reduced ? " reduced" : " full"));
        World world;
        world.Service<Motion>().SetReduced(k.reduced);
        auto& effect = world.CreateObject("Confetti").AddComponent<ParticleEffect>();
        effect.burstCount = k.burstCount;
        world.Step(0.1f);
        ASSERT_EQ(effect.Bursts().size(), 1u);
        EXPECT_EQ(effect.Bursts()[0].count, k.count);
        EXPECT_EQ(effect.Bursts()[0].speedScale, k.speedScale);
    }
}

}  // namespace
