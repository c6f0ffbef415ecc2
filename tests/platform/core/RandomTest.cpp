// RandomTest - seeded determinism and the closed and half-open ranges.
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace {

// Moves the generator on by n numbers, so a second call gives the following ones and not the same
// again.
std::vector<std::uint64_t> Draws(Random& r, int n) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextU64());
    return out;
}

TEST(RandomNumbers, SameSeedSameNumbersDifferentSeedOthers) {
    Random a(42), b(42), c(43);
    auto first = Draws(a, 32);
    EXPECT_EQ(first, Draws(b, 32));
    EXPECT_NE(first, Draws(c, 32));
    a.Seed(42);
    EXPECT_EQ(Draws(a, 32), first) << "seeding again starts the sequence again";

    // Integer and float draws alternate, so the two generators must stay in step across both kinds
    // of range.
    Random x(7), y(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(x.Range(-5, 9), y.Range(-5, 9));
        ASSERT_EQ(x.Range(-1.5f, 2.5f), y.Range(-1.5f, 2.5f));
    }
}

// The numbers of a seed are fixed values, the same with every compiler and standard library (native
// and web), so a seed replays the same game everywhere. The values come from our own generator.
TEST(RandomNumbers, ASeedGivesTheSameNumbersOnEveryPlatform) {
    Random raw(2024);
    // Pins the raw numbers; the checks below pin how they are turned into integers and floats. A
    // change to either breaks this test even if the numbers are just as random.
    EXPECT_EQ(Draws(raw, 3), (std::vector<std::uint64_t>{1029197146548041518ull, 14427268137155694693ull,
                                                         1329179038587965441ull}));
    Random ints(9);
    std::vector<int> picks;
    for (int i = 0; i < 8; ++i) picks.push_back(ints.Range(0, 5));
    EXPECT_EQ(picks, (std::vector<int>{0, 1, 0, 3, 4, 3, 3, 2}));
    Random floats(9);
    EXPECT_FLOAT_EQ(floats.Range(-1.0f, 1.0f), -0.994833231f);
    EXPECT_FLOAT_EQ(floats.Range(-1.0f, 1.0f), -0.497021258f);
    EXPECT_FLOAT_EQ(floats.Range(-1.0f, 1.0f), -0.735075593f);
}

TEST(RandomNumbers, IntegerRangeExcludesTheUpperBoundAndCoversTheRest) {
    Random r(3);
    std::map<int, int> seen;
    // The upper bound 4 is left out, so the values are -2 to 3: six of them, each expected about
    // 6000 / 6 = 1000 times. The seed is fixed, so the counts are the same in each run.
    for (int i = 0; i < 6000; ++i) ++seen[r.Range(-2, 4)];
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 3);
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
}

struct EmptyRange {
    int min, max;
};

class RandomEmptyRange : public ::testing::TestWithParam<EmptyRange> {};

// An upper bound at or below the lower one leaves nothing to choose from, and the answer is min: 3
// for (3, 2), 0 for (0, -10).
TEST_P(RandomEmptyRange, GivesTheLowerBound) {
    Random r(5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Range(GetParam().min, GetParam().max), GetParam().min);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomEmptyRange,
                         ::testing::Values(EmptyRange{3, 3}, EmptyRange{3, 2}, EmptyRange{0, -10},
                                           EmptyRange{-7, -7}),
                         // "From3To2", "FromMinus7ToMinus7"
                         [](const auto& test) {
                             // Test names may not contain a minus sign, so -7 is written as
                             // "Minus7".
                             const auto number = [](int n) { return (n < 0 ? "Minus" : "") + std::to_string(n < 0 ? -n : n); };
                             return "From" + number(test.param.min) + "To" + number(test.param.max);
                         });

TEST(RandomNumbers, IntegerRangeHandlesTheWidestSpan) {
    Random r(9);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span here is 2^32 - 1, too large for an int. The upper bound is still excluded, and
        // both signs must turn up among the draws.
        int v = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(v, std::numeric_limits<int>::max());
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomNumbers, FloatRangeStaysWithinBothBounds) {
    Random r(11);
    // Both start far outside the range on the wrong side, so the first draw replaces them.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The last 0.01 before a bound is 1/400 of the width of 4, so about 500 of the 200000 draws
    // should fall there.
    EXPECT_LT(lo, -1.49f);
    EXPECT_GT(hi, 2.49f);
}

// Near 1e6 floats are 1/16 apart, so a draw lands on either bound often: both must come out.
TEST(RandomNumbers, FloatRangeReachesBothBounds) {
    Random r(13);
    // Only 17 floats lie from lo to hi with both included, so 2000 draws are plenty to meet each
    // bound.
    const float lo = 1.0e6f, hi = 1.0e6f + 1.0f;
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        sawLo |= v == lo;
        sawHi |= v == hi;
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
}

TEST(RandomNumbers, FloatRangeOfOneValueGivesIt) {
    Random r(17);
    // Compared exactly, without a tolerance: a range of zero width must not add rounding, even for
    // 1e-30.
    for (float v : {0.0f, -3.25f, 1e-30f, 12345.5f}) EXPECT_EQ(r.Range(v, v), v);
}

TEST(RandomNumbers, CircleAndSpherePointsLieWhereTheySay) {
    Random r(19);
    for (int i = 0; i < 1000; ++i) {
        // Circle points may lie anywhere in the disc, so only the upper limit is checked; sphere
        // points lie on the surface, so their length must be 1. The small margins allow for float
        // rounding.
        ASSERT_LE(r.InsideUnitCircle().Length(), 1.0f + 1e-6f);
        ASSERT_NEAR(r.OnUnitSphere().Length(), 1.0f, 1e-5f);
    }
}

TEST(RandomNumbers, TheWorldsGeneratorIsSeedable) {
    World a, b;
    a.GetRandom().Seed(99);
    b.GetRandom().Seed(99);
    // Each world has its own generator: if the two shared one, the second eight draws would
    // continue the first and differ.
    EXPECT_EQ(Draws(a.GetRandom(), 8), Draws(b.GetRandom(), 8));
}

}  // namespace
