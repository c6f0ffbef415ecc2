// ScopedStoreTest - a namespace of a store: every kind of read and write, single and batched, lands
// under "<scope>/" of the store underneath, and the world keeps its view across a new store.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/ScopedStore.h"

namespace {

// Checks that a ScopedStore puts its scope and a slash before each key, on the way in and on the
// way out, and that World gives out such a view from Store() beside the plain SharedStore(). One
// test writes through a view and compares the entries of the store below; the other changes the
// world's scope and store and sees which keys Store() then reaches.
TEST(ScopedStore, EveryReadAndWriteLandsInItsNamespace) {
    MemoryStore base;
    base.SetInt("LEVEL", 40);
    ScopedStore view(base, "run");
    EXPECT_FALSE(view.HasKey("LEVEL"));
    EXPECT_EQ(view.GetInt("LEVEL", 1), 1);

    view.SetInt("LEVEL", 3);
    view.SetFloat("speed", 1.5f);
    view.SetString("name", "Zo");
    view.Apply(StoreBatch().SetInt("BEST", 8).SetFloat("f", 2.f).SetString("s", "t").DeleteKey("name"));
    // Comparing all entries also catches stray keys: the base keeps its own 40, and "run/name" is
    // gone because the batch deleted it.
    const MemoryStore::Values expected = {{"LEVEL", 40},      {"run/BEST", 8},     {"run/LEVEL", 3},
                                          {"run/f", 2.f},     {"run/s", std::string("t")}, {"run/speed", 1.5f}};
    EXPECT_EQ(base.Entries(), expected);
    EXPECT_EQ(view.GetInt("LEVEL"), 3);
    EXPECT_EQ(view.GetFloat("speed"), 1.5f);
    EXPECT_EQ(view.GetString("s"), "t");
    view.DeleteKey("LEVEL");
    EXPECT_FALSE(base.HasKey("run/LEVEL"));
    EXPECT_TRUE(base.HasKey("LEVEL"));
}

TEST(ScopedStore, TheWorldsStoreFollowsItsScopeAndKeepsItForANewStore) {
    World world;
    world.SetStoreScope("puzzle");
    world.Store().SetInt("LEVEL", 5);
    EXPECT_EQ(world.SharedStore().GetInt("puzzle/LEVEL"), 5);

    auto replacement = std::make_unique<MemoryStore>();
    replacement->SetInt("puzzle/LEVEL", 12);
    // The scope was set before this store came in and must still apply: "LEVEL" now reads 12, not
    // the old 5.
    world.SetStore(std::move(replacement));
    EXPECT_EQ(world.Store().GetInt("LEVEL"), 12) << "the view reads the new store";

    world.SetStoreScope("");
    // An empty scope means the shared store itself, not a view with an empty prefix, so the bare
    // "LEVEL" is not found.
    EXPECT_EQ(&world.Store(), &world.SharedStore());
    EXPECT_FALSE(world.Store().HasKey("LEVEL"));
}

}  // namespace
