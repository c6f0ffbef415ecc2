// Raycheck - casting the single ray or the fan of a probe, filling the hit list and raising the events.
#include "morestuff/Raycheck.h"

#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/debug/DebugDraw.h"
#include "platform/physics/Physics.h"

namespace Orvane::MoreStuff {

namespace {

// Casts one probe of the pair and reports the result three ways: hit list, event and return value.
// The Ray1Hit and Ray2Hit forms only choose the settings, events and axes, and Probe does the work
// for both. Each ray is drawn just before it is cast, so its debug line shows the full length even
// when something nearer is hit.
void DrawRay(World& world, const RayData& settings, const Ray& ray) {
    if (!settings.debugRay) return;
    world.Service<DebugDraw>().Line(ray.origin, ray.origin + ray.direction * settings.length,
                                    settings.debugRayColor, settings.debugRayLifetime);
}

}  // namespace

void Raycheck::Fields(FieldVisitor& v) {
    v.Field("ray1data", ray1data, {.tooltip = "Probe 1"});
    v.Field("ray2data", ray2data, {.tooltip = "Probe 2"});
}

void Raycheck::CheckSettings(std::string_view fieldName) const {
    // For a field named ground this passes ground.ray1data down, so an error tells which probe is
    // wrong. Probe 1 comes first, and if it throws, probe 2 is not checked.
    ray1data.CheckSettings(std::string(fieldName) + ".ray1data");
    ray2data.CheckSettings(std::string(fieldName) + ".ray2data");
}

bool Raycheck::Ray1Hit(World& world, Vec3 origin, Vec3 direction, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir,
                       std::vector<RayHit>& hits) const {
    return Probe(world, ray1data, OnRay1Hit, OnRay1Miss, origin, direction, offsetXdir, offsetYdir, offsetZdir, hits);
}

bool Raycheck::Ray1Hit(World& world, Vec3 origin, Vec3 direction, std::vector<RayHit>& hits) const {
    return Ray1Hit(world, origin, direction, Vec3::Right(), Vec3::Up(), Vec3::Forward(), hits);
}

bool Raycheck::Ray2Hit(World& world, Vec3 origin, Vec3 direction, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir,
                       std::vector<RayHit>& hits) const {
    return Probe(world, ray2data, OnRay2Hit, OnRay2Miss, origin, direction, offsetXdir, offsetYdir, offsetZdir, hits);
}

bool Raycheck::Ray2Hit(World& world, Vec3 origin, Vec3 direction, std::vector<RayHit>& hits) const {
    return Ray2Hit(world, origin, direction, Vec3::Right(), Vec3::Up(), Vec3::Forward(), hits);
}

bool Raycheck::Probe(World& world, const RayData& settings, const Event<RayHit>& onHit, const Event<>& onMiss,
                     Vec3 origin, Vec3 direction, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir,
                     std::vector<RayHit>& hits) {
    Physics& physics = world.Service<Physics>();
    if (!settings.isMultiRay) {
        // Drops whatever an earlier call left in the list, so callers can reuse one vector for
        // both probes.
        hits.assign(1, RayHit{});
        const Ray ray = settings.GetRay(origin, offsetXdir, offsetYdir, offsetZdir, direction, settings.offset);
        DrawRay(world, settings, ray);
        if (physics.Raycast(ray, settings.length, settings.layerMask, hits[0])) {
            onHit.Raise(hits[0]);
            return true;
        }
        // Puts back the empty hit, whatever the failed cast may have written into the entry.
        hits[0] = RayHit{};
        onMiss.Raise();
        return false;
    }

    // A count out of range is refused when content loads; one set in code is held to the range.
    const int steps = std::clamp(settings.multiRaySteps, 0, RayData::kMaxMultiRaySteps);
    // The list gets its full size before the first cast, so entry i belongs to ray i and the
    // entries after a hit stay empty.
    hits.assign(static_cast<std::size_t>(steps), RayHit{});
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps + 1 keeps t off both ends: a fan of one ray starts at 0.5, and four
        // rays start at 0.2, 0.4, 0.6 and 0.8. Without the casts to float the integer division
        // would give 0 for every ray.
        const float t = static_cast<float>(i + 1) / static_cast<float>(steps + 1);
        const Ray ray(settings.GetLerpedOrigin(origin, offsetXdir, offsetYdir, offsetZdir, t), direction);
        DrawRay(world, settings, ray);
        RayHit& entry = hits[static_cast<std::size_t>(i)];
        if (physics.Raycast(ray, settings.length, settings.layerMask, entry)) {
            onHit.Raise(entry);
            return true;
        }
        entry = RayHit{};
    }
    // Raised once for the whole fan, not per ray. A fan of 0 rays also ends here, with an empty
    // list, so entry 0 may be read only after a true result.
    onMiss.Raise();
    return false;
}

}  // namespace Orvane::MoreStuff
