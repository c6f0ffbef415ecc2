// WorldEventTest - declarations made once by class (events, Instance slots, shared values) keep one
// value per world: two live worlds in one process never reach each other's subscribers or instances,
// and a world that goes takes what it held with it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/WorldEvent.h"
#include "platform/core/WorldInstance.h"
#include "platform/core/WorldLocal.h"

namespace {

// A component that listens to a class-wide signal and publishes itself, as the game's components do.
class Beacon : public Component {
public:
    static inline WorldEvent<int> OnSignal;
    static inline WorldInstance<Beacon> Instance;
    static inline WorldLocal<int> Shared{7};

    std::vector<int>* heard = nullptr;  // where OnHeard writes; set before the object is made live
    bool unsubscribeOnDestroy = true;

    void OnCreate() override {
        Instance = RefTo<Beacon>();
        OnSignal.Subscribe(this, &Beacon::OnHeard);
    }
    void OnDestroy() override {
        if (unsubscribeOnDestroy) OnSignal.Unsubscribe(this, &Beacon::OnHeard);
    }
    void OnHeard(int value) {
        if (heard) heard->push_back(value);
    }
};

Beacon& MakeBeacon(World& world, std::vector<int>& heard, bool unsubscribeOnDestroy = true) {
    SceneObject& object = world.CreateDormant("Beacon", nullptr);
    auto beacon = std::make_unique<Beacon>();
    beacon->heard = &heard;
    beacon->unsubscribeOnDestroy = unsubscribeOnDestroy;
    auto& made = static_cast<Beacon&>(world.AttachDormant(object, std::move(beacon)));
    world.Activate({&object});
    return made;
}

TEST(WorldEvents, ARaiseReachesOnlyTheSubscribersOfItsWorld) {
    World a, b;
    std::vector<int> heardA, heardB;
    MakeBeacon(a, heardA);
    MakeBeacon(b, heardB);
    MakeBeacon(b, heardB);

    Beacon::OnSignal.Raise(a, 1);
    Beacon::OnSignal.Raise(b, 2);
    EXPECT_EQ(heardA, (std::vector<int>{1}));
    EXPECT_EQ(heardB, (std::vector<int>{2, 2}));
    EXPECT_EQ(Beacon::OnSignal.In(a).Count(), 1u);
    EXPECT_EQ(Beacon::OnSignal.In(b).Count(), 2u);

    // Outsiders (a bot, a test) subscribe in a world they name.
    int outside = 0;
    Beacon::OnSignal.In(b).Subscribe(&outside, [&](int v) { outside += v; });
    Beacon::OnSignal.Raise(a, 10);
    Beacon::OnSignal.Raise(b, 20);
    EXPECT_EQ(outside, 20);
    Beacon::OnSignal.In(b).Unsubscribe(&outside);

    World quiet;
    Beacon::OnSignal.Raise(quiet, 3);  // a world nobody subscribed in
    EXPECT_EQ(Beacon::OnSignal.In(quiet).Count(), 0u);
}

TEST(WorldEvents, ADestroyedComponentUnsubscribesFromItsOwnWorldOnly) {
    World a, b;
    std::vector<int> heardA, heardB;
    Beacon& inA = MakeBeacon(a, heardA);
    MakeBeacon(b, heardB);
    a.Destroy(inA.Object());
    a.Step(0.1f);
    Beacon::OnSignal.Raise(a, 1);
    Beacon::OnSignal.Raise(b, 2);
    EXPECT_TRUE(heardA.empty());
    EXPECT_EQ(heardB, (std::vector<int>{2}));
}

TEST(WorldEvents, AWorldThatGoesTakesItsSubscriptionsWithIt) {
    // A handler left behind by a world that is gone would be called with a dead owner; the next world
    // must start empty instead.
    std::vector<int> heard;
    {
        World gone;
        MakeBeacon(gone, heard, /*unsubscribeOnDestroy=*/false);
        Beacon::OnSignal.Raise(gone, 1);
    }
    World next;
    Beacon::OnSignal.Raise(next, 2);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(Beacon::OnSignal.In(next).Count(), 0u);
}

TEST(WorldInstances, EachWorldPublishesItsOwnAndASecondNeverReplacesTheFirst) {
    World a, b;
    std::vector<int> heard;
    EXPECT_FALSE(Beacon::Instance.In(a).IsAlive()) << "nothing is published before a component is made";
    Beacon& first = MakeBeacon(a, heard);
    Beacon& second = MakeBeacon(b, heard);
    EXPECT_EQ(Beacon::Instance.In(a).Get(), &first);
    EXPECT_EQ(Beacon::Instance.In(b).Get(), &second);

    Beacon& third = MakeBeacon(b, heard);
    EXPECT_EQ(Beacon::Instance.In(b).Get(), &third) << "the latest of a world is its instance";
    EXPECT_EQ(Beacon::Instance.In(a).Get(), &first);

    b.Destroy(third.Object());
    EXPECT_FALSE(Beacon::Instance.In(b).IsAlive()) << "a destroyed instance reads as gone, never dangling";
    EXPECT_EQ(Beacon::Instance.In(a).Get(), &first);
}

TEST(WorldLocals, EachWorldStartsFromTheDeclaredValueAndChangesOnlyItsOwn) {
    World a, b;
    EXPECT_EQ(Beacon::Shared.Find(a), nullptr) << "reading with Find makes nothing";
    EXPECT_EQ(Beacon::Shared.In(a), 7);
    Beacon::Shared.In(a) = 1;
    EXPECT_EQ(Beacon::Shared.In(b), 7);
    Beacon::Shared.In(b) = 2;
    EXPECT_EQ(Beacon::Shared.In(a), 1);
    ASSERT_NE(Beacon::Shared.Find(b), nullptr);
    EXPECT_EQ(*Beacon::Shared.Find(b), 2);
}

// Many declarations in one world (more than the table first holds): each keeps its own value and its
// address while more are made, and those never used read as absent.
TEST(WorldLocals, ManyDeclarationsKeepTheirValuesAsTheWorldMakesMore) {
    std::vector<std::unique_ptr<WorldLocal<int>>> declared;  // made before the world, gone after it
    for (int i = 0; i < 500; ++i) declared.push_back(std::make_unique<WorldLocal<int>>(i));
    World world;
    std::vector<int*> addresses;
    for (int i = 0; i < 400; ++i) {
        int& value = declared[static_cast<std::size_t>(i)]->In(world);
        EXPECT_EQ(value, i);
        value = -i;
        addresses.push_back(&value);
    }
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(declared[static_cast<std::size_t>(i)]->Find(world), addresses[static_cast<std::size_t>(i)]);
        EXPECT_EQ(declared[static_cast<std::size_t>(i)]->In(world), -i);
    }
    for (int i = 400; i < 500; ++i) EXPECT_EQ(declared[static_cast<std::size_t>(i)]->Find(world), nullptr);
}

}  // namespace
