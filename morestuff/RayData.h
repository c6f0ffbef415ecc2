// RayData - the settings of one ray probe: where its ray starts relative to the point it is cast for,
// how far it reaches, which layers it can hit, whether it is a fan of rays, and how it is drawn.
//
// A plain value record: every field starts at zero, false or none, and the component that embeds it
// lists it among its settings (Fields). `originTransform` is a slot for the probe's owner and is not a
// setting.
#pragma once

#include <string_view>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

namespace Orvane::MoreStuff {

struct RayData {
    ObjectRef originTransform;     // kept by the owner between casting and handling; probes ignore it
    Vec3 offset;                   // ray origin offset, along the three axes the caller passes
    float length = 0;              // reach of each ray, world units
    LayerSet layerMask;            // layers the rays can hit
    bool isMultiRay = false;       // a fan of rays spread along the offset instead of one ray
    int multiRaySteps = 0;         // rays in the fan
    bool debugRay = false;         // draw every cast ray as a debug line
    Rgba debugRayColor{0, 0, 0, 0};
    float debugRayLifetime = 0;    // seconds a debug line stays

    // Rays a fan may cast: each is cast every frame, so the count bounds a frame's work.
    static constexpr int kMaxMultiRaySteps = 64;

    void Fields(FieldVisitor& v);
    // Refuses settings outside the record's model (a ray count below 0 or above kMaxMultiRaySteps, a
    // length or offset that is not finite). Throws SettingError
    // naming `fieldName`.multiRaySteps, for the owner's OnSettingsLoaded.
    void CheckSettings(std::string_view fieldName) const;

    // origin + t' * (offsetXdir * offset.x + offsetYdir * offset.y + offsetZdir * offset.z), t' = t
    // limited to 0..1. The axes are used as given, not normalised.
    Vec3 GetLerpedOrigin(Vec3 origin, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir, float t) const;
    // A ray from origin moved by `rayOffset` along the normalised axes, along rayDir normalised.
    Ray GetRay(Vec3 origin, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir, Vec3 rayDir, Vec3 rayOffset) const;
    // The same with this record's own offset.
    Ray GetRay(Vec3 origin, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir, Vec3 rayDir) const;
    // The same with the world axes: a ray from origin + offset (world space) along dir.
    Ray GetRay(Vec3 origin, Vec3 dir) const;
};

}  // namespace Orvane::MoreStuff
