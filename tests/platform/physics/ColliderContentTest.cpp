// Colliders made from content: the registered names, their settings, and settings that are refused.
#include <limits>
#include <string>

#include "PhysicsFixture.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/physics/PhysicsComponents.h"

namespace {

using namespace physics_test;
using nlohmann::json;

// Spawns colliders from JSON settings through a component registry and judges them by what ray
// casts hit, what their getters return and what the world logs. The constructor fills the registry
// and hands it to the world before a test body can spawn anything. SpawnWith then wraps one
// component in a template at the origin, so expected distances follow from the settings alone.
class ColliderContent : public QuietWorld {
protected:
    ColliderContent() {
        RegisterPhysicsComponents(registry);
        world.SetRegistry(&registry);
    }
    // Spawns a one-object template holding one component with these settings.
    SceneObject& SpawnWith(const std::string& type, json settings, int layer = 0) {
        TemplateNode root;
        root.name = "Thing";
        root.layer = layer;
        root.components.push_back({type, true, std::move(settings)});
        // The refusal test looks for this source name in the logged error, so the two must change
        // together.
        Template tmpl("Thing", "things.json", std::move(root));
        return world.Spawn(tmpl, {0, 0, 0}, Quat{});
    }
    ComponentRegistry registry;
};

TEST_F(ColliderContent, EachTypeLoadsItsSettings) {
    struct Case {
        const char* type;
        json settings;
        Ray ray;
        // Each shape's near surface lies at 3 on its ray's axis: the box at 1 + 4/2, the sphere at
        // 1 + 2. A ray starting at 10 therefore travels 7, while a default-sized shape at the
        // origin would give 9.5, so ignored settings show up.
        float distance;
    } cases[] = {
        {"BoxCollider", {{"center", {0, 1, 0}}, {"size", {2, 4, 2}}}, Ray({0, 10, 0}, {0, -1, 0}), 7},
        {"SphereCollider", {{"center", {1, 0, 0}}, {"radius", 2}}, Ray({10, 0, 0}, {-1, 0, 0}), 7},
        // Along x: radius 1, height 6, so the end is at x = 3.
        {"CapsuleCollider", {{"radius", 1}, {"height", 6}, {"direction", "X"}}, Ray({10, 0, 0}, {-1, 0, 0}), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SceneObject& o = SpawnWith(c.type, c.settings, 5);
        RayHit hit;
        EXPECT_FALSE(physics().Raycast(c.ray, kInf, LayerSet::Of({4}), hit)) << "on the template's layer only";
        ASSERT_TRUE(physics().Raycast(c.ray, kInf, LayerSet::Of({5}), hit));
        EXPECT_EQ(hit.object, o.Handle());
        EXPECT_NEAR(hit.distance, c.distance, kTolerance);
        // The cases share one world and all spawn at the origin, so each object is destroyed and
        // the frame stepped before the next ray is cast.
        world.Destroy(o);
        world.Step(1.0f / 60);
    }
}

TEST_F(ColliderContent, DefaultsWhenNothingIsSet) {
    EXPECT_EQ(SpawnWith("BoxCollider", json::object()).GetComponent<BoxCollider>()->Size(), Vec3::One());
    auto* capsule = SpawnWith("CapsuleCollider", json::object()).GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Radius(), 0.5f);
    EXPECT_EQ(capsule->Height(), 2);
    EXPECT_EQ(capsule->Direction(), CapsuleDirection::Y);
    EXPECT_EQ(SpawnWith("SphereCollider", json::object()).GetComponent<SphereCollider>()->Radius(), 0.5f);
}

TEST_F(ColliderContent, RefusesSettingsThatMakeNoShape) {
    struct Case {
        const char* type;
        json settings;
        // The setting's name, which must appear in the logged error.
        const char* field;
    } cases[] = {
        {"SphereCollider", {{"radius", -1}}, "radius"},  {"CapsuleCollider", {{"radius", -0.5}}, "radius"},
        {"CapsuleCollider", {{"height", -2}}, "height"}, {"CapsuleCollider", {{"direction", "W"}}, "direction"},
        {"BoxCollider", {{"size", {1, -1, 1}}}, "size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.settings.dump());
        // Cleared for each case, so the count of one below covers this spawn alone.
        world.Log().Clear();
        // A refused spawn logs the content error and leaves an empty object in place of the copy.
        SceneObject& o = SpawnWith(c.type, c.settings);
        EXPECT_TRUE(o.Components().empty());
        ASSERT_EQ(world.Log().Lines().size(), 1u);
        const std::string& line = world.Log().Lines()[0];
        EXPECT_NE(line.find("things.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.field), std::string::npos) << line;
    }
    RayHit hit;
    // The refused objects are still in the world at the origin. This ray runs through that point
    // on every layer, so a collider kept at its default size by any of them would be hit.
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, -10}, {0, 0, 1}), kInf, LayerSet::All(), hit))
        << "nothing was left behind";
}

}  // namespace
