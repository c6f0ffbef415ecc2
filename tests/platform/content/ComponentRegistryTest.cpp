// ComponentRegistryTest - look-ups by name and by type, operations, class names, and replacing a name.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentFixture.h"

namespace {

using namespace content_fixture;

// Checks the two-way mapping a component registry keeps: from a name to a type that can be created
// and operated on, and from a live component back to its name. Each test fills its own local
// registry, so the order of Register calls within a test is what decides the result. No world is
// needed, since components are made directly.
class HitCounter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(ComponentRegistryLookup, FindsByNameAndByTypeAndRunsOperations) {
    ComponentRegistry registry;
    registry.Register<HitCounter>("Counter").Operation("Hit", &HitCounter::Hit);
    registry.Register<Marker>("Marker");

    const auto* type = registry.Find("Counter");
    ASSERT_NE(type, nullptr);
    auto made = type->create();
    ASSERT_NE(dynamic_cast<HitCounter*>(made.get()), nullptr);
    // The operation is called through the base component type, so the stored callable has to get
    // back to HitCounter itself; at() throws if the name was never added.
    type->operations.at("Hit")(*made);
    EXPECT_EQ(static_cast<HitCounter&>(*made).hits, 1);
    EXPECT_EQ(registry.NameOf(*made), "Counter");
    EXPECT_EQ(registry.Find("Nothing"), nullptr);
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Counter", "Marker"}));
}

TEST(ComponentRegistryLookup, ReplacingANameForgetsTheEarlierType) {
    ComponentRegistry registry;
    registry.Register<Marker>("Thing");
    // Taking over the name has to clear both directions: the name now creates a Pointer, and a
    // Marker instance no longer finds any entry.
    registry.Register<Pointer>("Thing");
    Marker marker;
    Pointer pointer;
    EXPECT_EQ(registry.NameOf(marker), "") << "the replaced type is no longer registered";
    EXPECT_EQ(registry.Find(marker), nullptr);
    EXPECT_EQ(registry.NameOf(pointer), "Thing");
    EXPECT_NE(dynamic_cast<Pointer*>(registry.Find("Thing")->create().get()), nullptr);
}

TEST(ComponentRegistryLookup, OneTypeUnderTwoNamesIsNamedByTheLatest) {
    ComponentRegistry registry;
    registry.Register<Marker>("Old");
    // Both names stay usable for look-up, but a component can report only one, and the later
    // registration wins.
    registry.Register<Marker>("New");
    Marker marker;
    EXPECT_EQ(registry.NameOf(marker), "New");
    EXPECT_NE(registry.Find("Old"), nullptr) << "content that names the old one still loads";
}

namespace shelf {
class Crate : public Component {};
}  // namespace shelf

TEST(ComponentRegistryLookup, RegistersATypeUnderItsClassNameWithoutNamespaces) {
    static_assert(TypeName<HitCounter>() == "HitCounter", "a class of an anonymous namespace");
    static_assert(TypeName<shelf::Crate>() == "Crate", "a class of a named namespace");
    ComponentRegistry registry;
    registry.Register<HitCounter>().Operation("Hit", &HitCounter::Hit);
    registry.Register<shelf::Crate>();
    // HitCounter was registered first yet is expected second, so the names come back in
    // alphabetical order and not in order of registration.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Crate", "HitCounter"}));
    shelf::Crate crate;
    EXPECT_EQ(registry.NameOf(crate), "Crate");
    EXPECT_TRUE(registry.Find("HitCounter")->operations.contains("Hit"));
}

}  // namespace
