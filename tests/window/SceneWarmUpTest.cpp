// Warming a scene while the window opens: its assets are read into the session's content library (a
// later load of the scene finds them even when the file has gone since), and the session's world is
// left as it was: no object, no log line. A scene that cannot be warmed is left for the real load.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "app/window/SceneWarmUp.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "support/ScratchFolder.h"

namespace {

// The shipped content, copied so that a test may take files away.
struct CopiedContent {
    ScratchFolder folder{"warmup"};
    std::filesystem::path content = folder / "content";
    CopiedContent() { std::filesystem::copy(WORDRUN_CONTENT_DIR, content, std::filesystem::copy_options::recursive); }
    Session::Setup Setup() const {
        return {.content = content, .generated = WORDRUN_GENERATED_DIR, .build = "puzzle", .firstScene = 0};
    }
};

TEST(SceneWarmUp, ReadsTheScenesAssetsAndLeavesTheWorldAsItWas) {
    for (bool warm : {false, true}) {
        SCOPED_TRACE(warm ? "warmed" : "not warmed");
        CopiedContent copy;
        Session session(copy.Setup());
        ASSERT_TRUE(session.Ready()) << session.Error();
        World& world = session.GetWorld();
        const std::size_t objects = world.ObjectCount(), lines = world.Log().Lines().size();
        if (warm) WarmUpScene(session, 1);
        EXPECT_EQ(world.ObjectCount(), objects);
        EXPECT_EQ(world.Log().Lines().size(), lines);
        EXPECT_EQ(world.Scenes().ActiveIndex(), 0);

        // The level scene names the catalogue: only a warmed library still has it.
        std::filesystem::remove(copy.content / "puzzle" / "levels.json");
        EXPECT_EQ(session.LoadScene(1), warm) << session.Error();
        if (!warm) {
            EXPECT_NE(session.Error().find("levels.json"), std::string::npos) << session.Error();
        }
    }
}

TEST(SceneWarmUp, LeavesAMissingOrBrokenSceneForTheRealLoad) {
    CopiedContent copy;
    Session session(copy.Setup());
    ASSERT_TRUE(session.Ready()) << session.Error();
    World& world = session.GetWorld();
    const std::size_t objects = world.ObjectCount(), lines = world.Log().Lines().size();
    WarmUpScene(session, 99);
    WarmUpScene(session, -1);
    WriteFileBytes(copy.content / "scenes" / "puzzle" / "level.json", "{\"objects\": [{\"name\": 7}]}");
    WarmUpScene(session, 1);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_EQ(world.Log().Lines().size(), lines);
    EXPECT_FALSE(session.LoadScene(1)) << "the real load still meets the broken file";
    EXPECT_NE(session.Error().find("did not load"), std::string::npos) << session.Error();
}

}  // namespace
