// RopeLinker: building the chain with scripted fingers, the rope line that follows the finger, releasing
// an unlisted word, and reading its settings from content.
#include <gtest/gtest.h>

#include "LinkScene.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiator.h"
#include "platform/content/TemplateNode.h"
#include "support/ExpectThrown.h"

namespace {

// Scripted drags run against one puzzle scene whose correct word is cat and whose listed wrong
// word is dog. Fingers press, drag and lift through the scene, which steps the world, and the
// tests then read the linker's chain and last letter as well as the ties, outlines, rope lines and
// haptics of the tiles. The scene must stay declared before the two fingers, because members are
// built in declaration order and both fingers take its world. The fingers differ only in pointer
// id, 0 and 1, so a test can hold one down while the other presses. Rope geometry is checked
// against points computed by hand, and content and trace output through JSON.
class RopeLinkerTouchTest : public ::testing::Test {
protected:
    LinkScene scene{{"cat"}, {"dog"}};
    ScriptedTouch finger{scene.world, 0};
    ScriptedTouch second{scene.world, 1};

    // The count runs on through a gesture (one press and two ties give 3), so a test that expects
    // no further impact compares with a count it took earlier.
    std::size_t HapticCount() { return scene.HapticsPlayed().size(); }
};

}  // namespace

TEST_F(RopeLinkerTouchTest, DraggingOverTilesTiesThemInTheOrderReached) {
    // c -> g -> a: the second tile is no neighbour of the first, and the paths cross no other tile.
    scene.Press(finger, 'c');
    scene.DragTo(finger, 'g');
    scene.DragTo(finger, 'a');
    EXPECT_EQ(scene.ChainText(), "cga");
    EXPECT_EQ(scene.linker->CurrentWord(), "CGA");
    EXPECT_EQ(LinkScene::LetterOf(*scene.linker->LastLetter()), 'a');
    EXPECT_EQ(HapticCount(), 3u) << "one light impact for the press and for each tie";

    Letter& c = scene.Tile('c');
    Letter& g = scene.Tile('g');
    Letter& a = scene.Tile('a');
    for (const Letter* tile : {&c, &g, &a}) EXPECT_EQ(LinkScene::Outline(*tile), 10);
    // IsSet is tested before the arrow, so a missing tie is reported as a failed expectation
    // instead of being dereferenced. The owner of the point tells which tile the tie leads to.
    EXPECT_TRUE(c.NextConnectPoint().IsSet() && c.NextConnectPoint()->ParentPtr() == &g.Object());
    EXPECT_TRUE(g.NextConnectPoint().IsSet() && g.NextConnectPoint()->ParentPtr() == &a.Object());
    EXPECT_TRUE(g.leftConnected() && g.rightConnected()) << "the middle tile is tied on both sides";
    EXPECT_FALSE(a.NextConnection().IsSet());

    // Every frame lays the ties' lines again: moving a tile moves the line of the tile before it.
    g.Object().SetPosition({3, -2, 0});
    scene.Step();
    // One end lies on g, which has just moved, the other on c, which has not. The line's own
    // position is the midpoint between them.
    const Vec3 from = c.NextConnectPoint()->Position(), to = c.NextConnection()->Position();
    EXPECT_NEAR(Distance(c.RopeLine()->Position(), from + (to - from) * 0.5f), 0, 1e-5f);

    // A hidden tile's rope is not laid while it is hidden; shown again, it follows at the next frame.
    c.Object().SetActive(false);
    g.Object().SetPosition({3, -4, 0});
    scene.Step(3);
    c.Object().SetActive(true);
    scene.Step();
    const Vec3 moved = c.NextConnectPoint()->Position();
    // Without this check the last expectation could pass with a line that was never laid again: if
    // g's tie point had stayed put, the old midpoint would still be right. The other end, to, can
    // be reused because c itself has not moved.
    ASSERT_NE(moved, from);
    EXPECT_NEAR(Distance(c.RopeLine()->Position(), moved + (to - moved) * 0.5f), 0, 1e-5f);
}

TEST_F(RopeLinkerTouchTest, SlidingBackOverTheChainOrStayingOnTheLastTileChangesNothing) {
    scene.Press(finger, 'c');
    scene.DragTo(finger, 'a');
    // Taken after both tiles are in the chain, so any impact played on the way back or while
    // resting shows up as a difference.
    const std::size_t haptics = HapticCount();
    scene.DragTo(finger, 'c');
    scene.Step(10);
    scene.DragTo(finger, 'a');
    scene.Step(10);
    EXPECT_EQ(scene.ChainText(), "ca");
    EXPECT_EQ(HapticCount(), haptics);
    EXPECT_FALSE(scene.Tile('a').NextConnection().IsSet());
    EXPECT_FALSE(scene.Tile('c').leftConnected()) << "no second tie between the same tiles";
}

TEST_F(RopeLinkerTouchTest, ASecondFingerAddsItsTileUntiedAndThenLinksFromIt) {
    scene.Press(finger, 'c');
    scene.DragTo(finger, 'a');
    // The first finger is still down on a. The press alone appends d, and the missing tie is
    // checked from both sides: d has no connection and a has no next one.
    scene.Press(second, 'd');
    EXPECT_EQ(scene.ChainText(), "cad");
    Letter& d = scene.Tile('d');
    EXPECT_EQ(scene.linker->LastLetter().Get(), &d);
    EXPECT_FALSE(d.IsConnected());
    EXPECT_FALSE(scene.Tile('a').NextConnection().IsSet());
    EXPECT_EQ(LinkScene::Outline(d), 10);

    // The drag ties from the chain's last letter, which is d although d joined the chain without a
    // tie.
    scene.DragTo(second, 'o');
    EXPECT_EQ(scene.ChainText(), "cado");
    EXPECT_TRUE(d.NextConnectPoint().IsSet() && d.NextConnectPoint()->ParentPtr() == &scene.Tile('o').Object());
}

TEST_F(RopeLinkerTouchTest, ASecondFingerOnATileTiedTwiceLetsTheChainGrowWithoutATie) {
    // a is tied on both sides; pressed again it becomes the last tile, which has no free tie point.
    scene.Press(finger, 'c');
    scene.DragTo(finger, 'a');
    scene.DragTo(finger, 't');
    // The chain c, a, t has used a's left and right points. The press appends a once more, giving
    // "cata", and makes it the tile that the next drag starts from.
    scene.Press(second, 'a');
    EXPECT_EQ(scene.ChainText(), "cata") << "finger-down does not check the chain";
    // With both points of a taken there is nothing to tie o to. The link must still go through: o
    // joins the chain and gets its outline of 10, but stays unconnected.
    ASSERT_NO_THROW(scene.DragTo(second, 'o'));
    EXPECT_EQ(scene.ChainText(), "catao");
    EXPECT_FALSE(scene.Tile('o').IsConnected());
    EXPECT_EQ(LinkScene::Outline(scene.Tile('o')), 10);
}

TEST_F(RopeLinkerTouchTest, AnUnlistedWordIsReleasedAtOnce) {
    scene.Press(finger, 'c');
    scene.DragTo(finger, 'a');
    // Kept from before the release, to be compared after thirty more frames.
    const Vec3 c = scene.At('c');
    scene.Release(finger);
    // "ca" is neither the correct word nor the listed wrong one, hence -1. A listed word gives 1
    // when correct and 0 when wrong.
    EXPECT_EQ(scene.linker->GuessStatus(), -1);
    EXPECT_TRUE(scene.linker->Chain().empty());
    EXPECT_FALSE(scene.linker->LastLetter().IsSet());
    for (char letter : {'c', 'a'}) {
        const Letter& tile = scene.Tile(letter);
        EXPECT_EQ(LinkScene::Outline(tile), 0);
        EXPECT_FALSE(LinkScene::Shown(tile.ropeLoop()));
        EXPECT_FALSE(LinkScene::Shown(tile.ropeLine()));
        EXPECT_FALSE(tile.IsConnected());
        EXPECT_FALSE(tile.NextConnection().IsSet());
    }
    scene.Step(30);
    EXPECT_EQ(scene.At('c'), c) << "no resolution runs";
    EXPECT_FALSE(scene.linker->Parent().IsSet());
}

TEST_F(RopeLinkerTouchTest, ATapOnATileThatIsNoWordOnlySelectsItUntilTheFingerLifts) {
    // No frame is stepped between the press and the lift, yet the selection's single light impact
    // must still be played and the outline must be back at 0 afterwards.
    finger.PressAt(scene.At('o'));
    finger.Release();
    scene.Step();
    EXPECT_TRUE(scene.linker->Chain().empty());
    EXPECT_EQ(LinkScene::Outline(scene.Tile('o')), 0);
    EXPECT_EQ(scene.HapticsPlayed(), std::vector<HapticKind>{HapticKind::LightImpact});
}

TEST_F(RopeLinkerTouchTest, ADragThatStartsOnEmptySpaceLinksNothing) {
    // The press has to miss the tiles. A chain begins with a finger-down on a tile, so passing
    // over d and o later adds neither of them.
    ASSERT_TRUE(finger.PressAt({-1.5f, -3, 0}));
    scene.Step();
    scene.DragTo(finger, 'd');
    scene.DragTo(finger, 'o');
    scene.Release(finger);
    EXPECT_TRUE(scene.linker->Chain().empty());
    EXPECT_EQ(HapticCount(), 0u);
    EXPECT_EQ(LinkScene::Outline(scene.Tile('d')), 0);
}

TEST_F(RopeLinkerTouchTest, TheLastTilesLineReachesTheFingerScaledByScaleMultiplier) {
    // The tile on the camera's axis: the finger's point at the tile's distance lies on the tiles' plane.
    Letter& c = scene.Tile('c');
    scene.Tile('o').Object().SetPosition({0, -5, 0});
    c.Object().SetPosition({0, 0, 0});
    struct Case {
        float multiplier;
        float expectedZ;
    };
    // The finger ends 2 units from the tile, so the expected length is 2 times the multiplier: 2 *
    // 2.75 = 5.5, 2 * 1 = 2 and 2 * 10 = 20.
    const Case cases[] = {{2.75f, 5.5f}, {1, 2}, {10, 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.multiplier);
        scene.linker->ScaleMultiplier = k.multiplier;
        ASSERT_TRUE(finger.PressAt({0, 0, 0}));
        scene.Step();
        ASSERT_TRUE(finger.MoveToWorld({2, 0, 0}));
        scene.Step();
        const SceneObject* line = c.RopeLine();
        // Only z carries the length; x stays 1, so the multiplier must not thicken the rope. The
        // line sits at (1, 0, 0), halfway from the tile to the finger, and its forward axis points
        // along the drag.
        EXPECT_NEAR(line->LocalScale().z, k.expectedZ, 1e-3f);
        EXPECT_EQ(line->LocalScale().x, 1);
        EXPECT_NEAR(Distance(line->Position(), {1, 0, 0}), 0, 1e-3f);
        EXPECT_NEAR(Distance(line->Forward(), Vec3::Right()), 0, 1e-3f);
        // Lifting the finger empties the chain, so the next multiplier starts from a new press on
        // the same tile.
        scene.Release(finger);
    }
}

TEST_F(RopeLinkerTouchTest, WithTiePointsBeforeTheFaceTheLineToTheFingerRunsAtTheirDepth) {
    // Ropes in front of the tiles: the line reaches the finger's point at the tie points' depth, its
    // knots on both ends, leaving from the tile's centre at that depth or, with fingerLineFromTiePoint,
    // from the free tie point nearer the finger.
    struct Case {
        bool fromTiePoint;
        bool rightTied;
        Vec3 start;
    };
    const Case cases[] = {
        {false, false, {0, 0, -0.2f}},
        {true, false, {0.5f, 0, -0.2f}},   // the finger is to the right
        {true, true, {-0.5f, 0, -0.2f}},   // the right point is taken: the left one it is
    };
    Letter& c = scene.Tile('c');
    scene.Tile('o').Object().SetPosition({0, -5, 0});
    c.Object().SetPosition({0, 0, 0});
    // Both tie points move 0.2 towards the camera, which stands at z = -15, so ropes now run in
    // front of the tile faces.
    for (SceneObject* point : {c.leftConnectPoint().Get(), c.rightConnectPoint().Get()})
        point->SetLocalPosition(point->LocalPosition() + Vec3{0, 0, -0.2f});
    const Vec3 eye{0, 0, -15};
    // The finger's ray through (2, 0, 0) where it meets the tie points' depth, 14.8 of the 15 units in.
    const Vec3 reached = eye + (Vec3{2, 0, 0} - eye) * (14.8f / 15);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.fromTiePoint ? "from a tie point" : "from the centre") + (k.rightTied ? ", right tied" : ""));
        scene.linker->fingerLineFromTiePoint = k.fromTiePoint;
        // Each case starts with both tie points free; the right one is then taken directly,
        // without linking o through the chain.
        c.ClearConnections();
        if (k.rightTied) c.MarkConnected(c.rightConnectPoint(), scene.Tile('o').leftConnectPoint(), false);
        ASSERT_TRUE(finger.PressAt({0, 0, 0}));
        scene.Step();
        ASSERT_TRUE(finger.MoveToWorld({2, 0, 0}));
        scene.Step();
        const SceneObject* line = c.RopeLine();
        // From the centre the line is about 1.973 long with its middle at x = 0.987. From the
        // right point at 0.5 it is 1.473 long with its middle at 1.237, and from the left point at
        // -0.5 it is 2.473 long with its middle at 0.737.
        EXPECT_NEAR(Distance(line->Position(), k.start + (reached - k.start) * 0.5f), 0, 1e-3f);
        EXPECT_NEAR(line->LocalScale().z, Distance(k.start, reached) * scene.linker->ScaleMultiplier, 1e-3f);
        const SceneObject* rope = c.Object().FindChild("Rope");
        EXPECT_NEAR(Distance(rope->FindChild("KnotStart")->Position(), k.start), 0, 1e-4f);
        EXPECT_NEAR(Distance(rope->FindChild("KnotEnd")->Position(), reached), 0, 1e-3f);
        scene.Release(finger);
    }
}

TEST_F(RopeLinkerTouchTest, ATileLinkedWhilePulsingAsTheHintStopsPulsing) {
    scene.Press(finger, 'c');
    scene.DragTo(finger, 'a');
    Letter& t = scene.Tile('t');
    EXPECT_TRUE(t.IsHinting()) << "after c and a, the t of cat is hinted";
    scene.DragTo(finger, 't');
    EXPECT_FALSE(t.IsHinting());
    // The hint may be cut off in the middle of a pulse, so the tile's scale has to be put back and
    // not left at whatever the pulse had reached.
    EXPECT_EQ(t.Object().LocalScale(), t.originalScale);
}

TEST_F(RopeLinkerTouchTest, SettingsAreReadFromContentByTheirNames) {
    // Wraps the given settings in a node named Linker with the children Center and Mouth, so that
    // paths such as "Linker/Center" have something to resolve to.
    const auto build = [&](const char* settings) {
        nlohmann::json linker = nlohmann::json::parse(settings);
        linker["type"] = "RopeLinker";
        nlohmann::json node = {{"name", "Linker"},
                               {"components", {linker}},
                               {"children", {{{"name", "Center"}}, {{"name", "Mouth"}}}}};
        std::vector<TemplateNode> nodes{ParseTemplateNode(node, "test.scene", "")};
        return Instantiator(scene.world).BuildScene(nodes, "test.scene");
    };
    std::vector<SceneObject*> roots = build(R"({"letters": 768, "ScaleMultiplier": 3, "stretchRange": [0.5, 0.75],
        "letterOffset": 0.2, "wordCenter": "Linker/Center", "mouthTarget": "Linker/Mouth"})");
    ASSERT_EQ(roots.size(), 1u);
    const RopeLinker& read = *roots[0]->GetComponent<RopeLinker>();
    // The layers are given as a bit mask: 768 = 256 + 512, which sets bits 8 and 9.
    EXPECT_EQ(read.letters, LayerSet::Of({8, 9}));
    EXPECT_EQ(read.ScaleMultiplier, 3);
    EXPECT_EQ(read.stretchRange, (Vec2{0.5f, 0.75f}));
    EXPECT_EQ(read.letterOffset, 0.2f);
    EXPECT_EQ(read.wordCenter.Get(), roots[0]->FindChild("Center"));
    EXPECT_EQ(read.mouthTarget.Get(), roots[0]->FindChild("Mouth"));
    EXPECT_EQ(read.stretchSpeed, 1) << "unlisted settings keep their defaults";
    scene.world.DiscardDormant(roots);

    // The value is refused while content is read, and the error has to name both the scene and the
    // setting. The 3 read above shows that the key itself is accepted.
    ExpectContentError([&] { build(R"({"ScaleMultiplier": 12})"); }, {.mentions = {"test.scene", "ScaleMultiplier"}});
}

TEST_F(RopeLinkerTouchTest, LinksAndGuessesAreTraced) {
    scene.world.GetTrace().SetRecording(true);
    scene.Press(finger, 'c');
    scene.DragTo(finger, 'a');
    scene.Press(second, 'o');
    scene.Release(finger);
    std::vector<nlohmann::json> events;
    // Other events may be recorded as well. The four kept are the press on c, the tie to a, the
    // second finger's press on o and the guess.
    for (const auto& line : scene.world.GetTrace().Lines())
        if (line["event"] == "puzzle_link" || line["event"] == "puzzle_guess") events.push_back(line);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["tile"], "CartoonFont_C(Clone)");
    EXPECT_EQ(events[0]["tied"], false);
    EXPECT_EQ(events[1]["chain"], 2);
    EXPECT_EQ(events[1]["tied"], true);
    EXPECT_EQ(events[2]["tied"], false) << "a second finger's tile";
    EXPECT_EQ(events[3]["event"], "puzzle_guess");
    // Lifting the first finger alone judges the whole chain, including the o added by the second
    // finger, which is still down.
    EXPECT_EQ(events[3]["word"], "CAO");
    EXPECT_EQ(events[3]["status"], -1);
}
