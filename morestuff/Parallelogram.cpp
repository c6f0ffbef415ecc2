// Parallelogram - picking a half, then a point in it.
#include "morestuff/Parallelogram.h"

#include "platform/core/Random.h"

namespace Orvane::MoreStuff {

namespace {
// Chooses one of two triangles with a single integer draw and lets that triangle draw the point
// from the same generator. The forms without a generator look one up through the triangles'
// corners and then follow the same path, or return the neutral point when none is found.
constexpr int kHalves = 2;
}  // namespace

bool Parallelogram::Ready() const {
    return tris.size() == static_cast<std::size_t>(kHalves) && tris[0].Ready() && tris[1].Ready();
}

Vec3 Parallelogram::GetRandomXZPointWithY(float y, Random& random) const {
    if (tris.size() < static_cast<std::size_t>(kHalves)) return {0, y, 0};
    // The half is picked before its readiness is looked at, so a half that is not Ready still uses
    // up this draw and then answers with the neutral point.
    const int k = random.Range(0, kHalves);
    return tris[static_cast<std::size_t>(k)].GetRandomXZPointWithY(y, random);
}

Vec3 Parallelogram::GetRandomXYPointWithZ(float z, Random& random) const {
    if (tris.size() < static_cast<std::size_t>(kHalves)) return {0, 0, z};
    const int k = random.Range(0, kHalves);
    return tris[static_cast<std::size_t>(k)].GetRandomXYPointWithZ(z, random);
}

Vec3 Parallelogram::GetRandomXZPointWithY(float y) const {
    Random* random = SharedRandom();
    return random ? GetRandomXZPointWithY(y, *random) : Vec3{0, y, 0};
}

Vec3 Parallelogram::GetRandomXYPointWithZ(float z) const {
    Random* random = SharedRandom();
    return random ? GetRandomXYPointWithZ(z, *random) : Vec3{0, 0, z};
}

Random* Parallelogram::SharedRandom() const {
    for (std::size_t i = 0; i < tris.size() && i < static_cast<std::size_t>(kHalves); ++i)
        if (Random* r = tris[i].SharedRandom()) return r;
    return nullptr;
}

}  // namespace Orvane::MoreStuff
