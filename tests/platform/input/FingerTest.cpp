// Finger: the scaled drag across screen sizes, and the screen ray and world point through the camera.
#include <gtest/gtest.h>

#include "TouchFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace {

using FingerTest = TouchTest;

// Distance from `p` to the line of `ray`.
float DistanceToRay(const Ray& ray, Vec3 p) {
    Vec3 along = ray.direction * Dot(p - ray.origin, ray.direction);
    return (p - ray.origin - along).Length();
}

}  // namespace

TEST_F(FingerTest, ScaledDeltaIsTheDragAsAFractionOfTheShorterScreenSide) {
    struct Case {
        int width, height;
        Vec2 expected;  // a drag of a quarter of the width and a tenth of the height, scaled
    };
    const Case cases[] = {
        {1080, 1920, {0.25f, 0.1f * 1920 / 1080}},
        {540, 960, {0.25f, 0.1f * 1920 / 1080}},  // the same phone at half the resolution: the same drag
        {1920, 1080, {0.25f * 1920 / 1080, 0.1f}},  // landscape: the height is the shorter side
    };
    for (const Case& c : cases) {
        world.Service<Screen>().SetSize(c.width, c.height);
        const Vec2 start{0.5f * float(c.width), 0.3f * float(c.height)};
        touch.PressRaw(1, start);
        Step();
        touch.MoveRaw(1, start + Vec2{0.25f * float(c.width), 0.1f * float(c.height)});
        touch.ReleaseRaw(1, start + Vec2{0.25f * float(c.width), 0.1f * float(c.height)});
        Step();
        ASSERT_FALSE(recorder.seen.empty());
        Vec2 scaled = recorder.seen.back().finger.ScaledDelta();
        EXPECT_NEAR(scaled.x, c.expected.x, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(scaled.y, c.expected.y, 1e-5f) << c.width << "x" << c.height;
        recorder.seen.clear();
    }
}

TEST_F(FingerTest, RayAndWorldPositionPassThroughThePressedWorldPoint) {
    struct Case {
        Vec3 cameraAt;
        Vec3 lookAt;
        Vec3 point;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 10}},         // straight ahead, the middle of the screen
        {{0, 8, -12}, {0, 0, 0}, {1.5f, 0, 2}},     // looking down on the ground, as in the run
        {{3, 2, -4}, {-2, 1, 6}, {-4, 2.5f, 9}},    // turned sideways, point off the centre
    };
    SceneObject& camObject = world.CreateObject("Camera");
    camObject.SetTag("MainCamera");
    Camera& camera = camObject.AddComponent<Camera>();
    ScriptedTouch finger(world);
    for (const Case& c : cases) {
        camObject.SetPosition(c.cameraAt);
        camObject.LookAt(c.lookAt);
        ASSERT_TRUE(finger.PressAt(c.point));
        finger.Release();
        Step();
        ASSERT_FALSE(recorder.seen.empty());
        const Finger& f = recorder.seen.front().finger;
        Ray ray = f.GetRay();
        EXPECT_LT(DistanceToRay(ray, c.point), 1e-3f);
        EXPECT_GT(Dot(c.point - ray.origin, ray.direction), 0) << "the point lies ahead on the ray";
        float depth = camera.WorldToScreenPoint(c.point).z;
        Vec3 back = f.GetWorldPosition(depth);
        EXPECT_LT((back - c.point).Length(), 1e-3f);
        recorder.seen.clear();
    }
    EXPECT_TRUE(world.Log().Lines().empty());
}

TEST_F(FingerTest, WithoutACameraTheRayGoesStraightAlongZFromTheScreenPoint) {
    touch.PressRaw(1, {200, 300});
    Step();
    const Finger& f = touch.Fingers().at(0);
    Ray ray = f.GetRay();
    EXPECT_EQ(ray.origin, Vec3(200, 300, 0));
    EXPECT_EQ(ray.direction, Vec3::Forward());
    EXPECT_EQ(f.GetWorldPosition(5), Vec3(200, 300, 5));
    EXPECT_TRUE(world.Log().Lines().empty());
}
