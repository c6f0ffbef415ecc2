// ShippedStartSceneTest - the run build's start scene as shipped, over thirty stand-in levels: it loads,
// hands over to level 1 by itself (no analytics start-up whose own hand-over would compete), dresses
// its interface, and its buttons reach the level controller.
#include <string>

#include <gtest/gtest.h>

#include "RunFlowContent.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "shell/GAInit.h"

namespace {

// Loads the shipped start scene into a build with thirty generated level scenes and takes one
// manager from level 1 to level 4, partly through button clicks and partly through direct calls. A
// frame is stepped after each move so that the requested scene is in place. The manager and canvas
// are looked up once and used throughout, which works because their object survives the level
// loads.
constexpr float kStartFrame = 0.1f;

TEST(ShippedStartScene, LoadsWithoutAnalyticsAndRunsTheLevelFlow) {
    // Thirty levels match the lastLevel of 30 in the shipped scene; with fewer, the load would be
    // refused.
    RunFlowContent content(30);
    // Overwrites the generated start scene, so it has to come before the load.
    content.UseShippedStart();
    World& world = content.GameWorld();
    ASSERT_TRUE(world.Scenes().LoadNow(0)) << world.Log().Lines().back();
    for (Component* c : world.AllComponents()) EXPECT_EQ(dynamic_cast<GAInit*>(c), nullptr) << c->Object().Path();
    world.Step(kStartFrame);

    LevelManager* manager = LevelManager::Instance.In(world).Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->lastLevel, 30);
    EXPECT_EQ(world.Scenes().ActiveIndex(), 1);
    // The shipped root is named "LevelManager", where the generated start scene calls it "Run".
    SceneObject& canvas = *world.Find("LevelManager")->FindChild("Canvas");
    EXPECT_EQ(canvas.FindChild("Top/Level")->GetComponent<Label>()->Text(), "1");
    EXPECT_EQ(manager->progressDisplay.Get(), canvas.FindChild("Top/Progress/Fill")->GetComponent<Image>());
    EXPECT_EQ(manager->progressDisplay->FillAmount(), 0);
    EXPECT_FALSE(canvas.FindChild("WinPanel")->ActiveSelf());
    EXPECT_FALSE(canvas.FindChild("LosePanel")->ActiveSelf());
    EXPECT_TRUE(canvas.FindChild("Tutorial")->ActiveSelf()) << "the tutorial shows on level 1";

    manager->ShowWin();
    ASSERT_TRUE(canvas.FindChild("WinPanel/NextButton")->GetComponent<Button>()->Click());
    world.Step(kStartFrame);
    EXPECT_EQ(world.Store().GetInt("LEVEL"), 2);
    EXPECT_EQ(world.Scenes().ActiveIndex(), 2);

    // The Next click led to level 2, so two more calls reach level 4.
    for (int i = 0; i < 2; ++i) {
        manager->NextLevel();
        world.Step(kStartFrame);
    }
    EXPECT_FALSE(canvas.FindChild("Tutorial")->ActiveSelf()) << "level 4 is past the tutorial";
    manager->ShowLose();
    ASSERT_TRUE(canvas.FindChild("LosePanel/RetryButton")->GetComponent<Button>()->Click());
    world.Step(kStartFrame);
    EXPECT_EQ(world.Scenes().ActiveIndex(), 4);
    EXPECT_EQ(world.Store().GetInt("LEVEL"), 4);
}

}  // namespace
