// Start-up: ForceFrameRate turns vertical sync off and sets its target before the first frame; the
// puzzle build's start scene initialises analytics once and hands over to scene 1, the word puzzle.
#include <string>

#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "app/Registration.h"
#include "platform/feedback/Analytics.h"
#include "platform/scene/BuildManifest.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Screen.h"
#include "word/WordManager.h"

namespace {

TEST(ForceFrameRate, TurnsVSyncOffAndAsksForItsTargetBeforeTheFirstFrame) {
    struct Case {
        const char* settings;
        int expected;
    };
    for (const Case& c : {Case{"", 60}, Case{R"(, "_fpsTarget": 30)", 30}}) {
        ShellTestWorld t;
        t.Load(std::string(R"([{ "name": "Rate", "components": [{ "type": "ForceFrameRate")") + c.settings + "}] }]");
        const Screen& screen = t.world.Service<Screen>();
        ASSERT_EQ(screen.VSyncCount(), 1);
        t.Frames(1, 0.02f);
        EXPECT_EQ(screen.VSyncCount(), 0) << c.expected;
        EXPECT_EQ(screen.TargetFrameRate(), c.expected);
    }
}

TEST(GAInit, PuzzleStartSceneInitialisesAnalyticsOnceAndLoadsSceneOne) {
    ShellTestWorld t;
    t.UseContent(WORDRUN_CONTENT_DIR);
    // Scene 1 is the word puzzle: its components and asset kinds must be known, and its word clips are
    // among the generated assets.
    RegisterAllComponents(t.registry);
    RegisterAllAssetKinds(*t.assets);
    t.assets->SetGeneratedRoot(WORDRUN_GENERATED_DIR);
    t.world.Scenes().SetBuild(BuildManifest::Load(*t.assets, "puzzle"));
    ASSERT_TRUE(t.world.Scenes().LoadNow(0));
    t.Frames(1, 1.0f / 60);

    const Analytics& analytics = t.world.Service<Analytics>();
    EXPECT_EQ(analytics.Calls(), (std::vector<Analytics::InitializeCall>{{1, true}}));
    EXPECT_EQ(t.world.Scenes().ActiveIndex(), 1);
    SceneObject* grid = t.world.Find("LetterGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->GetComponent<WordManager>(), nullptr);
    EXPECT_EQ(t.world.Service<Screen>().VSyncCount(), 0);
    EXPECT_EQ(t.world.Service<Screen>().TargetFrameRate(), 60);

    t.Frames(30, 1.0f / 60);
    EXPECT_EQ(analytics.Calls().size(), 1u);
    EXPECT_EQ(t.world.Scenes().ActiveIndex(), 1);
    EXPECT_EQ(t.world.Log().Lines(), std::vector<std::string>{});
}

}  // namespace
