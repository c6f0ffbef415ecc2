// Camera - projection, and conversion between screen pixels and world points.
#include "platform/view/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/view/Screen.h"

// Keeps a list of cameras per world, from which Main picks one, and converts between pixels and
// world points. OnCreate and Main both clear dead references before using the list. The
// conversions share one picture: at distance 1 the view reaches halfH up and halfW sideways, and
// screen positions become -1..1 across it. Screen size and camera placement are read anew on each
// call.
const WorldLocal<std::vector<Ref<Camera>>> Camera::Cameras;

namespace {
Camera* FirstActive(const std::vector<Ref<Camera>>& cameras, bool mainOnly) {
    for (const Ref<Camera>& ref : cameras)
        if (Camera* cam = ref.Get())
            if (cam->IsActiveAndEnabled() && (!mainOnly || cam->Object().CompareTag("MainCamera"))) return cam;
    return nullptr;
}
}  // namespace

void Camera::OnCreate() {
    // A component made inside another's create call is created later but may be told first: the list
    // goes by creation order, as the world's components do.
    std::vector<Ref<Camera>>& cameras = Cameras.In(GetWorld());
    // Must come before the search, whose comparison uses Get without a null check.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c.IsAlive(); });
    // With indices 3 and 7 listed, a camera with index 5 goes in before 7.
    const auto at = std::upper_bound(cameras.begin(), cameras.end(), CreationIndex(), [](std::uint64_t index, const Ref<Camera>& c) {
        return index < c.Get()->CreationIndex();
    });
    cameras.insert(at, RefTo<Camera>());
}

Camera* Camera::Main(World& world) {
    std::vector<Ref<Camera>>* cameras = Cameras.Find(world);
    // No list was ever made for this world, so it has no camera to offer.
    if (!cameras) return nullptr;
    std::erase_if(*cameras, [](const Ref<Camera>& c) { return !c.IsAlive(); });
    if (Camera* c = FirstActive(*cameras, true)) return c;
    return FirstActive(*cameras, false);
}

float Camera::Aspect() const {
    const Screen& s = GetWorld().Service<Screen>();
    // Screen keeps both sizes at 1 or more, so the division is always defined.
    return static_cast<float>(s.Width()) / static_cast<float>(s.Height());
}

Mat4 Camera::ViewMatrix() const {
    // World to camera space, without scale: the camera's own placement inverted.
    const SceneObject& o = Object();
    return Mat4::TRS(o.Position(), o.Rotation(), Vec3::One()).AffineInverse();
}

Mat4 Camera::ProjectionMatrix() const { return Mat4::Perspective(fieldOfView, Aspect(), nearClip, farClip); }

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Screen& s = GetWorld().Service<Screen>();
    // Dividing by 360 halves the angle and turns degrees into radians: 60 gives tan(30°), about
    // 0.577.
    float halfH = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    float halfW = halfH * Aspect();
    // On a 1080-pixel width, 0 gives -1, 540 gives 0 and 1080 gives 1.
    float nx = screen.x / static_cast<float>(s.Width()) * 2 - 1;
    float ny = screen.y / static_cast<float>(s.Height()) * 2 - 1;
    const SceneObject& o = Object();
    // Forward depth is exactly 1, so dir * nearClip reaches the near plane off centre too.
    Vec3 dirLocal{nx * halfW, ny * halfH, 1};
    Vec3 dir = o.Rotation() * dirLocal;
    // The ray starts on the near plane, as the camera would see it.
    return Ray(o.Position() + dir * nearClip, dir);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& s = GetWorld().Service<Screen>();
    const SceneObject& o = Object();
    Vec3 local = o.Rotation().Inverse() * (world - o.Position());
    float halfH = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    float halfW = halfH * Aspect();
    // A point level with the camera has no projection, and the divisions below need a nonzero
    // depth. Points behind give a negative z, which callers must check before using x and y.
    if (local.z == 0) return {0, 0, 0};
    float nx = local.x / (local.z * halfW);
    float ny = local.y / (local.z * halfH);
    return {(nx + 1) * 0.5f * static_cast<float>(s.Width()), (ny + 1) * 0.5f * static_cast<float>(s.Height()), local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Screen& s = GetWorld().Service<Screen>();
    const SceneObject& o = Object();
    float halfH = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    float halfW = halfH * Aspect();
    float nx = screen.x / static_cast<float>(s.Width()) * 2 - 1;
    float ny = screen.y / static_cast<float>(s.Height()) * 2 - 1;
    // Undoes WorldToScreenPoint: the view widens with depth, so at z = 10 and 60 degrees the top
    // edge lies about 5.77 up.
    Vec3 local{nx * halfW * screen.z, ny * halfH * screen.z, screen.z};
    return o.Position() + o.Rotation() * local;
}
