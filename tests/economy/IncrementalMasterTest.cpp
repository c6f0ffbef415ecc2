// IncrementalMasterTest - the first master created is published, a later one never replaces a live one,
// and the master curve comes from content, refused with file, object and field when it is broken.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/EconomyComponents.h"
#include "economy/IncrementalMaster.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiator.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/ExpectThrown.h"

namespace {

using Orvane::MoreStuff::IncrementalMaster;

// Exercises how a world publishes its active IncrementalMaster and where the master curve comes
// from. Each test starts with a new world wired to a registry that knows the economy components.
// Masters enter it in two ways: AddMaster attaches one in code, while FromJson builds a template
// that is then spawned or merely checked. The results are read back through the static Active and
// MasterCurve, which take the world as their argument, so the published master belongs to a world
// and not to the process.
class Masters : public ::testing::Test {
protected:
    Masters() {
        RegisterEconomyComponents(registry);
        world.SetRegistry(&registry);
        world.Log().SetEcho(false);
    }

    IncrementalMaster& AddMaster(const char* name) { return world.CreateObject(name).AddComponent<IncrementalMaster>(); }

    Template FromJson(const std::string& text) {
        // No such file is opened: the text comes from memory. The path is what content errors
        // report, and the broken-curve test expects it back word for word.
        const std::string file = "templates/Economy.json";
        return Template("Economy", file, ParseTemplateNode(nlohmann::json::parse(text), file, ""));
    }

    // Declared before the world, so it is destroyed after it: the world holds a pointer to this
    // registry.
    ComponentRegistry registry;
    World world;
};

TEST_F(Masters, NoneBeforeOneIsCreated) {
    EXPECT_FALSE(IncrementalMaster::Active(world).IsAlive());
    EXPECT_TRUE(IncrementalMaster::MasterCurve(world).keys.empty());
    // With no keys to go by, the curve evaluates to 0, so callers can ask for a value before a
    // master exists.
    EXPECT_EQ(IncrementalMaster::MasterCurve(world).Evaluate(3), 0);
}

TEST_F(Masters, TheFirstCreatedIsActive) {
    IncrementalMaster& first = AddMaster("first");
    IncrementalMaster& second = AddMaster("second");
    // A curve with a single key is constant, so the value alone, 4 or 9, shows whose curve was
    // used.
    first.masterCurve.keys = {{0, 4, 0, 0}};
    second.masterCurve.keys = {{0, 9, 0, 0}};
    EXPECT_EQ(IncrementalMaster::Active(world).Get(), &first);
    EXPECT_EQ(IncrementalMaster::MasterCurve(world).Evaluate(1), 4);
    // Asks again after a step, so that an update which handed the slot to the second master would
    // be caught.
    world.Step(0.1f);
    EXPECT_EQ(IncrementalMaster::Active(world).Get(), &first);
}

TEST_F(Masters, EachWorldPublishesItsOwnFirstMaster) {
    // A second world in the process (a loader's scratch world) neither takes this world's slot nor
    // sees this world's master.
    IncrementalMaster& mine = AddMaster("mine");
    // Gets no registry, because its master is added by type and not built from content.
    World other;
    IncrementalMaster& theirs = other.CreateObject("theirs").AddComponent<IncrementalMaster>();
    EXPECT_EQ(IncrementalMaster::Active(world).Get(), &mine);
    EXPECT_EQ(IncrementalMaster::Active(other).Get(), &theirs);
}

TEST_F(Masters, OnlyAMasterCreatedAfterTheActiveOneDiedTakesOver) {
    IncrementalMaster& first = AddMaster("first");
    // This master stays alive throughout, which is what makes the empty slot below meaningful.
    AddMaster("second");
    world.Destroy(first.Object());
    // The slot is read after a step has followed Destroy, so the first master no longer counts as
    // alive.
    world.Step(0.1f);
    EXPECT_FALSE(IncrementalMaster::Active(world).IsAlive()) << "nothing hands the slot to a master that already exists";
    IncrementalMaster& third = AddMaster("third");
    EXPECT_EQ(IncrementalMaster::Active(world).Get(), &third);
}

TEST_F(Masters, TheCurveComesFromContent) {
    const Template economy = FromJson(R"({ "name": "Economy", "components": [ { "type": "IncrementalMaster",
        "masterCurve": { "keys": [ { "time": 0, "value": 1, "inTangent": 0, "outTangent": 0 },
                                   { "time": 10, "value": 3, "inTangent": 0, "outTangent": 0 } ] } } ] })");
    SceneObject& object = world.Spawn(economy);
    ASSERT_TRUE(object.GetComponent<IncrementalMaster>());
    EXPECT_EQ(IncrementalMaster::Active(world).Get(), object.GetComponent<IncrementalMaster>());
    // Time 5 is halfway between the keys, and with flat tangents the curve passes through the mean
    // of 1 and 3 there. Time 20 lies past the last key and holds that key's value, 3.
    EXPECT_FLOAT_EQ(IncrementalMaster::MasterCurve(world).Evaluate(5), 2);
    EXPECT_FLOAT_EQ(IncrementalMaster::MasterCurve(world).Evaluate(20), 3);
}

TEST_F(Masters, ABrokenCurveIsRefusedNamingFileObjectAndField) {
    struct Case {
        const char* keys;
        const char* field;
        const char* problem;
    };
    // Tangents are left out in these rows, yet the error named is a different one, so leaving them
    // out is not what gets reported. The "tim" row expects the unknown key to be named, not the
    // missing time.
    const Case cases[] = {
        {R"([ { "time": 2, "value": 1 }, { "time": 1, "value": 3 } ])", "IncrementalMaster.masterCurve.keys",
         "key 1 (time 1) does not come after key 0 (time 2)"},
        {R"([ { "time": 0, "value": 1 }, { "tim": 1, "value": 3 } ])", "IncrementalMaster.masterCurve.keys[1].tim",
         "no such setting"},
        {R"([ { "time": "soon", "value": 1 } ])", "IncrementalMaster.masterCurve.keys[0].time", "expected a number"},
    };
    for (const Case& c : cases) {
        // The closing text after the keys ends, in order, the curve, the component, the component
        // list and the template.
        const Template economy = FromJson(std::string(R"({ "name": "Economy", "components": [ {
            "type": "IncrementalMaster", "masterCurve": { "keys": )") + c.keys + "} } ] }");
        SCOPED_TRACE(c.keys);
        // Check examines the template without spawning it, and the last line of the test relies on
        // that: no master may have been published on the way.
        ExpectContentError([&] { Instantiator(world).Check(economy); },
                           {.file = "templates/Economy.json", .object = "Economy", .field = c.field, .problem = c.problem});
    }
    EXPECT_FALSE(IncrementalMaster::Active(world).IsAlive()) << "a refused master is never published";
}

}  // namespace
