// MathfTest - normalising, approximate comparison, clamped blends and smooth damping.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "support/CaseName.h"

namespace {

// Checks vector normalising, approximate float comparison, clamped blends and smooth damping,
// mostly from tables of named rows. The parameterised fixtures read a row through GetParam, and
// the row's name becomes the end of the test's name, so names must be unique within a table and
// hold no spaces or punctuation. Damping is the one part with state: position and velocity live
// across a long loop, and the scalar and vector forms run side by side from the same row.
struct NormalizeCase {
    const char* name;
    Vec3 v;
    bool zero;
};

class VecNormalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(VecNormalize, ShortVectorsBecomeZeroOthersUnitLength) {
    const NormalizeCase& c = GetParam();
    Vec3 n = c.v.Normalized();
    if (c.zero) {
        EXPECT_EQ(n, Vec3{});
    } else {
        EXPECT_NEAR(n.Length(), 1.0f, 1e-6f);
        // Unit length alone would also pass for a vector turned round, so the sign of the dot
        // product confirms the direction was kept.
        EXPECT_GT(Dot(n, c.v), 0.0f);
    }
}

// The limit applies to length and lies between 0.000009 and 0.00002. ShortOnEveryAxis has length
// 0.000005 x sqrt(3), about 0.0000087, so it is zeroed as well. In Huge the squares add up to
// 2e36, still below the float maximum of about 3.4e38, so the squared length stays finite.
INSTANTIATE_TEST_SUITE_P(Cases, VecNormalize,
                         ::testing::Values(NormalizeCase{"Zero", {0, 0, 0}, true},
                                           NormalizeCase{"JustBelowTheLimit", {0.000009f, 0, 0}, true},
                                           NormalizeCase{"ShortOnEveryAxis", {0.000005f, 0.000005f, 0.000005f}, true},
                                           NormalizeCase{"JustAboveTheLimit", {0.00002f, 0, 0}, false},
                                           NormalizeCase{"Ordinary", {3, -4, 12}, false},
                                           NormalizeCase{"Huge", {1e18f, 1e18f, 0}, false}),
                         NameFrom<&NormalizeCase::name>{});

TEST(VecNormalize2, FollowsTheSameRule) {
    EXPECT_EQ((Vec2{0.000009f, 0}).Normalized(), Vec2{});
    EXPECT_NEAR((Vec2{3, 4}).Normalized().x, 0.6f, 1e-6f);
}

struct ApproxCase {
    const char* name;
    float a, b;
    bool expected;
};

class MathfApproximately : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(MathfApproximately, ComparesRelativelyWithATinyFloor) {
    const ApproxCase& c = GetParam();
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    // A tolerance scaled by just one of the two arguments could answer differently when they are
    // swapped.
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "symmetric";
}

// The smallest positive float. Small whole multiples of it are exact, so the rows below can step
// over the floor one representable value at a time.
constexpr float kDenorm = std::numeric_limits<float>::denorm_min();

// Near zero the floor decides: seven subnormal steps pass and eight fail. Further out the
// tolerance grows with the values: at a million a gap of 0.5 (5e-7 relative) passes and 2 (2e-6
// relative) fails, while at one a gap of 0.000002 already fails.
INSTANTIATE_TEST_SUITE_P(Cases, MathfApproximately,
                         ::testing::Values(ApproxCase{"ZeroAndZero", 0, 0, true},
                                           ApproxCase{"ZeroAndNegativeZero", 0, -0.0f, true},
                                           ApproxCase{"ZeroAndTiniestSubnormal", 0, kDenorm, true},
                                           ApproxCase{"ZeroAndSevenSubnormals", 0, 7 * kDenorm, true},
                                           ApproxCase{"ZeroAndEightSubnormals", 0, 8 * kDenorm, false},
                                           ApproxCase{"ZeroAndSmallestNormal", 0, std::numeric_limits<float>::min(), false},
                                           ApproxCase{"ZeroAndAMillionth", 0, 1e-6f, false},
                                           ApproxCase{"OneAndNextFloat", 1, std::nextafter(1.0f, 2.0f), true},
                                           ApproxCase{"OneAndOneAndAMillionth", 1, 1.000002f, false},
                                           ApproxCase{"MillionAndAHalf", 1e6f, 1e6f + 0.5f, true},
                                           ApproxCase{"MillionAndTwo", 1e6f, 1e6f + 2, false},
                                           ApproxCase{"OppositeSigns", -1, 1, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MathfLerp, ClampsTAndUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 6, 0.25f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 6, 1.5f), 6);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 6, -1), 2);
    // t = 3 is cut to 1, which gives the end point; without the clamp the result would be (6, 12,
    // 18).
    EXPECT_EQ(Mathf::Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 3), (Vec3{2, 4, 6}));
    EXPECT_EQ(Mathf::LerpUnclamped(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 1.5f), (Vec3{3, 6, 9}));
    Rgba c = Mathf::Lerp(Rgba::Black(), Rgba::White(), 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    // Alpha stays 1 because both colours are opaque; a transparent black would give 0.5 here.
    EXPECT_FLOAT_EQ(c.a, 1);
}

// One damping run. An infinite maxSpeed leaves the speed unlimited, and velocity is signed, so it
// may point away from the target at the start.
struct DampCase {
    const char* name;
    float start, target, velocity, smoothTime, maxSpeed, dt;
};

class MathfSmoothDamp : public ::testing::TestWithParam<DampCase> {};

// Every step moves toward the target (or holds), never past it, and the value settles on the target.
TEST_P(MathfSmoothDamp, ConvergesWithoutOvershoot) {
    const DampCase& c = GetParam();
    // Multiplying by the direction of travel makes "past the target" positive both ways. For
    // Downward (5 to -3), a value of -3.1 gives -0.1 x -1 = 0.1, which fails.
    const float side = c.target > c.start ? 1.0f : -1.0f;
    float x = c.start, v = c.velocity;
    // The vector run mirrors the scalar one: z is the negative of x, so one component rises while
    // the other falls.
    Vec3 x3{c.start, 0, -c.start}, v3{c.velocity, 0, -c.velocity};
    const Vec3 target3{c.target, 0, -c.target};
    // 2000 steps of 1/60 s are about 33 s. SpeedLimited needs at least 100 / 20 = 5 s, or 300
    // steps, so it has ample time to settle.
    for (int i = 0; i < 2000; ++i) {
        float next = Mathf::SmoothDamp(x, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
        ASSERT_LE((next - c.target) * side, 1e-5f) << "overshot at step " << i;
        x = next;
        x3 = Mathf::SmoothDamp(x3, target3, v3, c.smoothTime, c.maxSpeed, c.dt);
        // The dot product of what remains with the whole way turns negative once the target is
        // passed. For Upward, (11, 0, -11) gives (-1, 0, 1) . (10, 0, -10) = -20.
        ASSERT_GE(Dot(target3 - x3, target3 - Vec3{c.start, 0, -c.start}), -1e-5f) << "vector overshot at step " << i;
    }
    EXPECT_NEAR(x, c.target, 1e-3f);
    EXPECT_NEAR(x3.x, c.target, 1e-3f);
    EXPECT_NEAR(x3.z, -c.target, 1e-3f);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// LongFrames uses a step five times its smooth time, and RushingTowardTheTarget would cover 50/60
// of the distance in one undamped frame. MovingAwayFirst may retreat at the start, as the checks
// limit just the far side of the target.
INSTANTIATE_TEST_SUITE_P(Cases, MathfSmoothDamp,
                         ::testing::Values(DampCase{"Upward", 0, 10, 0, 0.3f, kInf, 1.0f / 60},
                                           DampCase{"Downward", 5, -3, 0, 0.2f, kInf, 1.0f / 30},
                                           DampCase{"LongFrames", 0, 1, 0, 0.1f, kInf, 0.5f},
                                           DampCase{"SpeedLimited", 0, 100, 0, 0.5f, 20, 1.0f / 60},
                                           DampCase{"RushingTowardTheTarget", 0, 1, 50, 0.3f, kInf, 1.0f / 60},
                                           DampCase{"MovingAwayFirst", 0, 1, -5, 0.3f, kInf, 1.0f / 60}),
                         [](const auto& test) { return std::string(test.param.name); });

// With dt = 0, a velocity worked out as distance over time would divide by zero, so the returned
// value must be exactly the starting one.
TEST(MathfSmoothDampEdges, ZeroFrameTimeKeepsTheValue) {
    float v = 3;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, v, 0.3f, kInf, 0), 1.0f);
}

}  // namespace
