// Camera - a perspective camera on a scene object: it looks along the object's forward axis.
//
// Screen coordinates are pixels with (0, 0) at the lower left corner and y up, the way touches arrive.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldLocal.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/physics/Ray.h"

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Rgba backgroundColor{0.19f, 0.30f, 0.47f, 1};

    void Fields(FieldVisitor& v) override {
        v.Field("fieldOfView", fieldOfView, {.hasRange = true, .rangeMin = 1, .rangeMax = 179});
        v.Field("nearClip", nearClip);
        v.Field("farClip", farClip);
        v.Field("backgroundColor", backgroundColor);
    }

    // Joins the world's list of cameras (kept in creation order), which Main reads.
    void OnCreate() override;

    // The camera drawn to the screen: the first active one tagged "MainCamera", else the first active one
    // (first in creation order).
    static Camera* Main(World& world);

    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(Vec2 screen) const;
    // Screen pixels of a world point; z is the distance in front of the camera along its forward axis.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at screen (x, y) and z world units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

private:
    // Each world's cameras in creation order (a destroyed one leaves at the next look-up): Main is
    // asked for every finger ray, and must not walk every component for it.
    static const WorldLocal<std::vector<Ref<Camera>>> Cameras;
};
