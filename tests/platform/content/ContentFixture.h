// ContentFixture - test components that content files name, their registry, and a quiet world that loads
// from the fixture content folder beside these tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace content_fixture {

inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(WORDRUN_TESTS_DIR) / "platform" / "fixtures";
}

// Carries an id; the component that other settings point at.
class Marker : public Component {
public:
    int id = 0;
    void Fields(FieldVisitor& v) override { v.Field("id", id); }
};

// Points at an object and at a Marker, and has a setting with a range.
class Pointer : public Component {
public:
    ObjectRef target;
    Ref<Marker> marker;
    float speed = 1;
    bool targetSetAtCreate = false;  // run-time: whether the settings were in place for OnCreate

    void Fields(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("marker", marker);
        v.Field("speed", speed, {.hasRange = true, .rangeMin = 0, .rangeMax = 10});
    }
    void OnCreate() override { targetSetAtCreate = target.IsAlive() && marker.IsAlive(); }
};

// A list of stops, each a record with a ranged setting.
class Route : public Component {
public:
    struct Stop {
        Vec3 at;
        float wait = 0;
        void Fields(FieldVisitor& v) {
            v.Field("at", at);
            v.Field("wait", wait, {.hasRange = true, .rangeMin = 0, .rangeMax = 5});
        }
    };
    std::vector<Stop> stops;
    void Fields(FieldVisitor& v) override { v.Field("stops", stops); }
};

// Writes "PROBE destroyed <label>" to the world's log when it goes, so tests can see who was destroyed.
class Probe : public Component {
public:
    std::string label;
    void Fields(FieldVisitor& v) override { v.Field("label", label); }
    void OnDestroy() override { GetWorld().Log().Write("PROBE destroyed " + label); }
};

inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Marker>("Marker");
    registry.Register<Pointer>("Pointer");
    registry.Register<Probe>("Probe");
    registry.Register<Route>("Route");
}

// A world reading the fixture folder through an asset loader, with the log kept off standard error.
struct ContentWorld : TestWorld {
    ContentWorld() {
        RegisterTestComponents(registry);
        UseContent(FixtureRoot());
    }
};

}  // namespace content_fixture
