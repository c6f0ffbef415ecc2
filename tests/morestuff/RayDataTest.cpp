// RayDataTest - the probe geometry (lerped fan origins with the axes as given, single-ray origins on the
// normalised axes, the short form in world space), and the settings as content gives them.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProbeWorld.h"
#include "morestuff/RayData.h"
#include "morestuff/Raycheck.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"

namespace {

using namespace probe_test;
using Orvane::MoreStuff::RayData;
using Orvane::MoreStuff::Raycheck;

TEST(RayDataGeometry, LerpedOriginClampsTAndUsesTheAxesAsGiven) {
    RayData d;
    d.offset = {1, 2, 3};
    const Vec3 origin{10, 0, 0};
    // Axes of length 2, 1 and 0.5: the full offset is (2, 2, 1.5).
    const Vec3 x{2, 0, 0}, y{0, 1, 0}, z{0, 0, 0.5f};
    struct Case {
        float t;
        Vec3 want;
    } cases[] = {
        {-1, {10, 0, 0}}, {0, {10, 0, 0}}, {0.25f, {10.5f, 0.5f, 0.375f}}, {1, {12, 2, 1.5f}}, {7, {12, 2, 1.5f}},
    };
    for (const Case& c : cases) ExpectNear(d.GetLerpedOrigin(origin, x, y, z, c.t), c.want, "t " + std::to_string(c.t));
}

TEST(RayDataGeometry, GetRayNormalisesTheAxesAndTheDirection) {
    RayData d;
    d.offset = {1, 2, 3};
    struct Case {
        const char* what;
        Ray ray;
        Vec3 origin, direction;
    } cases[] = {
        {"record's offset on long axes", d.GetRay({0, 0, 0}, {4, 0, 0}, {0, 0, -9}, {0, 0.5f, 0}, {0, 0, 7}),
         {1, 3, -2}, {0, 0, 1}},
        {"offset argument, not the record's", d.GetRay({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, 0, 4}, {-1, 0, 0}),
         {-1, 0, 0}, {0.6f, 0, 0.8f}},
        // A zero axis carries no offset; a zero direction stays zero.
        {"zero axis and direction", d.GetRay({5, 5, 5}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}), {5, 7, 5}, {0, 0, 0}},
        {"short form in world axes", d.GetRay({1, 1, 1}, {0, -3, 0}), {2, 3, 4}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(c.ray.origin, c.origin, std::string(c.what) + " origin");
        ExpectNear(c.ray.direction, c.direction, std::string(c.what) + " direction");
    }
}

TEST(RayDataGeometry, ShortFormIgnoresTheOwnersOrientation) {
    // The short form has no axes to turn with: an offset (0, 1, 0) is one unit up whatever turns.
    World world;
    SceneObject& owner = world.CreateObject("owner");
    owner.SetRotation(Quat::AngleAxis(90, {1, 0, 0}));
    RayData d;
    d.offset = {0, 1, 0};
    const Ray ray = d.GetRay(owner.Position(), owner.Forward());
    ExpectNear(ray.origin, {0, 1, 0}, "origin");
    ExpectNear(ray.direction, owner.Forward(), "direction");
}

// Holds a probe pair as a setting and checks it when content loads, as the run's components do.
class PairHolder : public Component {
public:
    Raycheck check;
    void Fields(FieldVisitor& v) override { v.Field("check", check); }
    void OnSettingsLoaded(const ComponentRegistry&) override { check.CheckSettings("check"); }
};

class RayDataContent : public ProbeWorld {
protected:
    RayDataContent() {
        registry.Register<PairHolder>("PairHolder");
        world.SetRegistry(&registry);
    }
    // The holder of the copy, or nullptr when the settings were refused (the spawn logs why).
    PairHolder* SpawnWith(nlohmann::json settings) {
        TemplateNode root;
        root.name = "Runner";
        root.components.push_back({"PairHolder", true, std::move(settings)});
        return world.Spawn(Template("Runner", "runner.json", std::move(root))).GetComponent<PairHolder>();
    }
    ComponentRegistry registry;
};

TEST_F(RayDataContent, EverySettingLoadsAndTheOwnerSlotIsNotASetting) {
    const auto settings = nlohmann::json::parse(R"({"check": {
        "ray1data": {"offset": [0, 1, 0.5], "length": 3.5, "layerMask": 768, "isMultiRay": true, "multiRaySteps": 4,
                     "debugRay": true, "debugRayColor": [1, 0, 0, 1], "debugRayLifetime": 0.25},
        "ray2data": {"layerMask": -1}}})");
    PairHolder* holder = SpawnWith(settings);
    ASSERT_NE(holder, nullptr) << world.Log().Lines().back();
    const RayData& d = holder->check.ray1data;
    EXPECT_EQ(d.offset, (Vec3{0, 1, 0.5f}));
    EXPECT_EQ(d.length, 3.5f);
    EXPECT_EQ(d.layerMask, LayerSet::Of({8, 9}));
    EXPECT_TRUE(d.isMultiRay);
    EXPECT_EQ(d.multiRaySteps, 4);
    EXPECT_TRUE(d.debugRay);
    EXPECT_EQ(d.debugRayColor, Rgba(1, 0, 0, 1));
    EXPECT_EQ(d.debugRayLifetime, 0.25f);
    EXPECT_EQ(holder->check.ray2data.layerMask, LayerSet::All());

    EXPECT_EQ(SpawnWith(nlohmann::json::parse(R"({"check": {"ray1data": {"originTransform": "Runner"}}})")), nullptr);
}

TEST_F(RayDataContent, ANegativeFanSizeIsRefusedNamingTheField) {
    for (const char* probe : {"ray1data", "ray2data"}) {
        SCOPED_TRACE(probe);
        nlohmann::json settings;
        settings["check"][probe]["multiRaySteps"] = -2;
        world.Log().Clear();
        EXPECT_EQ(SpawnWith(settings), nullptr);
        ASSERT_EQ(world.Log().Lines().size(), 1u);
        const std::string& line = world.Log().Lines()[0];
        EXPECT_NE(line.find("runner.json"), std::string::npos) << line;
        EXPECT_NE(line.find("check." + std::string(probe) + ".multiRaySteps"), std::string::npos) << line;
        EXPECT_NE(line.find("-2"), std::string::npos) << line;
    }
    EXPECT_NE(SpawnWith(nlohmann::json::parse(R"({"check": {"ray1data": {"multiRaySteps": 0}}})")), nullptr);
}

}  // namespace
