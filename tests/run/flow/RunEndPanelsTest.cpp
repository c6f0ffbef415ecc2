// RunEndPanelsTest - a run's end reaching the level controller: the finish shows the win panel 1 s after
// it and a trap the lose panel 1.5 s after it, each ending play, through the real checks of a level scene.
#include <string>

#include <gtest/gtest.h>

#include "RunFlowContent.h"
#include "platform/input/ScriptedTouch.h"
#include "run/Movement.h"

namespace {

constexpr float kPanelFrame = 0.125f;  // exact in binary, so 1 s and 1.5 s end on whole frames

class RunEndPanels : public ::testing::Test {
protected:
    RunEndPanels() {
        // Finish line on layer 9 under z = 10, a trap on layer 10 at z = 5, and the two checks.
        content.WriteLevel(1, "[0, 0, 10]", R"(,
            {"name": "FinishLine", "tag": "Finish", "layer": 9, "position": [0, 0, 10],
             "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
            {"name": "Trap", "tag": "Trap", "layer": 10, "position": [0, 0.5, 5], "components": [{"type": "BoxCollider"}]},
            {"name": "Checks", "components": [
                {"type": "FinishChecker", "finishTag": "Finish", "rayLayers": 512},
                {"type": "TrapChecker", "trapTag": "Trap", "trapLayers": 1024}]})");
        World& w = content.GameWorld();
        EXPECT_TRUE(w.Scenes().LoadNow(0)) << w.Log().Lines().back();
        w.Step(kPanelFrame);  // level 1 comes in at the end of this frame
        ScriptedTouch finger(w);
        finger.Press({540, 1500});
        w.Step(kPanelFrame);  // the checks start listening; the touch starts play
        finger.Release();
        manager = LevelManager::Instance.In(w).Get();
        Movement::IsAlive.In(w) = true;  // no mover in this level: the runner is a plain object
    }

    // Moves the runner to `at`, as a move step would, then counts the frames until `panel` shows.
    int FramesUntilShown(Vec3 at, const char* panel) {
        World& w = content.GameWorld();
        SceneObject& runner = w.CreateObject("Runner");
        runner.SetPosition(at);
        Movement::OnMoveLate.Raise(w, runner);
        SceneObject& shown = *w.Find("Run")->FindChild(std::string("Canvas/") + panel);
        int frames = 0;
        while (!shown.ActiveSelf() && frames < 100) {
            w.Step(kPanelFrame);
            ++frames;
        }
        return frames;
    }

    RunFlowContent content;
    LevelManager* manager = nullptr;
};

TEST_F(RunEndPanels, TheFinishShowsTheWinPanelOneSecondLater) {
    ASSERT_TRUE(manager && manager->IsPlaying);
    EXPECT_EQ(FramesUntilShown({0, 1, 10}, "WinPanel"), 8);
    EXPECT_FALSE(manager->IsPlaying);
    EXPECT_FALSE(Movement::IsAlive.In(content.GameWorld()));
    EXPECT_TRUE(content.GameWorld().Find("Confetti")) << "the win effect is shown";
    EXPECT_FALSE(content.GameWorld().Find("Run")->FindChild("Canvas/LosePanel")->ActiveSelf());
}

TEST_F(RunEndPanels, ATrapShowsTheLosePanelOneAndAHalfSecondsLater) {
    ASSERT_TRUE(manager && manager->IsPlaying);
    EXPECT_EQ(FramesUntilShown({0, 0.5f, 3}, "LosePanel"), 12);
    EXPECT_FALSE(manager->IsPlaying);
    EXPECT_FALSE(Movement::IsAlive.In(content.GameWorld()));
    EXPECT_FALSE(content.GameWorld().Find("Run")->FindChild("Canvas/WinPanel")->ActiveSelf());
}

}  // namespace
