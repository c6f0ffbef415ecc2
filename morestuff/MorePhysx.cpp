// MorePhysx - the sloped-forward direction from a pair of downward probes.
#include "morestuff/MorePhysx.h"

#include <vector>

#include "platform/core/SceneObject.h"

namespace Orvane::MoreStuff {

Vec3 MorePhysx::GetSlopedForward(Raycheck check, const SceneObject& originTransform) {
    World& world = originTransform.GetWorld();
    const Vec3 p = originTransform.Position();
    const Vec3 down{0, -1, 0};
    std::vector<RayHit> h1;
    if (!check.Ray1Hit(world, p, down, h1)) return originTransform.Forward();
    std::vector<RayHit> h2;
    if (!check.Ray2Hit(world, p, down, h2)) return originTransform.Forward();
    // Entry 0 even for a fan: that is the first ray's result, which may be empty when a later ray hit.
    return (h2[0].point - h1[0].point).Normalized();
}

}  // namespace Orvane::MoreStuff
