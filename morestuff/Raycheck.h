// Raycheck - a pair of ray probes (ray1data, ray2data), each with a hit event and a miss event.
//
// A component embeds one as a setting and casts probe 1 or 2 with Ray1Hit or Ray2Hit; the caller uses
// the returned flag, the hit list, the events, or all three. A single ray starts at the point moved by
// the offset along the normalised axes. A fan of n rays starts at equal steps strictly between the
// point and the full offset (axes used as given), and stops at the first ray that hits:
//
//     point                                 point + offset
//       o-------|-------|-------|-------o        n = 3: rays at 25 %, 50 %, 75 %
//              ray0    ray1    ray2                 every ray runs along the same direction
//
// The hit list is new on every call: one entry for a single ray, multiRaySteps entries for a fan; the
// entry of a ray that found nothing, or was never cast, is the empty hit.
//
// The events are part of the value: a copy of a Raycheck carries the subscribers as they stood when
// it was copied (casting the copy raises them), and subscribing on the copy does not reach the original.
#pragma once

#include <string_view>
#include <vector>

#include "morestuff/RayData.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

class World;

namespace Orvane::MoreStuff {

struct Raycheck {
    Event<RayHit> OnRay1Hit;  // probe 1 hit; receives a copy of the hit
    Event<RayHit> OnRay2Hit;
    Event<> OnRay1Miss;       // probe 1 found nothing
    Event<> OnRay2Miss;
    RayData ray1data;
    RayData ray2data;

    // The two probes' settings; the events are not settings.
    void Fields(FieldVisitor& v);
    // Refuses probe settings outside their model (SettingError below `fieldName`.ray1data or .ray2data).
    void CheckSettings(std::string_view fieldName) const;

    // Casts probe 1 in `world` from `origin` along `direction`, its offset laid along the three axes;
    // raises OnRay1Hit or OnRay1Miss before returning whether it hit.
    bool Ray1Hit(World& world, Vec3 origin, Vec3 direction, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir,
                 std::vector<RayHit>& hits) const;
    // The same with the world axes, so the offset is in world space.
    bool Ray1Hit(World& world, Vec3 origin, Vec3 direction, std::vector<RayHit>& hits) const;
    bool Ray2Hit(World& world, Vec3 origin, Vec3 direction, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir,
                 std::vector<RayHit>& hits) const;
    bool Ray2Hit(World& world, Vec3 origin, Vec3 direction, std::vector<RayHit>& hits) const;

private:
    // Raising is the cast's last step, so handlers that change the record do not change the cast under
    // way (and raising snapshots the subscribers): nothing needs copying first.
    static bool Probe(World& world, const RayData& settings, const Event<RayHit>& onHit, const Event<>& onMiss,
                      Vec3 origin, Vec3 direction, Vec3 offsetXdir, Vec3 offsetYdir, Vec3 offsetZdir,
                      std::vector<RayHit>& hits);
};

}  // namespace Orvane::MoreStuff
