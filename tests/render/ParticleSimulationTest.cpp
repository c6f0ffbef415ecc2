// Particles worked out from the world's time alone: the same time gives the same particles, a burst has
// its particle count while it lives and none after, starts at its origin, and each shape moves its way
// (puffs fade while they spread, confetti ends up falling).
#include <gtest/gtest.h>

#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "render/ParticleSimulation.h"

namespace {

class ParticleSimulationTest : public testing::Test {
protected:
    ParticleEffect& MakeEffect(ParticleShape shape) {
        SceneObject& o = world.CreateObject("Effect");
        o.SetLocalPosition(kOrigin);
        auto& effect = o.AddComponent<ParticleEffect>();
        effect.shape = shape;
        effect.burstCount = 30;
        effect.lifetime = 1;
        world.Step(0.1f);  // plays as it starts, at the frame's game time
        start = world.GetTime().GameTime();
        return effect;
    }

    std::vector<Particle> At(const ParticleEffect& effect, double sinceStart) const {
        std::vector<Particle> out;
        SimulateParticles(effect, start + sinceStart, out);
        return out;
    }

    static constexpr Vec3 kOrigin{1, 2, 3};
    World world;
    double start = 0;
};

TEST_F(ParticleSimulationTest, TheSameTimeGivesTheSameParticlesAndABurstLivesItsLifetime) {
    for (ParticleShape shape : {ParticleShape::Puff, ParticleShape::Confetti}) {
        SCOPED_TRACE(EnumNames(shape)[static_cast<std::size_t>(shape)]);
        const ParticleEffect& effect = MakeEffect(shape);
        const std::vector<Particle> first = At(effect, 0.4), again = At(effect, 0.4);
        ASSERT_EQ(first.size(), 30u);
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].position, again[i].position);
            EXPECT_EQ(first[i].color, again[i].color);
        }
        EXPECT_NE(first[0].position, first[1].position) << "each particle has its own way";
        for (const Particle& p : At(effect, 0)) EXPECT_EQ(p.position, kOrigin) << "a burst starts at its origin";
        EXPECT_TRUE(At(effect, 1.0).empty()) << "gone once its lifetime is over";
        EXPECT_TRUE(At(effect, -0.01).empty()) << "nothing before it played";
    }
}

TEST_F(ParticleSimulationTest, PuffsFadeAsTheySpreadAndConfettiFalls) {
    const ParticleEffect& puff = MakeEffect(ParticleShape::Puff);
    const Particle early = At(puff, 0.1)[0], late = At(puff, 0.8)[0];
    EXPECT_LT(late.color.a, early.color.a);
    EXPECT_GT(Distance(late.position, kOrigin), Distance(early.position, kOrigin));

    const ParticleEffect& confetti = MakeEffect(ParticleShape::Confetti);
    float sumY = 0;
    for (const Particle& p : At(confetti, 0.95)) sumY += p.position.y;
    EXPECT_LT(sumY / 30, kOrigin.y) << "thrown up, but below where they started by the end";
}

// A burst played with reduced motion draws its own smaller count, each particle on its usual way at
// half the speed: the same direction, closer to the origin.
TEST_F(ParticleSimulationTest, ABurstWithReducedMotionDrawsFewerParticlesMovingSlower) {
    for (ParticleShape shape : {ParticleShape::Puff, ParticleShape::Confetti}) {
        SCOPED_TRACE(EnumNames(shape)[static_cast<std::size_t>(shape)]);
        world.Service<Motion>().SetReduced(false);
        const std::vector<Particle> a = At(MakeEffect(shape), 0.05);
        world.Service<Motion>().SetReduced(true);
        const std::vector<Particle> b = At(MakeEffect(shape), 0.05);
        ASSERT_EQ(a.size(), 30u);
        ASSERT_EQ(b.size(), 10u);
        float spreadFull = 0, spreadCalm = 0;
        for (const Particle& p : a) spreadFull += Distance(p.position, kOrigin) / 30;
        for (const Particle& p : b) spreadCalm += Distance(p.position, kOrigin) / 10;
        EXPECT_LT(spreadCalm, 0.75f * spreadFull);
    }
}

}  // namespace
