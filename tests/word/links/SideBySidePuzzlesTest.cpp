// SideBySidePuzzlesTest - two puzzle worlds live in one process and step in turn, each with its own
// finger: every finger links tiles in its own world only, and each world's word is judged by its own
// controller.
#include <gtest/gtest.h>

#include "LinkScene.h"

namespace {

TEST(SideBySidePuzzles, EachFingerLinksTheTilesOfItsOwnWorld) {
    LinkScene a{{"cat"}, {"dog"}}, b{{"cat"}, {"dog"}};
    ScriptedTouch fingerA{a.world, 0}, fingerB{b.world, 0};
    auto bothStep = [&] {
        a.Step();
        b.Step();
    };
    // The same pointer id and the same tile layout in both: only the world tells the fingers apart.
    ASSERT_TRUE(fingerA.PressAt(a.At('c')));
    ASSERT_TRUE(fingerB.PressAt(b.At('d')));
    bothStep();
    const char* wordA = "cat";
    const char* wordB = "dog";
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(fingerA.MoveToWorld(a.At(wordA[i])));
        ASSERT_TRUE(fingerB.MoveToWorld(b.At(wordB[i])));
        bothStep();
    }
    EXPECT_EQ(a.ChainText(), "cat");
    EXPECT_EQ(b.ChainText(), "dog");

    fingerA.Release();
    fingerB.Release();
    bothStep();
    EXPECT_EQ(a.linker->GuessStatus(), 1) << "cat is a's correct word";
    EXPECT_EQ(b.linker->GuessStatus(), 0) << "dog is b's listed wrong word";
    EXPECT_EQ(RopeLinker::Instance.In(a.world).Get(), a.linker);
    EXPECT_EQ(RopeLinker::Instance.In(b.world).Get(), b.linker);
    EXPECT_EQ(WordManager::Instance.In(a.world).Get(), a.manager);
    EXPECT_EQ(WordManager::Instance.In(b.world).Get(), b.manager);
}

}  // namespace
