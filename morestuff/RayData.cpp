// RayData - the probe settings' list for content, their check, and the ray geometry.
#include "morestuff/RayData.h"

#include <cmath>
#include <string>

#include "morestuff/LayerSetField.h"
#include "platform/content/SettingError.h"
#include "platform/math/Mathf.h"

namespace Orvane::MoreStuff {

// Lists a probe's settings for content, checks the loaded values, and turns an offset and three
// axes into ray starts. The shorter GetRay forms fill in the record's offset or the world axes and
// end in the longest one, so the geometry of a single ray is worked out in one place, apart from
// the scaled starts of a fan.
void RayData::Fields(FieldVisitor& v) {
    v.Field("offset", offset, {.tooltip = "Ray origin offset along the caller's three axes (x, y, z)"});
    v.Field("length", length, {.tooltip = "How far each ray reaches, in world units"});
    LayerSetField(v, "layerMask", layerMask, {.tooltip = "Layers the rays can hit: bit n is layer n (-1: all)"});
    v.Field("isMultiRay", isMultiRay,
            {.tooltip = "If true, the raycat will be repeated with offset lerping from 0% to 100%, or until the ray hits."});
    v.Field("multiRaySteps", multiRaySteps, {.tooltip = "How many times the multiRay should be cast."});
    v.Field("debugRay", debugRay, {.tooltip = "Draw each cast ray as a debug line"});
    v.Field("debugRayColor", debugRayColor, {.tooltip = "Colour of the debug lines"});
    v.Field("debugRayLifetime", debugRayLifetime, {.tooltip = "Seconds a debug line stays visible"});
}

void RayData::CheckSettings(std::string_view fieldName) const {
    // Both ends pass: 0 is a fan without rays. The count is checked even when isMultiRay is off.
    if (multiRaySteps < 0 || multiRaySteps > kMaxMultiRaySteps)
        throw SettingError(SettingError::Join(fieldName, "multiRaySteps"),
                           "must be from 0 to " + std::to_string(kMaxMultiRaySteps) +
                               " (the number of rays in the fan, cast every frame), found " + std::to_string(multiRaySteps));
    // NaN and both infinities fail here. When length and offset are both bad, the error names
    // length.
    if (!std::isfinite(length) || !std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z))
        throw SettingError(SettingError::Join(fieldName, !std::isfinite(length) ? "length" : "offset"),
                           "must be a finite number");
}

Vec3 RayData::GetLerpedOrigin(Vec3 origin, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir, float t) const {
    const Vec3 full = offsetXdir * offset.x + offsetYdir * offset.y + offsetZdir * offset.z;
    // With offset (0, 0, 4), world axes and t = 0.25 the start lies 1 unit along z from origin; t
    // = 1.5 is held to 1 and gives the full 4.
    return origin + full * Mathf::Clamp01(t);
}

Ray RayData::GetRay(Vec3 origin, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir, Vec3 rayDir, Vec3 rayOffset) const {
    // Normalising makes rayOffset a distance in world units: rayOffset.x = 3 along (2, 0, 0) moves
    // the start by 3, where GetLerpedOrigin at t = 1 would move it by 6.
    const Vec3 start = origin + offsetXdir.Normalized() * rayOffset.x + offsetYdir.Normalized() * rayOffset.y +
                       offsetZdir.Normalized() * rayOffset.z;
    return Ray(start, rayDir);  // Ray normalises its direction
}

Ray RayData::GetRay(Vec3 origin, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir, Vec3 rayDir) const {
    return GetRay(origin, offsetXdir, offsetYdir, offsetZdir, rayDir, offset);
}

Ray RayData::GetRay(Vec3 origin, Vec3 dir) const {
    return GetRay(origin, Vec3::Right(), Vec3::Up(), Vec3::Forward(), dir, offset);
}

}  // namespace Orvane::MoreStuff
