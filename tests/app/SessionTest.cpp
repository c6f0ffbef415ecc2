// SessionTest - the one set-up of a running game as the headless checks use it: a quiet world with
// progress in memory unless a save file is named, builds and scenes loaded on demand with the problem
// in one line, and a chosen puzzle level loaded as for a player who reached it.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "app/bot/PuzzleLevel.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "support/ScratchFolder.h"
#include "word/WordManager.h"

namespace {

Session::Setup Shipped() { return {.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR}; }

TEST(HeadlessSession, KeepsProgressInMemoryUnlessASaveFileIsNamed) {
    {
        Session first(Shipped());
        ASSERT_TRUE(first.Ready()) << first.Error();
        first.Progress().SetInt("BEST", 7);
        Session second(Shipped());
        EXPECT_EQ(second.Progress().GetInt("BEST", 1), 1) << "a headless session writes no shared save";
    }
    ScratchFolder folder("session");
    Session::Setup saved = Shipped();
    saved.saveFile = folder / "save.db";
    {
        Session first(saved);
        first.Progress().SetInt("BEST", 7);
    }
    Session again(saved);
    EXPECT_EQ(again.Progress().GetInt("BEST", 1), 7);
}

TEST(HeadlessSession, LoadsBuildsScenesAndPuzzleLevelsOnDemandAndNamesWhatFailed) {
    Session session(Shipped());
    ASSERT_TRUE(session.Ready()) << session.Error();
    EXPECT_FALSE(session.UseBuild("nosuchbuild"));
    EXPECT_NE(session.Error().find("nosuchbuild"), std::string::npos) << session.Error();
    EXPECT_TRUE(session.Ready()) << "a later problem does not undo the set-up";

    ASSERT_TRUE(session.UseBuild("puzzle")) << session.Error();
    EXPECT_FALSE(session.LoadScene(999));
    EXPECT_NE(session.Error().find("999 did not load"), std::string::npos) << session.Error();

    ASSERT_TRUE(LoadPuzzleLevel(session, 2)) << session.Error();
    for (int i = 0; i < 10; ++i) session.Step();
    const WordManager* manager = WordManager::Instance.In(session.GetWorld()).Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->PlayedLevel(), 2);
    EXPECT_EQ(manager->ActualLevel(), 3);
}

// The web page starts before the spoken words arrive: with only the word index among the generated
// assets, a session that allows late files still plays a level; one that does not names the missing clip.
TEST(HeadlessSession, StartsBeforeTheSpokenWordsArriveWhenLateFilesAreAllowed) {
    ScratchFolder folder("late-words");
    const std::filesystem::path generated = folder / "generated";
    std::filesystem::create_directories(generated / "words");
    std::filesystem::copy(std::filesystem::path(WORDRUN_GENERATED_DIR) / "sounds", generated / "sounds");
    std::filesystem::copy(std::filesystem::path(WORDRUN_GENERATED_DIR) / "music", generated / "music");
    std::filesystem::copy_file(std::filesystem::path(WORDRUN_GENERATED_DIR) / "words" / "index.json",
                               generated / "words" / "index.json");
    Session::Setup setup = Shipped();
    setup.generated = generated;

    Session strict(setup);
    ASSERT_TRUE(strict.UseBuild("puzzle")) << strict.Error();
    EXPECT_FALSE(LoadPuzzleLevel(strict, 1));
    EXPECT_NE(strict.Error().find("has no clip"), std::string::npos) << strict.Error();

    setup.generatedArriveLate = true;
    Session late(setup);
    ASSERT_TRUE(late.UseBuild("puzzle")) << late.Error();
    ASSERT_TRUE(LoadPuzzleLevel(late, 1)) << late.Error();
    for (int i = 0; i < 10; ++i) late.Step();
    ASSERT_NE(WordManager::Instance.In(late.GetWorld()).Get(), nullptr);
}

}  // namespace
