// HandleTest - weak handles to objects and components: dead at once, generation-checked, world-safe.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

// Counts its destroy calls in a counter that outlives it.
class Tally : public Component {
public:
    // Left null, the destroy call is simply not counted.
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};
class Special : public Tally {};
class Unrelated : public Component {};

class Handles : public ::testing::Test {
protected:
    Handles() { world.Log().SetEcho(false); }
    int destroyed = 0;  // destroy calls counted by Tally; declared first, as the world calls them as it goes
    World world;
};

TEST_F(Handles, DeadAtOnceAfterDestroyBeforeTheFrameEnds) {
    SceneObject& object = world.CreateObject("thing");
    Tally& tally = object.AddComponent<Tally>();
    tally.destroyed = &destroyed;
    // Handles are taken while the object is alive; afterwards they are the way to ask about it.
    ObjectRef ref = object.Handle();
    Ref<Tally> tallyRef = tally.RefTo<Tally>();
    ASSERT_TRUE(ref && tallyRef);

    world.Destroy(object);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(tallyRef.IsAlive());
    // A dead handle compares equal to null and yet stays set, so "was never given a target" and
    // "the target is gone" can be told apart.
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(ref.IsSet());
    // The world's own lookups and counts drop the object at once too, although its destroy call is
    // still to come.
    EXPECT_EQ(world.Find("thing"), nullptr);
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(destroyed, 0) << "destroy calls wait for the end of the frame";

    world.Step(0.1f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(Handles, ReusedSlotDoesNotReviveOldHandles) {
    SceneObject& first = world.CreateObject("first");
    Tally& firstTally = first.AddComponent<Tally>();
    ObjectRef old = first.Handle();
    Ref<Component> oldComponent = firstTally.RefTo();
    world.Destroy(first);
    world.Step(0.1f);  // the slots are freed at the end of the frame

    SceneObject& second = world.CreateObject("second");
    Tally& secondTally = second.AddComponent<Tally>();
    ObjectRef fresh = second.Handle();
    // An ASSERT, as the test means something only when both handles share an index. The old one
    // must then be told apart by more than its slot.
    ASSERT_EQ(fresh.Index(), old.Index()) << "the freed slot serves the new object";
    ASSERT_EQ(secondTally.RefTo().Index(), oldComponent.Index());
    EXPECT_FALSE(old.IsAlive());
    EXPECT_FALSE(oldComponent.IsAlive());
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_FALSE(old == fresh);
    EXPECT_EQ(fresh.Get(), &second);
}

TEST(HandlesAndWorlds, AHandleOutlivingItsWorldReadsNotAlive) {
    auto world = std::make_unique<World>();
    world->Log().SetEcho(false);
    SceneObject& object = world->CreateObject("thing");
    ObjectRef ref = object.Handle();
    Ref<Tally> tally = object.AddComponent<Tally>().RefTo<Tally>();
    // From here the object reference dangles, so only the handles may be used. They must answer
    // without the world they came from.
    world.reset();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(tally.Get(), nullptr);
    EXPECT_TRUE(ref.IsSet());
}

TEST_F(Handles, DelayedDestroyWaitsForGameTime) {
    SceneObject& object = world.CreateObject("later");
    object.AddComponent<Tally>().destroyed = &destroyed;
    ObjectRef ref = object.Handle();
    world.Destroy(object, 0.5f);
    // Four steps of 0.1 reach game time 0.4, short of the 0.5 delay. The fifth reaches it, and the
    // destroy call comes within that same step.
    for (int frame = 1; frame <= 4; ++frame) {
        world.Step(0.1f);
        EXPECT_TRUE(ref.IsAlive()) << "frame " << frame;
    }
    world.Step(0.1f);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Handles, DestroyingAParentDestroysItsDescendants) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    SceneObject& grandchild = world.CreateObject("grandchild", &child);
    SceneObject& bystander = world.CreateObject("bystander");
    // All four count into the same number, so a total of 3 below means that the bystander was left
    // out.
    for (SceneObject* o : {&parent, &child, &grandchild, &bystander}) o->AddComponent<Tally>().destroyed = &destroyed;
    std::vector<ObjectRef> tree{parent.Handle(), child.Handle(), grandchild.Handle()};

    world.Destroy(parent);
    for (const ObjectRef& r : tree) EXPECT_FALSE(r.IsAlive());
    world.Step(0.1f);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_TRUE(bystander.Handle().IsAlive());
}

TEST_F(Handles, ComponentHandlesAreTypedByTheirComponent) {
    SceneObject& object = world.CreateObject("thing");
    Special& special = object.AddComponent<Special>();

    Ref<Special> exact = special.RefTo<Special>();
    Ref<Tally> base = special.RefTo<Tally>();
    Ref<Component> any = special.RefTo();
    // A handle to a derived component converts to one of its base without a cast.
    Ref<Tally> widened = exact;
    EXPECT_EQ(exact.Get(), &special);
    EXPECT_EQ(base.Get(), &special);
    EXPECT_EQ(any.Get(), &special);
    EXPECT_EQ(widened.Get(), &special);
    EXPECT_TRUE(exact == any);
    EXPECT_FALSE(special.RefTo<Unrelated>().IsSet()) << "a handle of the wrong type stays unset";
    // any is typed as Component, so the real type has to be checked at run time: it is a Special
    // and the handle is set. For Unrelated the same call gives an unset handle.
    EXPECT_EQ(Ref<Special>::FromOther(any).Get(), &special);
    EXPECT_FALSE(Ref<Unrelated>::FromOther(any).IsSet());

    world.Destroy(special);
    EXPECT_FALSE(exact.IsAlive());
    // Asked by its base type, the object no longer finds the destroyed Special.
    EXPECT_EQ(object.GetComponent<Tally>(), nullptr);
    EXPECT_TRUE(object.Handle().IsAlive()) << "destroying a component leaves its object";
}

}  // namespace
