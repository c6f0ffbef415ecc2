// ParticleEffect: a hidden effect plays when its object is first shown, and lives for its lifetime.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/visual/ParticleEffect.h"

namespace {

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
    EXPECT_EQ(effect.Bursts()[0].frame, 2);
    EXPECT_EQ(effect.Bursts()[0].origin, Vec3(0, 2, 9));
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_TRUE(effect.IsPlaying());
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.Bursts().size(), 1u) << "it plays on start once";
}

}  // namespace
