// Animation poses as draw-time offsets in the animated object's axes (left-handed, y up, z forward):
// each known pose moves a point the way its name says at a telling moment of its progress; an unknown
// pose is reported as such.
#include <initializer_list>

#include <gtest/gtest.h>

#include "render/PoseTransform.h"
#include "support/ExpectNear.h"

namespace {

struct PoseCase {
    const char* pose;
    float progress;
    Vec3 point, expected;
};

// Each case's point, moved by its pose at `amplitude`, lands where the case expects.
void ExpectPosesMovePoints(std::initializer_list<PoseCase> cases, float amplitude) {
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(std::string(c.pose) + " at " + std::to_string(c.progress));
        const std::optional<Mat4> m = PoseOffset(c.pose, c.progress, amplitude);
        ASSERT_TRUE(m);
        ExpectNear(m->MultiplyPoint3x4(c.point), c.expected, 1e-3f);
    }
}

TEST(PoseOffset, MovesPointsTheWayEachPoseSays) {
    ExpectPosesMovePoints({
        {"idle", 0.3f, {0, 1, 0}, {0, 1, 0}},
        {"", 0.3f, {0, 1, 0}, {0, 1, 0}},
        {"bob", 0.25f, {0, 0, 0}, {0, 0.12f, 0}},            // top of the bob
        {"bob", 1, {0, 0, 0}, {0, 0, 0}},                    // back where it started
        {"squash", 0.5f, {1, 1, 1}, {1.2f, 0.75f, 1.2f}},    // flattest halfway
        {"spin", 0.5f, {0, 0, 1}, {0, 0, -1}},               // half a turn about y
        {"spin", 0.25f, {0, 0, 1}, {1, 0, 0}},               // a quarter turn brings forward to the right
        {"lean", 1, {0, 1, 0}, {-0.342f, 0.940f, 0}},        // the top tips 20 degrees to the left (-x)
        {"fall", 1, {0, 1, 0}, {0, 0, 1}},                   // fallen flat, forward, away from the camera
        {"fall", 0.5f, {0, 1, 0}, {0, 0.924f, 0.383f}},      // a quarter of the way down: it speeds up
        {"hop", 0.25f, {0, 0, 1}, {0, 0.2f, 1}},             // top of the first jump, face still forward
        {"hop", 0.5f, {0, 0, 0}, {0, 0, 0}},                 // down between the two
        {"hop", 0.75f, {0, 0, 0}, {0, 0.2f, 0}},             // top of the second, never below the ground
        {"gape", 1, {1, 1, 1}, {0.96f, 1.08f, 0.96f}},       // stretched up, narrower
        {"gape", 0, {1, 1, 1}, {1, 1, 1}},
    }, 1.0f);
    EXPECT_FALSE(PoseOffset("moonwalk", 0.5f));
}

// With reduced motion's amplitude the small movements are that much smaller; a spin and a fall still
// reach their end.
TEST(PoseOffset, AnAmplitudeBelowOneMakesTheSmallMovementsSmaller) {
    ExpectPosesMovePoints({
        {"bob", 0.25f, {0, 0, 0}, {0, 0.06f, 0}},
        {"hop", 0.25f, {0, 0, 1}, {0, 0.1f, 1}},
        {"squash", 0.5f, {1, 1, 1}, {1.1f, 0.875f, 1.1f}},
        {"gape", 1, {1, 1, 1}, {0.98f, 1.04f, 0.98f}},
        {"lean", 1, {0, 1, 0}, {-0.174f, 0.985f, 0}},  // 10 degrees
        {"spin", 0.5f, {0, 0, 1}, {0, 0, -1}},
        {"fall", 1, {0, 1, 0}, {0, 0, 1}},
    }, 0.5f);
}

}  // namespace
