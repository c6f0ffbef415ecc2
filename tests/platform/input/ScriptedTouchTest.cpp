// ScriptedTouch: drags over several frames, world points through the camera, and points it cannot place.
#include <gtest/gtest.h>

#include "TouchFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/view/Camera.h"

namespace {

using ScriptedTouchTest = TouchTest;

// Slides its object along +x by one unit every frame, as a camera following a runner would.
class Slider : public Component {
public:
    void OnUpdate() override { Object().SetPosition(Object().Position() + Vec3{1, 0, 0}); }
};

}  // namespace

TEST_F(ScriptedTouchTest, DragToMovesInEqualStepsOneFrameEach) {
    ScriptedTouch finger(world, 4);
    finger.Press({100, 100});
    Step();
    // Drops the down and update of the press, so that only the drag's own events are counted
    // below.
    recorder.seen.clear();
    const auto framesBefore = world.GetTime().FrameCount();

    // DragTo steps the world itself, so no Step() follows. From (100, 100) to (400, 700) in 3
    // frames is (100, 200) per frame.
    finger.DragTo({400, 700}, 3);
    EXPECT_EQ(world.GetTime().FrameCount(), framesBefore + 3);
    ASSERT_EQ(recorder.seen.size(), 3u);
    for (const SeenFinger& s : recorder.seen) {
        EXPECT_EQ(s.kind, "update");
        EXPECT_NEAR(s.finger.ScreenDelta().x, 100, 1e-3f);
        EXPECT_NEAR(s.finger.ScreenDelta().y, 200, 1e-3f);
    }
    EXPECT_EQ(touch.Fingers().at(0).ScreenPosition(), Vec2(400, 700));
    EXPECT_TRUE(finger.IsPressed());

    // Release takes no position: the up is raised in the next frame, at the point where the drag
    // ended.
    finger.Release();
    Step();
    EXPECT_EQ(recorder.seen.back().kind, "up");
    EXPECT_EQ(recorder.seen.back().finger.ScreenPosition(), Vec2(400, 700));
    EXPECT_TRUE(touch.Fingers().empty());
}

TEST_F(ScriptedTouchTest, DragToWorldFollowsAMovingCamera) {
    SceneObject& camObject = world.CreateObject("Camera");
    camObject.AddComponent<Camera>();
    camObject.AddComponent<Slider>();
    camObject.SetPosition({0, 6, -10});
    camObject.LookAt({0, 0, 0});
    const Vec3 target{2, 0, 3};

    ScriptedTouch finger(world);
    ASSERT_TRUE(finger.PressAt({-2, 0, 0}));
    Step();
    // The camera slides one unit in each of the 4 frames, so a screen point worked out once at the
    // start would miss the target; every step has to be aimed anew.
    ASSERT_TRUE(finger.DragToWorld(target, 4));

    // The last step was aimed with the camera where it stood before that frame's slide.
    camObject.SetPosition(camObject.Position() - Vec3{1, 0, 0});
    Ray ray = touch.Fingers().at(0).GetRay();
    Vec3 toTarget = target - ray.origin;
    // Taking away the part of toTarget that lies along the ray leaves the perpendicular offset,
    // whose length is the distance from the target to the ray.
    EXPECT_LT((toTarget - ray.direction * Dot(toTarget, ray.direction)).Length(), 1e-3f);
}

TEST_F(ScriptedTouchTest, WorldPointsThatCannotBeProjectedAreRefusedWithALogLine) {
    ScriptedTouch finger(world);
    EXPECT_FALSE(finger.PressAt({1, 2, 3}));
    EXPECT_TRUE(world.Log().Contains("no main camera to find the screen point of world point (1, 2, 3)"));

    SceneObject& camObject = world.CreateObject("Camera");
    camObject.AddComponent<Camera>();
    world.Log().Clear();
    // The camera still has its starting pose and looks along +z, so z = -5 lies behind it.
    EXPECT_FALSE(finger.PressAt({0, 0, -5}));
    EXPECT_TRUE(world.Log().Contains("behind the main camera on Camera"));

    // A refused press must queue nothing, which shows only once a frame has handled the input.
    Step();
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_FALSE(finger.IsPressed());
}
