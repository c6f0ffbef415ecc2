// LevelFlowTest - the run's level controller on a small run build: which level scene loads for the stored
// number, the first touch that starts play, the progress bar, the panels and their buttons, and the
// handlers it leaves behind (none).
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "RunFlowContent.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/input/TouchInput.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "run/Movement.h"

namespace {

// Drives a LevelManager through whole frames of a scratch run build and checks the active scene,
// the label, the bar, the panels and the stored LEVEL. The fixture owns one RunFlowContent, which
// makes its world on first use. Start loads the start scene and steps one frame, after which tests
// call the manager, press the screen or raise move events. A scene load that the manager asks for
// is done within a frame, so tests step the world before they look at the new level.
constexpr float kFlowFrame = 0.1f;
const Vec2 kOpenScreen{540, 1500};  // away from the panels' buttons
// The centre of the lower-left 100 x 100 square that the Next and Retry buttons share; which one
// takes the press depends on the panel that is showing.
const Vec2 kButton{50, 50};

// Counts OnStartedPlaying in one world while it lives.
struct StartCounter {
    World& world;
    int count = 0;
    explicit StartCounter(World& w) : world(w) {
        // The subscription is keyed by this object's address and its handler captures it, so a
        // counter must stay where it was built and go before its world does. As a test local it is
        // destroyed before the fixture's content.
        LevelManager::OnStartedPlaying.In(world).Subscribe(this, [this] { ++count; });
    }
    ~StartCounter() { LevelManager::OnStartedPlaying.In(world).Unsubscribe(this); }
};

class LevelFlow : public ::testing::Test {
protected:
    // Uses new content with these level scenes and settings.
    void Use(int levels, std::optional<int> lastLevel = std::nullopt, int lastOnboardingLevel = 2,
             bool hideTutorialOnStart = false) {
        // Replacing the content destroys the old world, so managers, objects and handles taken
        // from it must not be used afterwards. Tests call this before Start.
        content = std::make_unique<RunFlowContent>(levels, lastLevel, lastOnboardingLevel, hideTutorialOnStart);
    }
    World& world() { return content->GameWorld(); }
    // Loads the start scene with LEVEL stored as `stored` (absent when none) and plays one frame, at the
    // end of which the level scene that the manager asked for is in place.
    LevelManager& Start(std::optional<int> stored = std::nullopt) {
        // The number has to be stored before the load, because the manager reads it when it is
        // created.
        if (stored) world().Store().SetInt("LEVEL", *stored);
        // The log line after << is evaluated only when the load fails, so an empty log is no
        // problem on success.
        EXPECT_TRUE(world().Scenes().LoadNow(0)) << world().Log().Lines().back();
        world().Step(kFlowFrame);
        return *LevelManager::Instance.In(world()).Get();
    }
    SceneObject& Ui(const char* path) { return *world().Find("Run")->FindChild(std::string("Canvas/") + path); }
    std::string LevelText() { return Ui("Level").GetComponent<Label>()->Text(); }
    float Fill() { return Ui("Progress").GetComponent<Image>()->FillAmount(); }
    bool Shown(const char* panel) { return Ui(panel).ActiveSelf(); }
    int Scene() { return world().Scenes().ActiveIndex(); }
    // The default of -100 marks an absent key and differs from every number these tests store, the
    // negative ones included.
    int Stored() { return world().Store().GetInt("LEVEL", -100); }
    // The press and the release each get a frame of their own, so one touch moves the world on by
    // two frames, 0.2 s.
    void Touch(Vec2 at = kOpenScreen) {
        ScriptedTouch finger(world());
        finger.Press(at);
        world().Step(kFlowFrame);
        finger.Release();
        world().Step(kFlowFrame);
    }

    // The default is three levels, a lastLevel of 3 and the tutorial on levels 1 and 2.
    std::unique_ptr<RunFlowContent> content = std::make_unique<RunFlowContent>();
};

TEST_F(LevelFlow, FirstStartPlaysLevelOneAndWaitsForATouch) {
    LevelManager& manager = Start();
    EXPECT_EQ(LevelManager::Instance.In(world()).Get(), &manager);
    EXPECT_EQ(Scene(), 1);
    ASSERT_NE(world().Find("Level1"), nullptr);
    EXPECT_NE(world().Find("Run"), nullptr) << "the manager's object survives the load";
    EXPECT_EQ(LevelText(), "1");
    EXPECT_EQ(Fill(), 0) << "the authored fill is emptied";
    EXPECT_FALSE(Shown("WinPanel"));
    EXPECT_FALSE(Shown("LosePanel"));
    EXPECT_FALSE(manager.IsPlaying);
    EXPECT_FALSE(world().Store().HasKey("LEVEL")) << "only NextLevel writes the level";
}

TEST_F(LevelFlow, TheStoredNumberPicksTheSceneAndBelowOneIsPlayedAsOne) {
    struct Case {
        int stored;
        int scene;
        const char* label;
        bool logged;
    } cases[] = {{2, 2, "2", false}, {3, 3, "3", false}, {0, 1, "1", true}, {-4, 1, "1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case gets a new world with a new log, so a line logged for one case cannot satisfy
        // another.
        Use(3);
        Start(c.stored);
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_EQ(LevelText(), c.label);
        // Compared both ways: a stored 0 or -4 must leave this line in the log, and 2 or 3 must
        // not.
        EXPECT_EQ(world().Log().Contains("RUN: the stored LEVEL is " + std::to_string(c.stored)), c.logged);
        EXPECT_EQ(Stored(), c.stored) << "the stored value is left as it was";
    }
}

TEST_F(LevelFlow, ALevelAboveLastLevelPlaysARandomLevelSceneAtEachRestart) {
    for (int levels : {3, 15}) {
        SCOPED_TRACE(testing::Message() << "lastLevel " << levels);
        Use(levels);
        // 16 lies above both values of lastLevel, 3 and 15, so no level scene of its own exists
        // for it.
        LevelManager& manager = Start(16);
        std::set<int> scenes;
        // Twenty draws per scene make a missed one very unlikely: if the draws are even, 300 of
        // them miss a given scene out of 15 with a chance of (14/15)^300, about one in a billion.
        for (int i = 0; i < 20 * levels; ++i) {
            EXPECT_EQ(LevelText(), "16");
            scenes.insert(Scene());
            manager.RestartLevel();
            world().Step(kFlowFrame);
        }
        // The set is sorted and free of duplicates, so this size together with a lowest entry of 1
        // and a highest of `levels` means exactly the scenes 1 to `levels`.
        EXPECT_EQ(scenes.size(), static_cast<std::size_t>(levels)) << "every level scene comes up";
        EXPECT_EQ(*scenes.begin(), 1) << "never the start scene";
        EXPECT_EQ(*scenes.rbegin(), levels);
        EXPECT_EQ(Stored(), 16);
    }
}

TEST_F(LevelFlow, NextLevelStoresTheNextNumberAndLoadsItsScene) {
    // Equal bounds mean the scene is fixed by the number. Going on from level 3 of 3 stores and
    // shows 4, which is past lastLevel, so the scene can be anything from 1 to 3.
    struct Case {
        int levels, from, stored;
        const char* label;
        int lowestScene, highestScene;
    } cases[] = {
        {3, 1, 2, "2", 2, 2}, {3, 2, 3, "3", 3, 3}, {3, 3, 4, "4", 1, 3}, {15, 15, 16, "16", 1, 15}, {15, 40, 41, "41", 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, from " << c.from);
        Use(c.levels);
        LevelManager& manager = Start(c.from);
        manager.NextLevel();
        world().Step(kFlowFrame);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(LevelText(), c.label);
        EXPECT_EQ(LevelManager::Level(world()), c.stored);
        EXPECT_GE(Scene(), c.lowestScene);
        EXPECT_LE(Scene(), c.highestScene);
    }
}

TEST_F(LevelFlow, RestartLevelReloadsTheSameLevelAfresh) {
    LevelManager& manager = Start(2);
    Touch();
    // A handle can still be asked whether its object lives after the scene is gone, where a plain
    // reference would dangle.
    ObjectRef before = world().Find("Level2")->Handle();
    // The bar and the lose panel belong to the object that survives the load, so reloading the
    // level scene alone would leave both as set here.
    Ui("Progress").GetComponent<Image>()->SetFillAmount(0.7f);
    manager.ShowLose();
    manager.RestartLevel();
    world().Step(kFlowFrame);
    EXPECT_FALSE(before.IsAlive());
    ASSERT_NE(world().Find("Level2"), nullptr) << "a fresh copy of the same scene";
    EXPECT_EQ(Scene(), 2);
    EXPECT_EQ(LevelText(), "2");
    EXPECT_EQ(Fill(), 0);
    EXPECT_FALSE(Shown("LosePanel"));
    EXPECT_FALSE(manager.IsPlaying);
    EXPECT_EQ(Stored(), 2);
}

TEST_F(LevelFlow, AnyFirstTouchStartsPlayOnceUntilTheNextRestart) {
    StartCounter started{world()};
    LevelManager& manager = Start();
    Touch();
    EXPECT_TRUE(manager.IsPlaying);
    EXPECT_EQ(started.count, 1);
    Touch({10, 1900});
    EXPECT_EQ(started.count, 1) << "later touches do not start again";

    manager.ShowLose();
    Touch();
    EXPECT_FALSE(manager.IsPlaying) << "a lost run is not resumed by a touch";
    EXPECT_EQ(started.count, 1);

    // Restarts before a touch leave one waiting handler: one touch starts play once.
    manager.RestartLevel();
    manager.RestartLevel();
    world().Step(kFlowFrame);
    EXPECT_FALSE(manager.IsPlaying);
    Touch();
    EXPECT_TRUE(manager.IsPlaying);
    EXPECT_EQ(started.count, 2);
    Touch();
    EXPECT_EQ(started.count, 2);
}

TEST_F(LevelFlow, ThePanelsButtonsCallNextLevelAndRestartLevelWithoutStartingPlay) {
    StartCounter started{world()};
    LevelManager& manager = Start();
    Touch();
    manager.ShowWin();
    EXPECT_TRUE(Shown("WinPanel"));
    Touch(kButton);  // the press goes to the Next button, not to the game
    world().Step(kFlowFrame);
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(Scene(), 2);
    EXPECT_FALSE(Shown("WinPanel"));
    EXPECT_FALSE(manager.IsPlaying);
    // Still 1, so the press on the button did not also count as the first touch of level 2.
    EXPECT_EQ(started.count, 1);

    Touch();
    manager.ShowLose();
    // Retry changes neither the scene index nor the stored number, so only the death of this
    // object shows that the level was really loaded again.
    ObjectRef level = world().Find("Level2")->Handle();
    Touch(kButton);
    world().Step(kFlowFrame);
    EXPECT_FALSE(level.IsAlive());
    EXPECT_EQ(Scene(), 2);
    EXPECT_EQ(Stored(), 2);
    EXPECT_FALSE(manager.IsPlaying);
    EXPECT_EQ(started.count, 2);
}

TEST_F(LevelFlow, ShowWinAndShowLoseEachEndPlayAndShowTheirPanel) {
    LevelManager& manager = Start();
    Touch();
    manager.ShowWin();
    EXPECT_FALSE(manager.IsPlaying);
    // Switched back on by hand, so that the next check shows ShowLose ending play itself and not
    // just finding it ended by ShowWin.
    manager.IsPlaying = true;
    manager.ShowLose();
    EXPECT_FALSE(manager.IsPlaying);
    EXPECT_TRUE(Shown("WinPanel"));
    EXPECT_TRUE(Shown("LosePanel"));
}

TEST_F(LevelFlow, TheProgressBarFillsTowardsTheFinishAndNeverGoesBack) {
    // The finish stands 10 units from the origin; with the offset of -2 the bar is full at 12.
    LevelManager& manager = Start();
    EXPECT_EQ(manager.progressWinOffset, -2);
    SceneObject& runner = world().CreateObject("Runner");
    struct Step {
        Vec3 at;
        float fill;
    } steps[] = {
        {{0, 0, 1}, 0},    {{0, 0, 2}, 0},     {{0, 0, 7}, 0.5f},  {{0, 0, 3}, 0.5f},  // back: no change
        {{6, 0, 8}, 0.8f},  // distance, not depth
        {{0, 0, 11}, 0.9f}, {{0, 0, 12}, 1},   {{0, 0, 30}, 1},    {{0, 0, 0}, 1},
    };
    // Each expected fill is (distance from the origin - 2) / 10, held between 0 and 1: z = 7 gives
    // 5 / 10, and (6, 0, 8) is 10 units away and gives 0.8. The order of the steps matters, since
    // the bar keeps its highest value: z = 3 alone would give 0.1, but after 0.5 it changes
    // nothing.
    for (const Step& s : steps) {
        runner.SetPosition(s.at);
        Movement::OnMoveLate.Raise(world(), runner);
        EXPECT_NEAR(Fill(), s.fill, 1e-6f) << s.at.x << ", " << s.at.z;
    }
    manager.RestartLevel();
    // Checked without a frame in between, so the bar must be emptied by the call itself and not by
    // the reload.
    EXPECT_EQ(Fill(), 0);
}

TEST_F(LevelFlow, AFinishAtTheOriginOrNoFinishLeavesTheBarAlone) {
    // Both level files are replaced before Start, so the world has not yet loaded the generated
    // ones.
    content->WriteLevel(1, "[0, 0, 0]");
    content->Write("scenes/run/level2.json", R"({"objects": [{"name": "Level2"}]})");
    LevelManager& manager = Start();
    SceneObject& runner = world().CreateObject("Runner");
    // With the usual finish at z = 10 this position would fill the bar to 0.3, so a fill of 0
    // really tells the cases apart.
    runner.SetPosition({0, 0, 5});
    Movement::OnMoveLate.Raise(world(), runner);
    EXPECT_EQ(Fill(), 0) << "a finish at the origin gives no scale";

    manager.NextLevel();  // level 2 has no finish: the last one's WinConfetti is gone with its scene
    world().Step(kFlowFrame);
    SceneObject& next = world().CreateObject("Runner");  // the first runner went with level 1
    next.SetPosition({0, 0, 5});
    Movement::OnMoveLate.Raise(world(), next);
    EXPECT_EQ(Fill(), 0);
}

TEST_F(LevelFlow, LevelReadsTheStoreOnceBeforeAnyControllerAndEveryCreationReadsAgain) {
    world().Store().SetInt("LEVEL", 2);
    // No manager exists yet, so this call reads the store itself and keeps the 2; the 3 written
    // next is seen only once Start creates a manager.
    EXPECT_EQ(LevelManager::Level(world()), 2);
    world().Store().SetInt("LEVEL", 3);
    EXPECT_EQ(LevelManager::Level(world()), 2) << "cached";
    Start();
    EXPECT_EQ(LevelManager::Level(world()), 3);
    EXPECT_EQ(Scene(), 3);
}

TEST_F(LevelFlow, TheTutorialShowsOnTheFirstLevelsOnly) {
    struct Case {
        int lastOnboardingLevel;
        // The bound is inclusive: 2 shows the tutorial on levels 1 and 2, and 0 shows it on none.
        bool shown[3];  // on levels 1, 2, 3
    } cases[] = {{0, {false, false, false}}, {2, {true, true, false}}, {3, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastOnboardingLevel);
        Use(3, 3, c.lastOnboardingLevel);
        LevelManager& manager = Start();
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(Shown("Tutorial"), c.shown[level - 1]) << "level " << level;
            // The last pass moves on to number 4 as well, but nothing is checked there.
            manager.NextLevel();
            world().Step(kFlowFrame);
        }
    }
}

TEST_F(LevelFlow, TheTutorialGoesAtTheFirstTouchOnlyWhenAskedTo) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hideOnStartedPlaying" : "as made");
        // A lastOnboardingLevel of 3 keeps level 2 inside the tutorial range, so what is shown
        // there depends on the touch alone.
        Use(3, 3, 3, hide);
        LevelManager& manager = Start();
        EXPECT_TRUE(Shown("Tutorial")) << "before the first touch";
        Touch();
        EXPECT_TRUE(manager.IsPlaying);
        EXPECT_EQ(Shown("Tutorial"), !hide) << "after the first touch";
        manager.ShowWin();
        EXPECT_EQ(Shown("Tutorial"), !hide) << "under the win panel";
        manager.NextLevel();
        world().Step(kFlowFrame);
        EXPECT_TRUE(Shown("Tutorial")) << "the next level shows it again until its first touch";
    }
}

TEST_F(LevelFlow, TheControllerLeavesNoHandlerBehind) {
    // (When the whole world goes, its subscriptions go with it: see the platform's world event tests.)
    const std::size_t touches = TouchInput::OnFingerDown.In(world()).Count();
    const std::size_t moves = Movement::OnMoveLate.In(world()).Count();
    Start();
    EXPECT_EQ(TouchInput::OnFingerDown.In(world()).Count(), touches + 1);
    EXPECT_EQ(Movement::OnMoveLate.In(world()).Count(), moves + 1);
    // Destroyed while it still waits for the first touch.
    world().Destroy(*world().Find("Run"));
    world().Step(kFlowFrame);
    EXPECT_EQ(TouchInput::OnFingerDown.In(world()).Count(), touches);
    EXPECT_EQ(Movement::OnMoveLate.In(world()).Count(), moves);
    Touch();  // nothing is left to call
}

TEST_F(LevelFlow, ALastLevelOutsideTheBuildIsRefusedWhenTheSceneLoads) {
    struct Case {
        int levels, lastLevel;
    } cases[] = {{3, -1}, {3, 4}, {1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, lastLevel " << c.lastLevel);
        Use(c.levels, c.lastLevel);
        // Loaded directly because Start expects the load to succeed. The cases miss the range on
        // both sides: -1 is below it, while 4 of 3 and 2 of 1 are one past its end.
        EXPECT_FALSE(world().Scenes().LoadNow(0));
        // An ASSERT, since reading the first line below needs it to exist.
        ASSERT_EQ(world().Log().Lines().size(), 1u);
        const std::string& line = world().Log().Lines()[0];
        EXPECT_NE(line.find("scenes/run/start.json"), std::string::npos) << line;
        EXPECT_NE(line.find("lastLevel"), std::string::npos) << line;
        EXPECT_NE(line.find(std::to_string(c.lastLevel)), std::string::npos) << line;
    }
}

}  // namespace
