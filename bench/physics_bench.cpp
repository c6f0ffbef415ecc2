// physics_bench - one ray cast and one sphere sweep against 100 scattered colliders, and the cost of
// finding colliders by scanning every component instead of keeping a list of them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kColliders = 100;
constexpr int kRays = 64;

// A component that is not a collider, standing for the rest of a scene.
class Filler : public Component {};

// 100 boxes, balls and capsules, turned and scaled, in a 20 x 4 x 20 field; `fillers` other components.
void Scatter(World& world, int fillers) {
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (int i = 0; i < kColliders; ++i) {
        SceneObject& o = world.CreateObject("collider");
        o.SetLocalPosition({uniform(-10, 10), uniform(-2, 2), uniform(-10, 10)});
        o.SetLocalRotation(Quat::Euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
        o.SetLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)});
        if (i % 3 == 0)
            o.AddComponent<BoxCollider>();
        else if (i % 3 == 1)
            o.AddComponent<SphereCollider>();
        else
            o.AddComponent<CapsuleCollider>();
    }
    for (int i = 0; i < fillers; ++i) world.CreateObject("filler").AddComponent<Filler>();
}

// Rays from the edge of the field across it; some hit, some pass between the colliders.
std::vector<Ray> Rays() {
    std::mt19937 random(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        Vec3 from{uniform(-12, 12), uniform(-3, 3), -14};
        Vec3 to{uniform(-12, 12), uniform(-3, 3), 14};
        rays.emplace_back(from, to - from);
    }
    return rays;
}

void BM_Raycast100Colliders(benchmark::State& state) {
    World world;
    Scatter(world, 0);
    Physics& physics = world.Service<Physics>();
    std::vector<Ray> rays = Rays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        RayHit hit;
        hits += physics.Raycast(rays[i++ % rays.size()], 100, LayerSet::All(), hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast100Colliders);

void BM_SphereCast100Colliders(benchmark::State& state) {
    World world;
    Scatter(world, 0);
    Physics& physics = world.Service<Physics>();
    std::vector<Ray> rays = Rays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        RayHit hit;
        hits += physics.SphereCast(rays[i++ % rays.size()], 0.3f, 100, LayerSet::All(), hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCast100Colliders);

// The collider list against scanning world.AllComponents() with dynamic_cast, in a scene where the 100
// colliders sit among `range(0)` other components. Both run the same per-collider test.
void BM_RaycastFromColliderList(benchmark::State& state) {
    World world;
    Scatter(world, static_cast<int>(state.range(0)));
    Physics& physics = world.Service<Physics>();
    std::vector<Ray> rays = Rays();
    std::size_t i = 0;
    for (auto _ : state) {
        RayHit hit;
        physics.Raycast(rays[i++ % rays.size()], 100, LayerSet::All(), hit);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastFromColliderList)->Arg(0)->Arg(900);

void BM_RaycastByScanningAllComponents(benchmark::State& state) {
    World world;
    Scatter(world, static_cast<int>(state.range(0)));
    std::vector<Ray> rays = Rays();
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ % rays.size()];
        float nearest = 100;
        const Collider* found = nullptr;
        for (const Component* c : world.AllComponents()) {
            const auto* collider = dynamic_cast<const Collider*>(c);
            if (!collider || !collider->IsQueryable(LayerSet::All())) continue;
            if (auto h = collider->CastRay(ray.origin, ray.direction, nearest); h && h->distance < nearest) {
                nearest = h->distance;
                found = collider;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RaycastByScanningAllComponents)->Arg(0)->Arg(900);

}  // namespace
