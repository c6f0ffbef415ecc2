// FloatCurveTest - Hermite segments against hand-computed values, the ends held, and key-order checks.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/numbers/FloatCurve.h"

namespace {

FloatCurve Curve(std::initializer_list<Keyframe> keys) { return FloatCurve{std::vector<Keyframe>(keys)}; }

TEST(FloatCurveEvaluate, FollowsHermiteSegmentsAndHoldsTheEnds) {
    // A(0, 0) leaving with slope 2, B(2, 1) flat, C(3, 5) arriving with slope 4.
    const FloatCurve curve = Curve({{0, 0, 0, 2}, {2, 1, 0, 0}, {3, 5, 4, 0}});
    struct Case {
        float time, value;
    };
    // With s the fraction of the segment and dt its length:
    // v = h00(s) v0 + h10(s) dt out0 + h01(s) v1 + h11(s) dt in1.
    const Case cases[] = {
        {-1, 0},           // before the first key
        {0, 0},            // on A
        {0.5f, 0.71875f},  // s = 1/4: h10 = 0.140625 x 2 x 2 + h01 = 0.15625 x 1
        {1, 1},            // s = 1/2: 0.125 x 2 x 2 + 0.5 x 1
        {2, 1},            // on B
        {2.5f, 2.5f},      // s = 1/2, dt = 1: 0.5 x 1 + 0.5 x 5 - 0.125 x 4
        {3, 5},            // on C
        {10, 5},           // after the last key
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << "t = " << c.time;
}

TEST(FloatCurveEvaluate, TangentsAreSlopesPerUnitOfTime) {
    // A straight line of slope 3 over a segment 4 long stays straight only if tangents scale with dt.
    const FloatCurve line = Curve({{1, 0, 3, 3}, {5, 12, 3, 3}});
    for (float t : {1.5f, 2.f, 3.25f, 4.9f}) EXPECT_NEAR(line.Evaluate(t), 3 * (t - 1), 1e-5f) << "t = " << t;
}

TEST(FloatCurveEvaluate, EmptyIsZeroAndOneKeyIsFlat) {
    EXPECT_EQ(FloatCurve{}.Evaluate(3), 0);
    const FloatCurve single = Curve({{2, 7, 5, 5}});
    for (float t : {-10.f, 2.f, 100.f}) EXPECT_EQ(single.Evaluate(t), 7);
}

TEST(FloatCurveKeys, OutOfOrderKeysAreNamedAndStillEvaluateSafely) {
    EXPECT_FALSE(Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}).KeyProblem());
    EXPECT_FALSE(FloatCurve{}.KeyProblem());

    const FloatCurve same = Curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}});
    ASSERT_TRUE(same.KeyProblem());
    EXPECT_NE(same.KeyProblem()->find("key 2 (time 1) does not come after key 1 (time 1)"), std::string::npos)
        << *same.KeyProblem();

    const FloatCurve backwards = Curve({{0, 0, 0, 0}, {3, 1, 0, 0}, {1, 2, 0, 0}, {4, 3, 0, 0}});
    ASSERT_TRUE(backwards.KeyProblem());
    EXPECT_NE(backwards.KeyProblem()->find("key 2"), std::string::npos) << *backwards.KeyProblem();
    for (float t = -1; t < 5; t += 0.25f) EXPECT_TRUE(std::isfinite(backwards.Evaluate(t))) << t;
    for (float t = -1; t < 3; t += 0.25f) EXPECT_TRUE(std::isfinite(same.Evaluate(t))) << t;
}

}  // namespace
