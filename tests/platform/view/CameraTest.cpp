// CameraTest - screen and world conversions through a perspective camera, on two screen sizes.
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "support/ExpectNear.h"

namespace {

struct CameraCase {
    int width, height;
    Vec3 cameraAt;
    Vec3 cameraEuler;
    Vec3 worldPoint;
};

TEST(Camera, WorldToScreenToRayComesBackToTheSamePoint) {
    const CameraCase cases[] = {
        {1080, 1920, {0, 0, -10}, {0, 0, 0}, {1.5f, -2, 3}},
        {540, 960, {0, 0, -10}, {0, 0, 0}, {1.5f, -2, 3}},
        {1080, 1920, {4, 6, -3}, {30, -20, 0}, {2, 1, 8}},
        {720, 1280, {-2, 9, 1}, {60, 45, 10}, {3, 0, 9}},
    };
    for (const auto& c : cases) {
        World w;
        w.Service<Screen>().SetSize(c.width, c.height);
        SceneObject& o = w.CreateObject("cam");
        o.SetPosition(c.cameraAt);
        o.SetRotation(Quat::Euler(c.cameraEuler));
        auto& cam = o.AddComponent<Camera>();

        Vec3 screen = cam.WorldToScreenPoint(c.worldPoint);
        ASSERT_GT(screen.z, 0) << "the point must be in front of the camera";
        ExpectNear(cam.ScreenToWorldPoint(screen), c.worldPoint, 1e-3f);

        Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
        float along = Dot(c.worldPoint - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), c.worldPoint, 1e-3f);
    }
}

TEST(Camera, ScreenCentreLooksAlongTheForwardAxisAndCornersSpanTheFieldOfView) {
    World w;
    SceneObject& o = w.CreateObject("cam");
    o.SetRotation(Quat::Euler(0, 90, 0));  // looking along +x
    auto& cam = o.AddComponent<Camera>();
    cam.fieldOfView = 90;
    const Screen& s = w.Service<Screen>();
    EXPECT_EQ(s.Width(), 1080);
    EXPECT_EQ(s.Height(), 1920);

    Ray centre = cam.ScreenPointToRay({540, 960});
    ExpectNear(centre.direction, {1, 0, 0}, 1e-5f);
    // With a 90 degree vertical field, the top edge's ray rises 45 degrees.
    Ray top = cam.ScreenPointToRay({540, 1920});
    EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), 1e-5f);
    // A point one unit ahead at the top edge sits at y = 1 on the screen's top row.
    EXPECT_NEAR(cam.WorldToScreenPoint({1, 1, 0}).y, 1920, 1e-2f);
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    World w;
    auto& first = w.CreateObject("a").AddComponent<Camera>();
    SceneObject& tagged = w.CreateObject("b");
    tagged.SetTag("MainCamera");
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(w), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(w), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(w), nullptr);
}

// Makes a camera of its own on a new object when created.
struct CameraMaker : Component {
    Camera* made = nullptr;
    void OnCreate() override { made = &GetWorld().CreateObject("made").AddComponent<Camera>(); }
};

// Without a tagged camera Main is the first active one in creation order, also when a later-made camera
// was created inside an earlier component's create call (it is told first); a destroyed one is skipped.
TEST(Camera, MainGoesByCreationOrderAndSkipsDestroyedCameras) {
    World w;
    SceneObject& makerObject = w.CreateDormant("maker", nullptr);
    auto& maker = static_cast<CameraMaker&>(w.AttachDormant(makerObject, std::make_unique<CameraMaker>()));
    SceneObject& sceneCameraObject = w.CreateDormant("scene camera", nullptr);
    auto& sceneCamera = static_cast<Camera&>(w.AttachDormant(sceneCameraObject, std::make_unique<Camera>()));
    w.Activate({&makerObject, &sceneCameraObject});
    ASSERT_NE(maker.made, nullptr);
    EXPECT_EQ(Camera::Main(w), &sceneCamera);
    w.Destroy(sceneCamera);
    EXPECT_EQ(Camera::Main(w), maker.made);
    w.Step(0.1f);
    EXPECT_EQ(Camera::Main(w), maker.made);
}

}  // namespace
