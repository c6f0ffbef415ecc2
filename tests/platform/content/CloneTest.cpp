// CloneTest - copies of live objects: every kind of setting survives the copy, references inside the
// copied tree move to the copy, references outside it stay.
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/AssetRef.h"
#include "platform/content/Template.h"

namespace {

using namespace content_fixture;

// Checks copies of live objects by building small trees in a world, spawning one of their roots,
// and comparing what comes back with the original. The field visitor ties it together: a component
// lists its settings in Fields, and the tests set them, call Spawn, then read them from the copy.
// References are judged by address, after the matching object has been looked up by path in the
// copied tree. Component types must be in the content registry before the spawn, because an
// unregistered one is left out.
enum class Mood { Calm, Busy, Wild };
// The names stand in the order of the enumerators, so Wild, value 2, lines up with kNames[2]; a
// new mood needs its name at the same place. The array is static because the returned span only
// points at it and would otherwise dangle.
std::span<const char* const> EnumNames(Mood) {
    static constexpr const char* kNames[] = {"Calm", "Busy", "Wild"};
    return kNames;
}

// An aggregate without constructors, so a test can write a whole entry as {{1, 2}, "in", handle}.
// Its Fields is not virtual: this is a plain record inside a list, not a component.
struct Spot {
    Vec2 at;
    std::string label;
    ObjectRef where;
    void Fields(FieldVisitor& v) {
        v.Field("at", at);
        v.Field("label", label);
        v.Field("where", where);
    }
};

// One setting of every kind the Fields visitor offers.
class Everything : public Component {
public:
    // The plain defaults (false, 0, Calm) differ from the values the copy test assigns, so a field
    // that the copy skipped would show up as its default and fail the comparison.
    bool flag = false;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Vec2 v2;
    Vec2Int cell;
    Vec3 v3;
    Quat turn;
    Rgba tint;
    Mood mood = Mood::Calm;
    ObjectRef self;
    Ref<Marker> marker;
    std::vector<int> numbers;
    std::vector<bool> bits;
    std::vector<Spot> spots;
    std::vector<ObjectRef> refs;
    AssetRef<Template> spawnable;

    void Fields(FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count, {.hasRange = true, .rangeMin = -100, .rangeMax = 100});
        v.Field("ratio", ratio);
        v.Field("precise", precise);
        v.Field("text", text);
        v.Field("v2", v2);
        v.Field("cell", cell);
        v.Field("v3", v3);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("mood", mood);
        v.Field("self", self);
        v.Field("marker", marker);
        v.Field("numbers", numbers);
        v.Field("bits", bits);
        v.Field("spots", spots);
        v.Field("refs", refs);
        v.Field("spawnable", spawnable);
    }
};

// Left out of every registry on purpose; the test of skipped components depends on this type
// having no name there.
class Unlisted : public Component {};

class Clones : public ::testing::Test {
protected:
    // ContentWorld has already registered the shared fixture components by the time this body
    // runs, so only the type local to these tests is added.
    Clones() { content.registry.Register<Everything>("Everything"); }
    ContentWorld content;
    // Declared after content because members are initialised in order of declaration and this
    // reference binds to a part of content.
    World& world = content.world;
};

TEST_F(Clones, EverySettingSurvivesTheCopy) {
    SceneObject& rig = world.CreateObject("Rig");
    SceneObject& arm = world.CreateObject("Arm", &rig);
    SceneObject& far = world.CreateObject("Far");
    Everything& e = rig.AddComponent<Everything>();
    e.flag = true;
    e.count = -42;
    // Neither 0.1f nor 1.0 / 3 is exact in binary, and the checks below use plain equality, so a
    // copy that rounded through short decimals, or took the double through a float, would fail.
    e.ratio = 0.1f;
    e.precise = 1.0 / 3;
    e.text = "h\u00e9llo \"quoted\"";
    e.v2 = {1.5f, -2};
    e.cell = {3, -4};
    e.v3 = {0.25f, 1e-7f, -1e6f};
    e.turn = Quat::Euler(10, 20, 30);
    e.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    e.mood = Mood::Wild;
    // The root of the copied tree counts as inside it, so this must come back as the copy and not
    // as the original rig.
    e.self = rig.Handle();
    e.numbers = {5, -1, 0};
    e.bits = {true, false, true};
    // One target lies under rig and one is a separate root, so both outcomes are tested for
    // references held in records within a list.
    e.spots = {{{1, 2}, "in", arm.Handle()}, {{3, 4}, "out", far.Handle()}};
    // The unset third entry must keep its place: the copy has to hold three references, the last
    // still unset, not a shortened list.
    e.refs = {arm.Handle(), far.Handle(), ObjectRef()};
    e.spawnable = AssetRef<Template>("Crate", content.assets->LoadTemplate("Crate"));

    SceneObject& copy = world.Spawn(rig, {0, 0, 0}, Quat{});
    ASSERT_EQ(copy.Name(), "Rig(Clone)");
    SceneObject* copiedArm = copy.FindChild("Arm");
    ASSERT_NE(copiedArm, nullptr);
    auto* c = copy.GetComponent<Everything>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->count, -42);
    EXPECT_EQ(c->ratio, 0.1f);
    EXPECT_EQ(c->precise, 1.0 / 3);
    EXPECT_EQ(c->text, e.text);
    EXPECT_EQ(c->v2, e.v2);
    EXPECT_EQ(c->cell, e.cell);
    EXPECT_EQ(c->v3, e.v3);
    // Compared by angle with a small tolerance, so the rotation may differ by rounding where the
    // other settings must be equal.
    EXPECT_LT(Angle(c->turn, e.turn), 0.01f);
    EXPECT_EQ(c->tint, e.tint);
    EXPECT_EQ(c->mood, Mood::Wild);
    EXPECT_EQ(c->self.Get(), &copy);
    EXPECT_EQ(c->numbers, e.numbers);
    EXPECT_EQ(c->bits, e.bits);
    ASSERT_EQ(c->spots.size(), 2u);
    EXPECT_EQ(c->spots[0].at, (Vec2{1, 2}));
    EXPECT_EQ(c->spots[1].label, "out");
    EXPECT_EQ(c->spots[0].where.Get(), copiedArm) << "inside the tree: the copy's own";
    EXPECT_EQ(c->spots[1].where.Get(), &far) << "outside the tree: the same object";
    ASSERT_EQ(c->refs.size(), 3u);
    EXPECT_EQ(c->refs[0].Get(), copiedArm);
    EXPECT_EQ(c->refs[1].Get(), &far);
    EXPECT_FALSE(c->refs[2].IsSet());
    // Both references lead to the same loaded template; an asset is shared between original and
    // copy, not duplicated.
    EXPECT_EQ(c->spawnable.Get(), e.spawnable.Get());
    EXPECT_EQ(c->spawnable.Name(), "Crate");
}

TEST_F(Clones, ComponentReferencesMoveInsideAndStayOutside) {
    SceneObject& rig = world.CreateObject("Rig");
    SceneObject& arm = world.CreateObject("Arm", &rig);
    SceneObject& hand = world.CreateObject("Hand", &arm);
    hand.AddComponent<Marker>().id = 1;
    SceneObject& far = world.CreateObject("Far");
    Marker& farMarker = far.AddComponent<Marker>();
    // inner points only within the rig tree and outer, which sits on a child, points only at far,
    // so each direction is tested through both an object reference and a component reference.
    Pointer& inner = rig.AddComponent<Pointer>();
    inner.target = arm.Handle();
    inner.marker = hand.GetComponent<Marker>()->RefTo<Marker>();
    Pointer& outer = arm.AddComponent<Pointer>();
    outer.target = far.Handle();
    outer.marker = farMarker.RefTo<Marker>();

    SceneObject& copy = world.Spawn(rig, {5, 0, 0}, Quat{});
    SceneObject* copiedArm = copy.FindChild("Arm");
    SceneObject* copiedHand = copy.FindChild("Arm/Hand");
    ASSERT_TRUE(copiedArm && copiedHand);
    // Makes sure the look-up found a new object; if the copy shared the original hand, the marker
    // comparison below would prove nothing.
    EXPECT_NE(copiedHand, &hand);
    auto* copiedInner = copy.GetComponent<Pointer>();
    auto* copiedOuter = copiedArm->GetComponent<Pointer>();
    EXPECT_EQ(copiedInner->target.Get(), copiedArm);
    EXPECT_EQ(copiedInner->marker.Get(), copiedHand->GetComponent<Marker>());
    EXPECT_EQ(copiedOuter->target.Get(), &far);
    EXPECT_EQ(copiedOuter->marker.Get(), &farMarker);
    EXPECT_EQ(copy.Position(), (Vec3{5, 0, 0}));
    // The original is untouched.
    EXPECT_EQ(inner.target.Get(), &arm);
    EXPECT_EQ(rig.Name(), "Rig");
}

// A component type that content cannot name is left out of the copy with a log line; the others are
// copied, and references to them still find the right component.
TEST_F(Clones, UnregisteredComponentsAreLeftOutWithoutShiftingReferences) {
    SceneObject& rig = world.CreateObject("Rig");
    SceneObject& hand = world.CreateObject("Hand", &rig);
    // Added before the Marker so that dropping it moves the Marker one place forward among the
    // hand's components. A reference remade by position in the original list would then miss its
    // target.
    hand.AddComponent<Unlisted>();
    hand.AddComponent<Marker>().id = 9;
    Pointer& p = rig.AddComponent<Pointer>();
    p.marker = hand.GetComponent<Marker>()->RefTo<Marker>();

    SceneObject& copy = world.Spawn(rig, {}, Quat{});
    EXPECT_TRUE(world.Log().Contains("unregistered")) << "the left-out component is reported";
    SceneObject* copiedHand = copy.FindChild("Hand");
    ASSERT_NE(copiedHand, nullptr) << "the copy was made";
    ASSERT_NE(copy.GetComponent<Pointer>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Pointer>()->marker.Get(), copiedHand->GetComponent<Marker>());
    EXPECT_EQ(copiedHand->GetComponent<Unlisted>(), nullptr);
}

}  // namespace

namespace {

// Authored limits bind content files, not values reached at play time: a copy keeps them as they are.
TEST(CloneLimits, ValuesBeyondAuthoredRangesAreCopiedNotRefused) {
    content_fixture::ContentWorld cw;
    World& w = cw.world;
    SceneObject& original = w.CreateObject("Fast");
    auto& pointer = original.AddComponent<content_fixture::Pointer>();
    pointer.speed = 50;  // outside the 0..10 an author may write

    SceneObject& copy = w.Spawn(original, Vec3{}, Quat{});
    auto* copied = copy.GetComponent<content_fixture::Pointer>();
    ASSERT_NE(copied, nullptr) << "the copy fell back to an empty stand-in";
    // The copy must hold 50 itself, neither cut to the authored maximum of 10 nor reset to the
    // default of 1.
    EXPECT_EQ(copied->speed, 50);
    EXPECT_FALSE(w.Log().Contains("SPAWN:"));
}

}  // namespace
