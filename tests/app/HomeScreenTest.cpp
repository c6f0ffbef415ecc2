// HomeScreenTest - the home screen shows each mode's own level on its button, its buttons open the
// modes, each mode's Home button comes back without leaving the mode's kept objects behind, and the
// about page scrolls its licences and keeps the buttons beneath it from being pressed.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "platform/anim/Motion.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/feedback/RecordingHaptics.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollArea.h"
#include "run/LevelManager.h"
#include "shell/GameSettings.h"
#include "support/ScratchFolder.h"
#include "word/WordManager.h"

namespace {

class HomeScreenPath : public ::testing::Test {
protected:
    HomeScreenPath() {
        session.Progress().Apply(
            StoreBatch().SetInt("puzzle/LEVEL", 5).SetInt("puzzle/PLAYED_LEVEL", 4).SetInt("run/LEVEL", 3));
        EXPECT_TRUE(session.UseBuild("home")) << session.Error();
        EXPECT_TRUE(session.LoadScene(0)) << session.Error();
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session.Step();
    }
    // Clicks the button at `path` as a tap would, then lets the requested load happen.
    void Press(const std::string& path) {
        SceneObject* root = world.Find(path.substr(0, path.find('/')));
        SceneObject* object = root ? root->FindChild(path.substr(path.find('/') + 1)) : nullptr;
        ASSERT_NE(object, nullptr) << path;
        ASSERT_NE(object->GetComponent<Button>(), nullptr) << path;
        EXPECT_TRUE(object->GetComponent<Button>()->Click()) << path;
        Frames(3);
    }
    std::string LabelText(const std::string& button, const std::string& label) {
        SceneObject* b = world.Find("Canvas")->FindChild(button);
        return b && b->FindChild(label) ? b->FindChild(label)->GetComponent<Label>()->Text() : "(missing)";
    }

    Session session{Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR}};
    World& world = session.GetWorld();
};

TEST_F(HomeScreenPath, ShowsEachModesLevelAndOpensBothModesAndComesBack) {
    EXPECT_EQ(LabelText("PuzzleButton", "PuzzleLevel"), "Level 5");
    EXPECT_EQ(LabelText("RunButton", "RunLevel"), "Level 3");

    Press("Canvas/PuzzleButton");
    EXPECT_EQ(world.Scenes().Build().name, "puzzle");
    const WordManager* words = WordManager::Instance.In(world).Get();
    ASSERT_NE(words, nullptr) << "the puzzle's start scene handed over to its level";
    EXPECT_EQ(words->ActualLevel(), 5);
    EXPECT_EQ(words->PlayedLevel(), 4);

    Press("Canvas/HomeButton");
    EXPECT_EQ(world.Scenes().Build().name, "home");
    EXPECT_EQ(WordManager::Instance.In(world).Get(), nullptr);

    Press("Canvas/RunButton");
    EXPECT_EQ(world.Scenes().Build().name, "run");
    ASSERT_NE(LevelManager::Instance.In(world).Get(), nullptr);
    EXPECT_EQ(LevelManager::Level(world), 3);

    Press("LevelManager/Canvas/HomeButton");
    EXPECT_EQ(world.Scenes().Build().name, "home");
    EXPECT_EQ(LevelManager::Instance.In(world).Get(), nullptr) << "the run's kept manager went with its build";
    EXPECT_EQ(world.Find("LevelManager"), nullptr);
    EXPECT_EQ(LabelText("RunButton", "RunLevel"), "Level 3");
}

}  // namespace

namespace {

// The pause panel stops the world's steps (game time, the run's start at a touch) until Resume, and
// its restart and home buttons leave the pause behind.
TEST_F(HomeScreenPath, PauseStopsTheWorldsStepsAndItsButtonsResumeRestartAndGoHome) {
    Press("Canvas/RunButton");
    ASSERT_EQ(world.Scenes().Build().name, "run");
    Press("LevelManager/Canvas/PauseButton");
    EXPECT_TRUE(world.IsPaused());
    SceneObject* panel = world.Find("LevelManager")->FindChild("Canvas/PausePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());

    const double gameTime = world.GetTime().GameTime();
    auto& touch = world.Service<TouchInput>();
    touch.PressRaw(1, {60, 960});
    Frames(2);
    touch.ReleaseRaw(1, {60, 960});
    Frames(30);
    EXPECT_EQ(world.GetTime().GameTime(), gameTime) << "game time stands still while paused";
    EXPECT_FALSE(LevelManager::Instance.In(world)->IsPlaying) << "a touch on the paused game starts nothing";

    Press("LevelManager/Canvas/PausePanel/ResumeButton");
    EXPECT_FALSE(world.IsPaused());
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_GT(world.GetTime().GameTime(), gameTime);

    Press("LevelManager/Canvas/PauseButton");
    Press("LevelManager/Canvas/PausePanel/HomeButton");
    EXPECT_FALSE(world.IsPaused());
    EXPECT_EQ(world.Scenes().Build().name, "home");

    Press("Canvas/PuzzleButton");
    ASSERT_EQ(world.Scenes().Build().name, "puzzle");
    Press("Canvas/PauseButton");
    ASSERT_TRUE(world.IsPaused());
    // The settings panel opens from the pause panel too, and its switches work while paused.
    Press("Canvas/PausePanel/SettingsButton");
    EXPECT_TRUE(world.Find("Canvas")->FindChild("SettingsPanel")->ActiveInHierarchy());
    Press("Canvas/SettingsPanel/VibrationButton");
    EXPECT_FALSE(world.Service<Haptics>().Enabled());
    Press("Canvas/SettingsPanel/VibrationButton");
    EXPECT_TRUE(world.Service<Haptics>().Enabled());
    Press("Canvas/SettingsPanel/CloseButton");
    EXPECT_FALSE(world.Find("Canvas")->FindChild("SettingsPanel")->ActiveInHierarchy());
    EXPECT_TRUE(world.IsPaused()) << "closing the settings goes back to the pause panel";
    const int loads = world.Scenes().ActiveIndex();
    Press("Canvas/PausePanel/RestartButton");
    EXPECT_FALSE(world.IsPaused());
    EXPECT_EQ(world.Scenes().ActiveIndex(), loads);
    ASSERT_NE(WordManager::Instance.In(world).Get(), nullptr);
    EXPECT_FALSE(world.Find("Canvas")->FindChild("PausePanel")->ActiveInHierarchy()) << "the level starts afresh";
}

}  // namespace

namespace {

// Each switch of the settings panel changes what the audio, haptics or motion service does, and is still set
// after a restart of the game on the same save (the music: it loops on the home screen, or it does not).
TEST(SettingsPanelSwitches, ChangeWhatTheirServicesDoAndSurviveARestart) {
    ScratchFolder folder("settings");
    const Session::Setup setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR,
                               .saveFile = folder / "save.db", .build = "home", .firstScene = 0};
    struct Switch {
        const char* button;
        const char* offLabel;            // the label once switched from its default
        std::function<bool(World&)> on;  // whether the service does what it does by default
    };
    const Switch switches[] = {
        {"EffectsButton", "Sound effects: Off", [](World& w) { return !w.Service<Audio>().EffectsMuted(); }},
        {"VibrationButton", "Vibration: Off", [](World& w) { return w.Service<Haptics>().Enabled(); }},
        {"MotionButton", "Reduced motion: On", [](World& w) { return !w.Service<Motion>().Reduced(); }},
        {"MusicButton", "Music: Off", [](World& w) { return w.Service<Audio>().MusicPlaying(); }},
    };
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.button);
        {
            Session session(setup);
            ASSERT_TRUE(session.Ready()) << session.Error();
            World& world = session.GetWorld();
            session.Step();
            EXPECT_TRUE(sw.on(world)) << "as by default";
            SceneObject* panel = world.Find("Canvas")->FindChild("SettingsPanel");
            ASSERT_NE(panel, nullptr);
            world.Find("Canvas")->FindChild("SettingsButton")->GetComponent<Button>()->Click();
            EXPECT_TRUE(panel->ActiveInHierarchy());
            SceneObject* button = panel->FindChild(sw.button);
            ASSERT_NE(button, nullptr);
            button->GetComponent<Button>()->Click();
            EXPECT_FALSE(sw.on(world));
            EXPECT_EQ(button->FindChild("Caption")->GetComponent<Label>()->Text(), sw.offLabel);
        }
        {
            Session again(setup);
            again.Step();
            EXPECT_FALSE(sw.on(again.GetWorld())) << "the switch survives a restart";
            SceneObject* button = again.GetWorld().Find("Canvas")->FindChild("SettingsPanel/" + std::string(sw.button));
            EXPECT_EQ(button->FindChild("Caption")->GetComponent<Label>()->Text(), sw.offLabel);
            again.GetWorld().Find("Canvas")->FindChild("SettingsButton")->GetComponent<Button>()->Click();
            button->GetComponent<Button>()->Click();
            EXPECT_TRUE(sw.on(again.GetWorld())) << "and switches back";
        }
    }

    // What switched-off services do: a sound and a haptic are traced but reach no backend.
    World world;
    GameSettings{.effects = false, .vibration = false}.Apply(world);
    world.Service<Haptics>().Play(HapticKind::Success);
    EXPECT_TRUE(world.Service<Haptics>().Recording()->Played().empty());
    world.Service<Audio>().Play(AudioClip("pop", 22050, 1, std::vector<std::int16_t>(64, 100)), 1);
    EXPECT_TRUE(world.Service<Audio>().Recording()->Played().empty());
    GameSettings{}.Apply(world);
    world.Service<Haptics>().Play(HapticKind::Success);
    world.Service<Audio>().Play(AudioClip("pop", 22050, 1, std::vector<std::int16_t>(64, 100)), 1);
    EXPECT_EQ(world.Service<Haptics>().Recording()->Played().size(), 1u);
    EXPECT_EQ(world.Service<Audio>().Recording()->Played().size(), 1u);
}

}  // namespace

namespace {

// The about page opens from the home screen over everything, scrolls its licences to their end under a
// finger, keeps the home screen's buttons beneath it from being pressed, and Done closes it.
TEST_F(HomeScreenPath, TheAboutPageOpensScrollsToTheEndOfItsTextAndCloses) {
    SceneObject* page = world.Find("Canvas")->FindChild("AboutPanel");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ActiveInHierarchy());
    Press("Canvas/AboutButton");
    ASSERT_TRUE(page->ActiveInHierarchy());
    const Label* text = page->FindChild("Viewport/Content")->GetComponent<Label>();
    EXPECT_NE(text->Text().find("DejaVu"), std::string::npos) << "the licences come from their file";
    EXPECT_NE(text->Text().find("Noto Color Emoji"), std::string::npos);
    EXPECT_NE(text->Text().find("eSpeak NG"), std::string::npos);

    // A tap where the puzzle's button lies beneath the page opens nothing.
    const Vec2 puzzleButton = world.Find("Canvas")->FindChild("PuzzleButton")->GetComponent<Button>()->ScreenRect().Center();
    auto& touch = world.Service<TouchInput>();
    touch.PressRaw(1, puzzleButton);
    Frames(1);
    touch.ReleaseRaw(1, puzzleButton);
    Frames(3);
    EXPECT_EQ(world.Scenes().Build().name, "home");

    const ScrollArea* scroll = page->FindChild("Viewport")->GetComponent<ScrollArea>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->MaxOffset(), 1000) << "the text is longer than a screen";
    for (int drag = 0; drag < 40 && scroll->Offset() < scroll->MaxOffset(); ++drag) {
        touch.PressRaw(1, {540, 500});
        Frames(1);
        touch.MoveRaw(1, {540, 1400});
        Frames(1);
        touch.ReleaseRaw(1, {540, 1400});
        Frames(2);
    }
    EXPECT_FLOAT_EQ(scroll->Offset(), scroll->MaxOffset()) << "a finger reaches the end of the text";

    Press("Canvas/AboutPanel/Footer/CloseButton");
    EXPECT_FALSE(page->ActiveInHierarchy());
    Press("Canvas/PuzzleButton");
    EXPECT_EQ(world.Scenes().Build().name, "puzzle") << "with the page gone the buttons work again";
}

}  // namespace
