// QuatTest - look rotations, Euler angles, shortest turns and blends.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "support/ExpectNear.h"

namespace {

// Checks how rotations are built, converted and blended, mainly by turning known axes or measuring
// the angle between two rotations, because q and -q are the same turn and their components differ.
// Look rotations, Euler angles and from-to turns run from tables. The QuatBasics tests fix the
// conventions the tables lean on: left-handed axes, degrees, and the order in which Euler turns
// apply. AboutX alone is held to bitwise equality, with Euler as its reference.
constexpr float kTol = 1e-4f;

// Dot(q, q) is the sum of the four squares, so the result is 1 for a proper rotation.
float Norm(const Quat& q) { return std::sqrt(Dot(q, q)); }

// Neither vector has to be of unit length or at right angles to the other; Sideways looks along
// (3, 0, 0).
struct LookCase {
    const char* name;
    Vec3 forward, up;
};

class QuatLookRotation : public ::testing::TestWithParam<LookCase> {};

// The result is a unit rotation whose forward is the given direction, with orthonormal axes; the up axis
// leans toward the hint whenever the hint is not parallel to forward.
TEST_P(QuatLookRotation, PointsForwardAndLeansUpTowardTheHint) {
    const LookCase& c = GetParam();
    Quat q = Quat::LookRotation(c.forward, c.up);
    EXPECT_NEAR(Norm(q), 1.0f, kTol);
    Vec3 f = q * Vec3::Forward(), u = q * Vec3::Up(), r = q * Vec3::Right();
    ExpectNear(f, c.forward.Normalized(), "forward");
    EXPECT_NEAR(Dot(f, u), 0, kTol);
    EXPECT_NEAR(Dot(f, r), 0, kTol);
    // The order of the operands carries the handedness: (0, 1, 0) x (0, 0, 1) = (1, 0, 0), while
    // the swapped product gives (-1, 0, 0).
    ExpectNear(Cross(u, f), r, "left-handed: right = up x forward");
    // Takes away the part of the hint that lies along forward. For SlantedUpHint, f is about
    // (0.707, 0, 0.707) and the dot product 0.707, which leaves (-0.5, 2, 0.5) as the expected
    // lean.
    Vec3 upInPlane = c.up - f * Dot(c.up, f);
    // A hint parallel to forward leaves nothing to normalise, so the last three rows skip this
    // check and need only orthonormal axes.
    if (upInPlane.Length() > 1e-3f) ExpectNear(u, upInPlane.Normalized(), "up");
}

INSTANTIATE_TEST_SUITE_P(Cases, QuatLookRotation,
                         ::testing::Values(LookCase{"Forward", {0, 0, 1}, {0, 1, 0}},
                                           LookCase{"Sideways", {3, 0, 0}, {0, 1, 0}},
                                           LookCase{"Backward", {0, 0, -1}, {0, 1, 0}},
                                           LookCase{"SlantedUpHint", {1, 0, 1}, {0, 2, 1}},
                                           LookCase{"UpsideDown", {0, 0, 1}, {0, -1, 0}},
                                           LookCase{"StraightUpAlongTheHint", {0, 1, 0}, {0, 1, 0}},
                                           LookCase{"StraightDownAgainstTheHint", {0, -5, 0}, {0, 1, 0}},
                                           LookCase{"ForwardAlongAForwardHint", {0, 0, 2}, {0, 0, 1}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A zero vector names no direction, so the result is the identity and not the outcome of dividing
// by a zero length.
TEST(QuatBasics, LookRotationOfZeroIsTheIdentity) {
    EXPECT_EQ(Quat::LookRotation(Vec3{}), Quat::Identity());
}

struct EulerCase {
    const char* name;
    Vec3 degrees;
    bool exact;  // EulerAngles gives the same angles back (modulo 360)
};

class QuatEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(QuatEuler, EulerAnglesRoundTrip) {
    const EulerCase& c = GetParam();
    Quat q = Quat::Euler(c.degrees);
    Vec3 e = q.EulerAngles();
    // The range is half open, which matters for tiny negative angles: -1e-6f + 360 rounds to
    // exactly 360 in a float and would fail the upper bound.
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    // Rotations are compared because different angles can describe the same turn: (120, 0, 0)
    // equals (60, 180, 180).
    EXPECT_LT(Angle(Quat::Euler(e), q), 0.001f) << e.x << " " << e.y << " " << e.z;
    if (c.exact) {
        // fmod keeps the sign of its argument, so one call is not enough: -30 stays -30, becomes
        // 330 after adding 360, and the second fmod brings sums such as 200 + 360 back to 200.
        auto wrap = [](float d) { return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f); };
        Vec3 expected{wrap(c.degrees.x), wrap(c.degrees.y), wrap(c.degrees.z)};
        EXPECT_NEAR(e.x, expected.x, 1e-3f);
        EXPECT_NEAR(e.y, expected.y, 1e-3f);
        EXPECT_NEAR(e.z, expected.z, 1e-3f);
    }
}

// At a pitch of 90 the y and z turns share an axis and only their difference counts: (90, 30, 40)
// is the same rotation as (90, 350, 0). Rows at or close to the vertical, and the one past it,
// therefore ask for the same rotation and not the same angles.
INSTANTIATE_TEST_SUITE_P(Cases, QuatEuler,
                         ::testing::Values(EulerCase{"Zero", {0, 0, 0}, true},
                                           EulerCase{"Mixed", {30, 45, 60}, true},
                                           EulerCase{"NegativeAndLarge", {-30, 200, -10}, true},
                                           EulerCase{"SteepPitch", {80, -120, 15}, true},
                                           EulerCase{"AlmostStraightDown", {89.5f, 10, 20}, false},
                                           EulerCase{"NearerStraightDown", {89.9f, 10, 20}, false},
                                           EulerCase{"JustOffStraightUp", {-89.7425f, -170, 179}, false},
                                           EulerCase{"StraightDown", {90, 30, 40}, false},
                                           EulerCase{"StraightUp", {-90, 30, 40}, false},
                                           EulerCase{"PitchPastVertical", {120, 0, 0}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(QuatBasics, EulerAppliesZThenXThenY) {
    Quat q = Quat::Euler(90, 90, 0);
    ExpectNear(q * Vec3::Forward(), {0, -1, 0}, "forward pitched down then yawed");
    ExpectNear(q * Vec3::Up(), {1, 0, 0}, "up");
    // The right-hand factor acts first, so this pitches about x and then yaws about y. Up goes
    // from (0, 1, 0) to (0, 0, 1) by the pitch, and on to (1, 0, 0) by the yaw.
    Quat composed = Quat::AngleAxis(90, Vec3::Up()) * Quat::AngleAxis(90, Vec3::Right());
    EXPECT_LT(Angle(q, composed), 0.01f);
}

TEST(QuatBasics, AboutXIsEulerAboutXBitForBit) {
    // Whole and fractional degrees both ways, the zeros of both signs and turns past a full circle.
    std::vector<float> angles{0.0f, -0.0f, 90, -90, 180, -180, 360, 725.5f, -1e-30f};
    // 8001 angles from about -366.8 to 366.8 degrees, so the sweep goes past a full circle both
    // ways.
    for (int i = -4000; i <= 4000; ++i) angles.push_back(static_cast<float>(i) * 0.0917f);
    for (float a : angles) {
        const Quat want = Quat::Euler(a, 0, 0), got = Quat::AboutX(a);
        // Copying the components into arrays keeps the comparison to these four floats, whatever
        // the layout of Quat.
        const float wants[4] = {want.x, want.y, want.z, want.w}, gots[4] = {got.x, got.y, got.z, got.w};
        // memcmp tells -0.0f from 0.0f, which == on floats treats as equal.
        EXPECT_EQ(std::memcmp(wants, gots, sizeof wants), 0)
            << "angle " << a << ": " << got.x << " " << got.y << " " << got.z << " " << got.w;
    }
}

struct FromToCase {
    const char* name;
    Vec3 from, to;
};

class QuatFromTo : public ::testing::TestWithParam<FromToCase> {};

// Opposite directions have a zero cross product and so no unique axis; any half turn at right
// angles to the input passes. Opposites along both x and z are in the table because one fixed
// fallback axis would fail for an input lying along it.
TEST_P(QuatFromTo, TurnsOneDirectionOntoTheOther) {
    const FromToCase& c = GetParam();
    Quat q = Quat::FromToRotation(c.from, c.to);
    EXPECT_NEAR(Norm(q), 1.0f, kTol);
    ExpectNear(q * c.from.Normalized(), c.to.Normalized(), "turned");
}

INSTANTIATE_TEST_SUITE_P(Cases, QuatFromTo,
                         ::testing::Values(FromToCase{"Quarter", {1, 0, 0}, {0, 1, 0}},
                                           FromToCase{"Same", {0, 0, 2}, {0, 0, 5}},
                                           FromToCase{"OppositeAlongX", {1, 0, 0}, {-1, 0, 0}},
                                           FromToCase{"OppositeAlongZ", {0, 0, 1}, {0, 0, -3}},
                                           FromToCase{"Oblique", {1, 2, 3}, {-2, 0.5f, 1}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(QuatBasics, SlerpTakesTheShortWayAndClampsT) {
    Quat a = Quat::Identity();
    Quat b = Quat::AngleAxis(90, Vec3::Up());
    Quat negatedB{-b.x, -b.y, -b.z, -b.w};  // the same rotation
    EXPECT_NEAR(Angle(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(45, Vec3::Up())), 0, 0.01f);
    // negatedB has a negative dot product with the identity. Blending towards it without flipping
    // the sign would take the 270 degree way round and stand at 135 degrees the other way by
    // halfway.
    EXPECT_NEAR(Angle(Quat::Slerp(a, negatedB, 0.5f), Quat::AngleAxis(45, Vec3::Up())), 0, 0.01f);
    // t = 2 stops at b; without the clamp the turn would go on to 180 degrees.
    EXPECT_NEAR(Angle(Quat::Slerp(a, b, 2.0f), b), 0, 0.01f);
    EXPECT_NEAR(Angle(Quat::Slerp(a, b, -1.0f), a), 0, 0.01f);
}

TEST(QuatBasics, AngleAxisTurnsLeftHanded) {
    // Positive turns are clockwise when looking along the axis: about +y, +x goes to -z.
    ExpectNear(Quat::AngleAxis(90, Vec3::Up()) * Vec3::Right(), {0, 0, -1}, "x about y");
    ExpectNear(Quat::AngleAxis(90, Vec3::Forward()) * Vec3::Right(), {0, 1, 0}, "x about z");
    // A zero axis cannot be normalised, so the angle is ignored and the identity comes back.
    EXPECT_EQ(Quat::AngleAxis(30, Vec3{}), Quat::Identity());
    ExpectNear(Quat::AngleAxis(90, Vec3::Up()).Inverse() * Vec3{0, 0, -1}, {1, 0, 0}, "inverse");
}

}  // namespace
