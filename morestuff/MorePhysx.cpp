// MorePhysx - the sloped-forward direction from a pair of downward probes.
#include "morestuff/MorePhysx.h"

#include <vector>

#include "platform/core/SceneObject.h"

namespace Orvane::MoreStuff {

bool MorePhysx::OnlyForward(const Raycheck& check) {
    // Probe 2 is raised only after probe 1 hit, so its miss event is the one that could still be heard.
    return check.ray2data.layerMask.Empty() && !check.ray1data.debugRay && !check.ray2data.debugRay &&
           check.OnRay1Hit.Empty() && check.OnRay1Miss.Empty() && check.OnRay2Miss.Empty();
}

Vec3 MorePhysx::GetSlopedForward(Raycheck check, const SceneObject& originTransform) {
    if (OnlyForward(check)) return originTransform.Forward();
    World& world = originTransform.GetWorld();
    const Vec3 p = originTransform.Position();
    const Vec3 down{0, -1, 0};
    // One list for both probes: a hit list is allocated at most once.
    std::vector<RayHit> hits;
    if (!check.Ray1Hit(world, p, down, hits)) return originTransform.Forward();
    // Entry 0 even for a fan: that is the first ray's result, which may be empty when a later ray hit.
    const Vec3 first = hits[0].point;
    if (!check.Ray2Hit(world, p, down, hits)) return originTransform.Forward();
    return (hits[0].point - first).Normalized();
}

}  // namespace Orvane::MoreStuff
