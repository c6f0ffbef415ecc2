// Triangle - corner positions and evenly spread random points.
#include "morestuff/Triangle.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Orvane::MoreStuff {

namespace {
// Turns two random numbers into a point between three live scene objects, then replaces one
// coordinate with the caller's value. Ready guards the draws and the generator lookup, while the
// corner reads fall back to the zero vector by themselves, so PointFromDraws can be called without
// that check.
constexpr std::size_t kCorners = 3;
}  // namespace

bool Triangle::Ready() const {
    if (points.size() != kCorners) return false;
    for (const ObjectRef& p : points)
        if (!p.IsAlive()) return false;
    return true;
}

Vec3 Triangle::Corner(std::size_t i) const {
    if (i >= points.size()) return {};
    const SceneObject* corner = points[i].Get();
    return corner ? corner->Position() : Vec3{};
}

Vec3 Triangle::PointFromDraws(float r1, float r2) const {
    // The square root spreads the points evenly: without it they would crowd towards corner A.
    const float s = std::sqrt(r1);
    // The weights sum to 1, which keeps the point inside the triangle. For r1 = 0.25 and r2 = 0.5,
    // s is 0.5 and the weights are 0.5, 0.25 and 0.25.
    const float wa = 1 - s;
    const float wb = s * (1 - r2);
    const float wc = s * r2;
    const Vec3 a = A(), b = B(), c = C();
    return {wa * a.x + wb * b.x + wc * c.x, wa * a.y + wb * b.y + wc * c.y, wa * a.z + wb * b.z + wc * c.z};
}

Vec3 Triangle::GetRandomXZPointWithY(float y, Random& random) const {
    if (!Ready()) return {0, y, 0};
    // Two statements fix the order of the draws; as arguments of one call they could be evaluated
    // either way round, and the same seed could give other points.
    const float r1 = random.Range(0.0f, 1.0f);
    const float r2 = random.Range(0.0f, 1.0f);
    const Vec3 p = PointFromDraws(r1, r2);
    return {p.x, y, p.z};
}

Vec3 Triangle::GetRandomXYPointWithZ(float z, Random& random) const {
    if (!Ready()) return {0, 0, z};
    const float r1 = random.Range(0.0f, 1.0f);
    const float r2 = random.Range(0.0f, 1.0f);
    const Vec3 p = PointFromDraws(r1, r2);
    return {p.x, p.y, z};
}

Vec3 Triangle::GetRandomXZPointWithY(float y) const {
    Random* random = SharedRandom();
    return random ? GetRandomXZPointWithY(y, *random) : Vec3{0, y, 0};
}

Vec3 Triangle::GetRandomXYPointWithZ(float z) const {
    Random* random = SharedRandom();
    return random ? GetRandomXYPointWithZ(z, *random) : Vec3{0, 0, z};
}

Random* Triangle::SharedRandom() const {
    if (!Ready()) return nullptr;
    // Ready has just shown that points[0] exists and is alive, so it can be dereferenced. The
    // first corner's world stands for all three.
    return &points[0]->GetWorld().GetRandom();
}

}  // namespace Orvane::MoreStuff
