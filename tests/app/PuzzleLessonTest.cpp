// The shipped puzzle's first lesson: the hand shows the drag on level 1 until the board is touched, and
// not on level 2.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedTouch.h"
#include "platform/store/KeyValueStore.h"
#include "word/WordManager.h"

namespace {

// Whether the lesson's hand shows once the level's tiles are laid out (and, with `touch`, after a press).
bool HandShown(int level, bool touch) {
    Session session({.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR, .build = "puzzle"});
    EXPECT_TRUE(session.Ready()) << session.Error();
    World& world = session.GetWorld();
    session.Progress().SetInt(WordManager::LEVEL_KEY, level);
    session.Progress().SetInt(WordManager::PLAYED_LEVEL_KEY, level - 1);
    EXPECT_TRUE(session.LoadScene(WordManager::PUZZLE_SCENE)) << session.Error();
    const WordManager* manager = nullptr;
    for (int frame = 0; frame < 600 && !(manager && manager->LevelLetters()); ++frame) {
        session.Step();
        manager = WordManager::Instance.In(world).Get();
    }
    EXPECT_TRUE(manager && manager->LevelLetters()) << "level " << level << " laid out no tiles";
    for (int frame = 0; frame < 30; ++frame) session.Step();
    if (touch) {
        ScriptedTouch finger(world, 0);
        EXPECT_TRUE(finger.PressAt({0, -5, 0}));
        session.Step();
        finger.Release();
        for (int frame = 0; frame < 30; ++frame) session.Step();
    }
    SceneObject* canvas = world.Find("Canvas");
    const SceneObject* hand = canvas ? canvas->FindChild("Lesson/Hand") : nullptr;
    EXPECT_TRUE(hand) << "the puzzle scene has no Canvas/Lesson/Hand";
    return hand && hand->ActiveSelf();
}

TEST(PuzzleLesson, TheHandTeachesLevelOneUntilTheFirstTouchAndNotLevelTwo) {
    EXPECT_TRUE(HandShown(1, false));
    EXPECT_FALSE(HandShown(1, true));
    EXPECT_FALSE(HandShown(2, false));
}

}  // namespace
