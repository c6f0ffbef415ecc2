// Analytics: initialised once per world; a second call is refused with one log line.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/feedback/Analytics.h"

namespace {

TEST(Analytics, InitialisesOnlyOnce) {
    World world;
    world.Log().SetEcho(false);
    Analytics& analytics = world.Service<Analytics>();
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_TRUE(analytics.Initialize());
    world.Step(0.1f);
    EXPECT_FALSE(analytics.Initialize());
    EXPECT_TRUE(analytics.IsInitialized());
    const std::vector<Analytics::InitializeCall> expected = {{0, true}, {1, false}};
    EXPECT_EQ(analytics.Calls(), expected);
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    EXPECT_TRUE(world.Log().Contains("ANALYTICS: already initialised"));
}

}  // namespace
