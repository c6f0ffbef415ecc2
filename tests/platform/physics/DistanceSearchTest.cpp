// Ray casts and sweeps against many turned, scaled boxes and capsules agree with a numeric search.
//
// The search knows nothing of slabs or rounded edges: it walks the ray on the shape's signed distance
// (negative inside), which is convex along any line, finds its lowest point by ternary search and then
// the first point within the sweep radius by bisection. Cases that only graze a shape, or start on its
// surface, are skipped: there the answer hangs on the last bits of a float.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "PhysicsFixture.h"

namespace {

using namespace physics_test;
constexpr double kFar = 40;      // every ray below meets its shape, if at all, within this distance
constexpr double kGraze = 2e-3;  // closer than this to touching counts as grazing

using SignedDistance = std::function<double(Vec3)>;

struct Searched {
    bool skip = false;  // grazing or starting on the surface
    bool hit = false;
    double distance = 0;
};

Searched Search(const SignedDistance& sd, const Ray& ray, double radius) {
    auto f = [&](double t) { return sd(ray.GetPoint(static_cast<float>(t))) - radius; };
    Searched out;
    if (std::abs(f(0)) < kGraze) return {true};
    if (f(0) < 0) return out;  // starts inside or overlapping: no hit by rule
    double lo = 0, hi = kFar;
    for (int i = 0; i < 200; ++i) {
        double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (f(m1) < f(m2))
            hi = m2;
        else
            lo = m1;
    }
    double lowest = (lo + hi) / 2;
    if (std::abs(f(lowest)) < kGraze) return {true};
    if (f(lowest) > 0) return out;
    double a = 0, b = lowest;  // f(a) > 0 >= f(b)
    for (int i = 0; i < 100; ++i) {
        double m = (a + b) / 2;
        (f(m) > 0 ? a : b) = m;
    }
    return {false, true, b};
}

double LocalAxis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

class DistanceSearch : public ::testing::Test {
protected:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    Quat AnyRotation() { return Quat::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)); }
    Vec3 AnyScale() { return {Uniform(0.3f, 3), Uniform(0.3f, 3), Uniform(0.3f, 3)}; }
    // A ray from 6 to 12 away, aimed near the origin so that about half of them hit.
    Ray AnyRayTowardOrigin() {
        Vec3 from = Quat::Euler(Uniform(0, 360), Uniform(0, 360), 0) * Vec3{0, 0, -Uniform(6, 12)};
        Vec3 aim{Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2)};
        return Ray(from, aim - from);
    }

    // Casts `count` random rays (and sweeps of random radius) at the shape and compares each answer.
    void Compare(World& world, const SignedDistance& sd, int count, int& compared) {
        Physics& physics = world.Service<Physics>();
        for (int i = 0; i < count; ++i) {
            Ray ray = AnyRayTowardOrigin();
            float radius = i % 3 == 0 ? 0 : Uniform(0.05f, 1.5f);
            Searched expected = Search(sd, ray, radius);
            if (expected.skip) continue;
            RayHit hit;
            bool result = radius == 0 ? physics.Raycast(ray, kInf, LayerSet::All(), hit)
                                      : physics.SphereCast(ray, radius, kInf, LayerSet::All(), hit);
            ++compared;
            ASSERT_EQ(result, expected.hit) << "case " << i << " radius " << radius;
            if (!result) continue;
            ASSERT_NEAR(hit.distance, expected.distance, 1e-3) << "case " << i << " radius " << radius;
            // The contact point is on the surface, and the normal points from it to the sphere's centre.
            EXPECT_NEAR(sd(hit.point), 0, 1e-3) << "case " << i;
            Vec3 toCentre = ray.GetPoint(hit.distance) - hit.point;
            if (radius > 0) ExpectNear(hit.normal * radius, toCentre, "normal times radius");
        }
    }

    std::mt19937 random_{20240611};
};

TEST_F(DistanceSearch, TurnedScaledBoxes) {
    int compared = 0;
    for (int shape = 0; shape < 40; ++shape) {
        World world;
        SceneObject& o = Place(world, {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)}, AnyRotation(), AnyScale());
        auto& box = o.AddComponent<BoxCollider>();
        box.SetCenter({Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)});
        box.SetSize({Uniform(0.2f, 2), Uniform(0.2f, 2), Uniform(0.2f, 2)});
        // Signed distance in the box's own frame, where scale just lengthens the half-extents.
        Vec3 centre = o.TransformPoint(box.Center());
        Quat turn = o.Rotation();
        Vec3 half = Scale(box.Size(), o.LocalScale()) / 2;
        SignedDistance sd = [=](Vec3 p) {
            Vec3 local = turn.Inverse() * (p - centre);
            double outside = 0, inside = -1e9;
            for (int i = 0; i < 3; ++i) {
                double q = std::abs(LocalAxis(local, i)) - LocalAxis(half, i);
                outside += std::max(q, 0.0) * std::max(q, 0.0);
                inside = std::max(inside, q);
            }
            return std::sqrt(outside) + std::min(inside, 0.0);
        };
        Compare(world, sd, 40, compared);
    }
    EXPECT_GT(compared, 1000);
}

TEST_F(DistanceSearch, TurnedScaledCapsules) {
    int compared = 0;
    for (int shape = 0; shape < 30; ++shape) {
        World world;
        Vec3 scale = AnyScale();
        SceneObject& o = Place(world, {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)}, AnyRotation(), scale);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetDirection(static_cast<CapsuleDirection>(shape % 3));
        capsule.SetRadius(Uniform(0.1f, 1));
        capsule.SetHeight(Uniform(0, 4));
        // The documented scale rule, then the capsule as the points within its radius of a segment.
        int axis = shape % 3;
        const Vec3 unit[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
        double across = std::max(LocalAxis(scale, (axis + 1) % 3), LocalAxis(scale, (axis + 2) % 3));
        double radius = capsule.Radius() * across;
        double straight = std::max(0.0, capsule.Height() * LocalAxis(scale, axis) / 2 - radius);
        Vec3 centre = o.Position();
        Vec3 along = o.Rotation() * unit[axis];
        SignedDistance sd = [=](Vec3 p) {
            double s = std::clamp(static_cast<double>(Dot(p - centre, along)), -straight, straight);
            return (p - (centre + along * static_cast<float>(s))).Length() - radius;
        };
        Compare(world, sd, 40, compared);
    }
    EXPECT_GT(compared, 800);
}

}  // namespace
