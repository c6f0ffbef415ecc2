// ResultCaption: the level number, the resolved word and the catalogue's reason in a panel's label.
#include <gtest/gtest.h>

#include "LinkScene.h"
#include "platform/ui/Label.h"
#include "word/ResultCaption.h"

namespace {

struct CaptionCase {
    std::string spelled;  // made before the panel shows ("" for none)
    // Text with {level}, {word} and {reason} as placeholders; one may be left out or repeated.
    std::string format;
    std::string shown;
};

}  // namespace

TEST(ResultCaptionTest, FillsLevelWordAndReasonIntoItsFormat) {
    // Words are spelled in lower case but shown in capitals, and the only level counts as 1.
    const CaptionCase cases[] = {
        {"", "Level {level}", "Level 1"},
        {"cat", "Level {level}: {word}", "Level 1: CAT"},
        {"dog", "{word} is not it. {reason}", "DOG is not it. A dog says woof."},
        {"cow", "{reason}", "That is not the word."},  // listed, but without a reason
        {"cat", "{word} {word}", "CAT CAT"},
    };
    for (const CaptionCase& c : cases) {
        // A new scene for each case, so no guess carries over. The w of "cow" adds a seventh tile,
        // at (-3, -3).
        LinkScene scene{{"cat"}, {"dog", "cow"}, {{"dog", "A dog says woof."}}};
        ScriptedTouch finger{scene.world, 0};
        SceneObject& object = scene.world.CreateObject("Caption");
        Label& label = object.AddComponent<Label>();
        ResultCaption& caption = object.AddComponent<ResultCaption>();
        caption.format = c.format;
        // Set in every case, so the "dog" row also shows that a listed reason wins over it.
        caption.fallbackReason = "That is not the word.";
        // Spell needs at least one letter: it presses letters[0], and Tile throws when no tile
        // matches.
        if (!c.spelled.empty()) scene.Spell(finger, c.spelled);
        // The caption writes during a step; with no word spelled, this is the first one it gets.
        scene.Step();
        EXPECT_EQ(label.Text(), c.shown) << c.format;
    }
}

TEST(ResultCaptionTest, WritesTheLabelItIsGivenElseItsObjectsOwnAlsoOnceEitherIsReplaced) {
    LinkScene scene{{"cat"}, {"dog"}};
    SceneObject& object = scene.world.CreateObject("Caption");
    Label& first = object.AddComponent<Label>();
    ResultCaption& caption = object.AddComponent<ResultCaption>();
    caption.format = "Level {level}";
    scene.Step();
    EXPECT_EQ(first.Text(), "Level 1");

    // The caption's label field is still unset here, so it has to find the replacement on its own
    // object.
    scene.world.Destroy(first);
    Label& second = object.AddComponent<Label>();
    scene.Step();
    EXPECT_EQ(second.Text(), "Level 1") << "the object's new label";

    SceneObject& elsewhere = scene.world.CreateObject("Elsewhere");
    Label& given = elsewhere.AddComponent<Label>();
    caption.label = given.RefTo<Label>();
    // Cleared so that the check below can tell whether the caption still writes here.
    second.SetText("");
    scene.Step();
    EXPECT_EQ(given.Text(), "Level 1");
    EXPECT_EQ(second.Text(), "") << "a given label is the one written";

    // caption.label is left set, now referring to a destroyed label; the caption must treat that
    // as no label given. The second label was empty until now, so its text proves a new write.
    scene.world.Destroy(given);
    scene.Step();
    EXPECT_EQ(second.Text(), "Level 1") << "without it, the object's own again";
}
