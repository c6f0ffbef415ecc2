// ProbeWorld - a quiet world with box colliders placed in code, for the ray probe tests, and a recorder
// of a Raycheck's four events.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morestuff/Raycheck.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/debug/DebugDraw.h"
#include "platform/physics/BoxCollider.h"
#include "support/ExpectNear.h"

namespace probe_test {

inline constexpr int kGroundLayer = 8;
inline const LayerSet kGround = LayerSet::Of({kGroundLayer});
inline const Vec3 kDown{0, -1, 0};

// One ray probe's settings: a single ray reaching `length` on the ground layer.
inline Orvane::MoreStuff::RayData Probe(Vec3 offset, float length = 10, LayerSet layers = kGround) {
    Orvane::MoreStuff::RayData d;
    d.offset = offset;
    d.length = length;
    d.layerMask = layers;
    return d;
}

inline Orvane::MoreStuff::RayData Fan(Vec3 offset, int steps, float length = 10) {
    Orvane::MoreStuff::RayData d = Probe(offset, length);
    d.isMultiRay = true;
    d.multiRaySteps = steps;
    return d;
}

class ProbeWorld : public ::testing::Test {
protected:
    ProbeWorld() { world.Log().SetEcho(false); }

    // A box of `size` centred at `center` on `layer`.
    SceneObject& Box(Vec3 center, Vec3 size, int layer = kGroundLayer, std::string name = "box") {
        SceneObject& o = world.CreateObject(std::move(name));
        o.SetPosition(center);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    // A slab whose top is at height `top`, spanning x and z from `from` to `to`.
    SceneObject& Floor(float top, Vec3 from = {-50, 0, -50}, Vec3 to = {50, 0, 50}) {
        return Box({(from.x + to.x) / 2, top - 0.5f, (from.z + to.z) / 2}, {to.x - from.x, 1, to.z - from.z});
    }
    const std::vector<DebugLine>& Lines() { return world.Service<DebugDraw>().Lines(); }

    World world;
};

// Counts the events of a Raycheck and keeps the hits they carried.
struct EventLog {
    std::vector<RayHit> hits1, hits2;
    int misses1 = 0, misses2 = 0;

    void Listen(Orvane::MoreStuff::Raycheck& check) {
        check.OnRay1Hit.Subscribe(this, [this](RayHit h) { hits1.push_back(h); });
        check.OnRay2Hit.Subscribe(this, [this](RayHit h) { hits2.push_back(h); });
        check.OnRay1Miss.Subscribe(this, [this] { ++misses1; });
        check.OnRay2Miss.Subscribe(this, [this] { ++misses2; });
    }
    int Total() const { return static_cast<int>(hits1.size() + hits2.size()) + misses1 + misses2; }
};

}  // namespace probe_test
