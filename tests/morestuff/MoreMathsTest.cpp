// MoreMathsTest - the three Bezier blends against hand-computed points, at their ends and beyond them
// (t is never clamped), and the NaN test.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "morestuff/MoreMaths.h"
#include "support/ExpectNear.h"

namespace {

using Orvane::MoreStuff::MoreMaths;

// Runs MoreMaths::Blerp and MoreMaths::IsNaN over tables of inputs and expected results. The
// argument list picks the Blerp form: two points and t follow the segment, an extra float before t
// bends only y, and two extra points give a four-point curve. The end-point test compares with
// EXPECT_EQ, the worked points go through ExpectNear, and the NaN test of Blerp leans on IsNaN,
// which has its own table at the end.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MoreMathsBlerp, EveryFormStartsAndEndsExactlyOnItsEndPoints) {
    struct Ends {
        Vec3 start, end;
    };
    const Ends cases[] = {{{0, 0, 0}, {1, 0, 0}}, {{-3.7f, 12.25f, 0.1f}, {8.3f, -4.6f, 19.9f}}, {{5, 5, 5}, {5, 5, 5}}};
    for (const Ends& c : cases) {
        EXPECT_EQ(MoreMaths::Blerp(c.start, c.end, 0.0f), c.start);
        EXPECT_EQ(MoreMaths::Blerp(c.start, c.end, 1.0f), c.end);
        EXPECT_EQ(MoreMaths::Blerp(c.start, c.end, 7.5f, 0.0f), c.start);
        EXPECT_EQ(MoreMaths::Blerp(c.start, c.end, 7.5f, 1.0f), c.end);
        // The control points, like the height 7.5 above, differ from the end points, so weight
        // left on them at t = 0 or 1 would show. With u = 1 - t the weights are u^3, 3u^2 t, 3u
        // t^2 and t^3: (1, 0, 0, 0) at the start and (0, 0, 0, 1) at the end.
        const Vec3 p1{40, -2, 3}, p2{-9, 100, 0.5f};
        EXPECT_EQ(MoreMaths::Blerp(c.start, c.end, p1, p2, 0.0f), c.start);
        EXPECT_EQ(MoreMaths::Blerp(c.start, c.end, p1, p2, 1.0f), c.end);
    }
}

struct BlerpCase {
    const char* what;
    Vec3 got;
    Vec3 want;
};

TEST(MoreMathsBlerp, MatchesHandComputedPointsInsideAndOutsideZeroToOne) {
    const Vec3 origin{0, 0, 0};
    const BlerpCase cases[] = {
        // Straight form: progress 0.75 t + 0.75 t^2 - 0.5 t^3 along the segment.
        {"straight, half way", MoreMaths::Blerp(origin, {1, 0, 0}, 0.5f), {0.5f, 0, 0}},
        {"straight, a quarter", MoreMaths::Blerp(origin, {1, 0, 0}, 0.25f), {0.2265625f, 0, 0}},
        {"straight, t = 1.5 runs past the end", MoreMaths::Blerp(origin, {1, 0, 0}, 1.5f), {1.125f, 0, 0}},
        {"straight, t = -1 is not clamped to the start", MoreMaths::Blerp(origin, {1, 0, 0}, -1.0f), {0.5f, 0, 0}},
        {"straight, in all three axes", MoreMaths::Blerp({1, 2, 3}, {5, -2, 11}, 0.25f),
         {1 + 4 * 0.2265625f, 2 - 4 * 0.2265625f, 3 + 8 * 0.2265625f}},
        // Arc form: straight in x and z, y = 0.125 start.y + 0.75 controlPointY + 0.125 end.y at the middle.
        {"arc, half way", MoreMaths::Blerp(origin, {2, 0, 0}, 1.0f, 0.5f), {1, 0.75f, 0}},
        {"arc, uneven heights and depth", MoreMaths::Blerp({0, 2, 1}, {4, 6, -3}, 10.0f, 0.5f), {2, 8.5f, -1}},
        {"arc, a quarter", MoreMaths::Blerp(origin, {2, 0, 0}, 1.0f, 0.25f), {0.453125f, 0.5625f, 0}},
        // Four points: t = 2 gives u = -1, weights (-1, 6, -12, 8).
        {"four points, t = 2 beyond the end", MoreMaths::Blerp(origin, {3, 0, 0}, {1, 2, 0}, {2, 2, 0}, 2.0f), {6, -12, 0}},
        {"four points, half way", MoreMaths::Blerp(origin, {3, 0, 0}, {1, 2, 0}, {2, 2, 0}, 0.5f), {1.5f, 1.5f, 0}},
    };
    // The wanted values are binary fractions that a float holds exactly, such as 0.2265625 =
    // 29/128, so the tolerance only has to cover rounding inside Blerp.
    for (const BlerpCase& c : cases) ExpectNear(c.got, c.want, 1e-5f, c.what);
}

TEST(MoreMathsBlerp, AcceptsNaNAndPassesItOn) {
    EXPECT_TRUE(MoreMaths::IsNaN(MoreMaths::Blerp({0, 0, 0}, {1, 1, 1}, kNaN)));
    EXPECT_TRUE(MoreMaths::IsNaN(MoreMaths::Blerp({kNaN, 0, 0}, {1, 1, 1}, 0.5f)));
    EXPECT_TRUE(MoreMaths::IsNaN(MoreMaths::Blerp({0, 0, 0}, {1, 1, 1}, kNaN, 0.5f)));
    // Only z of the first control point is NaN. IsNaN on the whole vector could not tell which
    // component was affected, so x and z are read separately.
    const Vec3 arc = MoreMaths::Blerp({0, 0, 0}, {1, 1, 1}, {0, 0, kNaN}, {0, 0, 0}, 0.5f);
    EXPECT_FALSE(std::isnan(arc.x)) << "a NaN stays in the component it came from";
    EXPECT_TRUE(std::isnan(arc.z));
}

TEST(MoreMathsIsNaN, TrueForANaNInAnyComponentAndFalseForInfinities) {
    struct Case {
        Vec3 v;
        bool nan;
    };
    // The row with both infinities guards against a shortcut: inf + -inf is NaN, so a check that
    // summed the components would report NaN where none was passed.
    const Case cases[] = {
        {{kNaN, 0, 0}, true},
        {{0, kNaN, 0}, true},
        {{0, 0, kNaN}, true},
        {{kNaN, kNaN, kNaN}, true},
        {{kInf, -kInf, 0}, false},
        {{0, 0, kInf}, false},
        {{0, 0, 0}, false},
        {{std::numeric_limits<float>::max(), -1, std::numeric_limits<float>::denorm_min()}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoreMaths::IsNaN(c.v), c.nan) << c.v.x << ", " << c.v.y << ", " << c.v.z;
}

}  // namespace
