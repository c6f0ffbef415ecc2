// Camera - projection, and conversion between screen pixels and world points.
#include "platform/view/Camera.h"

#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/view/Screen.h"

namespace {
Camera* FirstActive(World& world, bool mainOnly) {
    for (Component* c : world.AllComponents())
        if (auto* cam = dynamic_cast<Camera*>(c))
            if (cam->IsActiveAndEnabled() && (!mainOnly || cam->Object().CompareTag("MainCamera"))) return cam;
    return nullptr;
}
}  // namespace

Camera* Camera::Main(World& world) {
    if (Camera* c = FirstActive(world, true)) return c;
    return FirstActive(world, false);
}

float Camera::Aspect() const {
    const Screen& s = GetWorld().Service<Screen>();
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
    float halfH = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    float halfW = halfH * Aspect();
    float nx = screen.x / static_cast<float>(s.Width()) * 2 - 1;
    float ny = screen.y / static_cast<float>(s.Height()) * 2 - 1;
    const SceneObject& o = Object();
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
    Vec3 local{nx * halfW * screen.z, ny * halfH * screen.z, screen.z};
    return o.Position() + o.Rotation() * local;
}
