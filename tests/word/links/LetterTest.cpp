// Letter: the selected look, the choice of tie points, recording ties, laying rope lines, and the hint
// pulse, on tiles made from templates by the puzzle's set-up.
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "LinkScene.h"
#include "platform/math/Quat.h"
#include "support/ExpectNear.h"
#include "support/ExpectThrown.h"

namespace {

// Single letter tiles are put through selection, tying, rope laying and hint pulses, and their
// flags, tie points and transforms are compared with worked values. A tie takes several calls in a
// fixed order: one tile offers a free point, Connect on the other picks its own point and lays the
// line, and MarkConnected then records the pair on each tile. Connect by itself records nothing,
// which is why the helpers call MarkConnected too. Table tests reuse one tile for all rows and
// clear its ties before each, with this enum naming the sides tied beforehand.
enum class Tie { None, Left, Right, Both };

class LetterTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so a test may move, tie or destroy
    // tiles without affecting the next.
    LinkScene scene{{"cat"}, {"dog"}};

    // Ties `tile`'s chosen sides to points of the tile 'o', which takes part in no case below.
    void PreTie(Letter& tile, Tie tie) {
        // Only `tile` records the tie; o is not told. Passing false keeps the tie from becoming
        // the tile's next connection, so only the side flags and partners are set.
        Letter& o = scene.Tile('o');
        if (tie == Tie::Left || tie == Tie::Both) tile.MarkConnected(tile.leftConnectPoint(), o.leftConnectPoint(), false);
        if (tie == Tie::Right || tie == Tie::Both) tile.MarkConnected(tile.rightConnectPoint(), o.rightConnectPoint(), false);
    }
    // An object with a parent, standing in for another tile's tie point.
    ObjectRef ProbeAt(Vec3 position) {
        SceneObject& holder = scene.world.CreateObject("Holder");
        SceneObject& probe = scene.world.CreateObject("Probe", &holder);
        probe.SetPosition(position);
        return probe.Handle();
    }
    // Ties `later` to `earlier` in the order the touch linking uses.
    static void TieInChainOrder(Letter& earlier, Letter& later) {
        // The later tile offers its free point nearest the earlier one, and the earlier tile
        // answers with its own point and lays the line. For c with a on its right, q is a's left
        // point and p is c's right one. Each MarkConnected call names the tile's own point first,
        // as any other is ignored, and only the earlier tile passes true, which makes the tie its
        // next.
        const ObjectRef q = later.GetClosestFreeConnectPoint(earlier.Object());
        const ObjectRef p = earlier.Connect(q);
        later.MarkConnected(q, p, false);
        earlier.MarkConnected(p, q, true);
    }
    // The line must sit at the middle, face from `from` to `to`, and be stretched along z only.
    // From (-2.5, 3, 0) to (-1, 3, 0) that is a middle of (-1.75, 3, 0) and a z scale of 1.5 times
    // the multiplier. Swapping the two ends keeps the middle but reverses the facing, so the
    // argument order matters.
    static void ExpectLineSpans(const Letter& tile, Vec3 from, Vec3 to, float multiplier) {
        const SceneObject* line = tile.RopeLine();
        // ASSERT_NE returns from this helper only; the calling test goes on after the failure.
        ASSERT_NE(line, nullptr);
        const Vec3 mid = from + (to - from) * 0.5f;
        EXPECT_NEAR(Distance(line->Position(), mid), 0, 1e-5f);
        EXPECT_NEAR(Distance(line->Forward(), (to - from).Normalized()), 0, 1e-5f);
        EXPECT_EQ(line->LocalScale().x, 1);
        EXPECT_EQ(line->LocalScale().y, 1);
        EXPECT_NEAR(line->LocalScale().z, Distance(from, to) * multiplier, 1e-5f);
    }
};

}  // namespace

TEST_F(LetterTest, SelectShowsOutlineLoopAndLineOnTheTileAloneAndDeselectHidesThem) {
    Letter& c = scene.Tile('c');
    Letter& a = scene.Tile('a');
    EXPECT_EQ(LinkScene::Outline(c), 0) << "tiles start deselected";
    EXPECT_FALSE(LinkScene::Shown(c.ropeLoop()));
    EXPECT_FALSE(LinkScene::Shown(c.ropeLine()));

    c.Select();
    EXPECT_EQ(LinkScene::Outline(c), 10);
    EXPECT_TRUE(LinkScene::Shown(c.ropeLoop()));
    EXPECT_TRUE(LinkScene::Shown(c.ropeLine()));
    EXPECT_EQ(LinkScene::Outline(a), 0) << "copies of one template share a material until a tile takes its own";

    c.Deselect();
    EXPECT_EQ(LinkScene::Outline(c), 0);
    EXPECT_FALSE(LinkScene::Shown(c.ropeLoop()));
    EXPECT_FALSE(LinkScene::Shown(c.ropeLine()));
}

TEST_F(LetterTest, ConnectChoosesTheOwnPointAndLaysTheLineToTheOtherPoint) {
    // Tile c stands at (-3, 3, 0); its points at (-3.5, 3, 0) and (-2.5, 3, 0).
    struct Case {
        const char* name;
        Tie tie;
        Vec3 other;
        bool expectRight;
    };
    // The nearer free point wins: (-1, 3, 0) is 1.5 from the right point and 2.5 from the left. At
    // (-3, 5, 0) both are equally far and the left one is taken, the opposite of
    // GetClosestFreeConnectPoint. A tied side is passed over even when it is nearer.
    const Case cases[] = {
        {"free, other point to the right", Tie::None, {-1, 3, 0}, true},
        {"free, other point to the left", Tie::None, {-5, 3, 0}, false},
        {"free, equal distances", Tie::None, {-3, 5, 0}, false},
        {"left tied, other point to the left", Tie::Left, {-5, 3, 0}, true},
        {"right tied, other point to the right", Tie::Right, {-1, 3, 0}, false},
    };
    Letter& c = scene.Tile('c');
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without this the tie of the row before would still hold and decide the choice.
        c.ClearConnections();
        PreTie(c, k.tie);
        const ObjectRef other = ProbeAt(k.other);
        const ObjectRef own = c.Connect(other);
        EXPECT_TRUE(own == (k.expectRight ? c.rightConnectPoint() : c.leftConnectPoint()));
        ExpectLineSpans(c, own->Position(), k.other, RopeLinker::kDefaultScaleMultiplier);
        EXPECT_EQ(c.leftConnected(), k.tie == Tie::Left) << "Connect records no tie";
        EXPECT_EQ(c.rightConnected(), k.tie == Tie::Right);
    }
}

TEST_F(LetterTest, KnotsSitOnTheLinesEndsAndShowAndHideWithIt) {
    Letter& c = scene.Tile('c');
    SceneObject& tile = c.Object();
    // The knots are looked up while still hidden, so the lookup has to find hidden children as
    // well.
    const ObjectRef start = tile.FindChild("Rope")->FindChild("KnotStart")->Handle();
    const ObjectRef end = tile.FindChild("Rope")->FindChild("KnotEnd")->Handle();
    EXPECT_FALSE(LinkScene::Shown(start));
    EXPECT_FALSE(LinkScene::Shown(end));
    c.Select();
    EXPECT_TRUE(LinkScene::Shown(start));
    EXPECT_TRUE(LinkScene::Shown(end));
    const ObjectRef other = ProbeAt({-1, 3, 0});
    const ObjectRef own = c.Connect(other);
    // After Connect the start knot lies on the tile's own point and the end knot on the other;
    // UpdateRope lays them the other way round.
    ExpectNear(start->Position(), own->Position());
    ExpectNear(end->Position(), Vec3{-1, 3, 0});
    c.Deselect();
    EXPECT_FALSE(LinkScene::Shown(start));
    EXPECT_FALSE(LinkScene::Shown(end));
}

TEST_F(LetterTest, TheRopeAnchorIsTheCentreAtTheTiePointsDepth) {
    Letter& c = scene.Tile('c');  // at (-3, 3, 0)
    ExpectNear(c.RopeAnchor(), Vec3{-3, 3, 0});
    // Both points move while the tile stays, so the anchor has to take x and y from the tile and z
    // from the points.
    for (SceneObject* point : {c.leftConnectPoint().Get(), c.rightConnectPoint().Get()})
        point->SetLocalPosition(point->LocalPosition() + Vec3{0, 0, -0.2f});
    ExpectNear(c.RopeAnchor(), Vec3{-3, 3, -0.2f});
}

TEST_F(LetterTest, GetClosestFreeConnectPointOffersTheFreePointNearerTheOtherTile) {
    struct Case {
        const char* name;
        Tie tie;
        Vec3 other;
        int expected;  // -1 left, +1 right, 0 none
    };
    // Equal distances give the right point here, whereas Connect takes the left one. With both
    // sides tied the result is an unset reference, not an error.
    const Case cases[] = {
        {"free, other tile to the right", Tie::None, {-1, 3, 0}, 1},
        {"free, other tile to the left", Tie::None, {-5, 3, 0}, -1},
        {"free, equal distances", Tie::None, {-3, 5, 0}, 1},
        {"left tied, other tile to the left", Tie::Left, {-5, 3, 0}, 1},
        {"right tied, other tile to the right", Tie::Right, {-1, 3, 0}, -1},
        {"tied on both sides", Tie::Both, {-1, 3, 0}, 0},
    };
    Letter& c = scene.Tile('c');
    // A plain object without a Letter is enough, because the choice rests on where the other
    // object stands.
    SceneObject& other = scene.world.CreateObject("Other Tile");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.ClearConnections();
        PreTie(c, k.tie);
        other.SetPosition(k.other);
        const ObjectRef point = c.GetClosestFreeConnectPoint(other);
        if (k.expected == 0) EXPECT_FALSE(point.IsSet());
        else EXPECT_TRUE(point == (k.expected > 0 ? c.rightConnectPoint() : c.leftConnectPoint()));
    }
}

TEST_F(LetterTest, ConnectOnATileTiedOnBothSidesFailsNamingBothTiles) {
    Letter& c = scene.Tile('c');
    Letter& a = scene.Tile('a');
    PreTie(c, Tie::Both);
    // Only a's tie point is handed over, so the second tile's name in the message has to be
    // reached from that point. The text is compared whole, so any rewording must be made here too.
    if (auto e = ExpectThrown<std::logic_error>([&] { c.Connect(a.leftConnectPoint()); })) {
        EXPECT_STREQ(e->what(),
                     "CartoonFont_C(Clone) trying to connect with CartoonFont_A(Clone) but both left and right is "
                     "already connected!");
    }
}

TEST_F(LetterTest, MarkConnectedIgnoresAPointThatIsNotTheTilesOwn) {
    Letter& c = scene.Tile('c');
    Letter& a = scene.Tile('a');
    SceneObject& bare = scene.world.CreateObject("CartoonFont_Q");  // a tile without rope parts
    Letter& noRope = bare.AddComponent<Letter>();
    scene.Step();

    // The first point belongs to a, not c, so nothing may be recorded on c, not even the next tie
    // that true asks for.
    c.MarkConnected(a.leftConnectPoint(), a.rightConnectPoint(), true);
    EXPECT_FALSE(c.IsConnected());
    EXPECT_FALSE(c.NextConnection().IsSet());
    EXPECT_FALSE(c.NextConnectPoint().IsSet());

    // Both the passed point and this tile's own points are unset, so comparing references for
    // equality alone would find a match and record a tie.
    noRope.MarkConnected(ObjectRef(), a.rightConnectPoint(), true);
    EXPECT_FALSE(noRope.IsConnected()) << "a missing point is no match for a missing PointLeft";
    EXPECT_FALSE(noRope.NextConnection().IsSet());
}

TEST_F(LetterTest, TiesRecordBothSidesAndUpdateRopeFollowsTheTilesWithTheLinkersMultiplier) {
    Letter& c = scene.Tile('c');
    Letter& a = scene.Tile('a');
    TieInChainOrder(c, a);
    EXPECT_TRUE(c.NextConnection() == c.rightConnectPoint());
    EXPECT_TRUE(c.NextConnectPoint() == a.leftConnectPoint());
    EXPECT_TRUE(c.RightConnection() == a.leftConnectPoint());
    EXPECT_TRUE(a.LeftConnection() == c.rightConnectPoint());
    EXPECT_FALSE(a.NextConnection().IsSet()) << "only the earlier tile keeps the tie as its next";

    a.Object().SetPosition({0, 1, 0});
    // The multiplier changes after the tie was made, so the check below passes only if UpdateRope
    // reads it from the linker when called. The ends are now (-0.5, 1, 0) and (-2.5, 3, 0), about
    // 2.83 apart, which makes the z scale about 11.3.
    scene.linker->ScaleMultiplier = 4;
    c.UpdateRope();
    // The line runs from the next tile's point toward the own point.
    ExpectLineSpans(c, {-0.5f, 1, 0}, {-2.5f, 3, 0}, 4);

    // Both tied tiles give the same vector, (-2, 2, 0) normalised: c from its next tile's point to
    // its own, and a, which has no next, from its own point to its partner's. The untied t gives
    // zero.
    const Vec3 towardEarlier = Vec3{-1, 1, 0}.Normalized();
    ExpectNear(c.GetDirectionToNext(), towardEarlier, 1e-5f);
    ExpectNear(a.GetDirectionToNext(), towardEarlier, 1e-5f);
    ExpectNear(scene.Tile('t').GetDirectionToNext(), Vec3::Zero(), 1e-5f);

    c.ClearConnections();
    EXPECT_FALSE(c.IsConnected());
    EXPECT_FALSE(c.NextConnection().IsSet());
    const Vec3 before = c.RopeLine()->Position();
    c.UpdateRope();
    EXPECT_EQ(c.RopeLine()->Position(), before) << "a tile without a next tie leaves its line alone";
}

TEST_F(LetterTest, UpdateRopeWithTheSameEndsLaysThePartsAgainWhenTheyOrTheirParentMoved) {
    Letter& c = scene.Tile('c');
    Letter& a = scene.Tile('a');
    TieInChainOrder(c, a);
    a.Object().SetPosition({0, 1, 0});  // below c's row: the rope runs at a slant
    // This lays the rope for the ends used below, so that every later call finds them unchanged.
    c.UpdateRope();
    SceneObject& line = *c.RopeLine();
    SceneObject& knotStart = *c.Object().FindChild("Rope/KnotStart");
    SceneObject& knotEnd = *c.Object().FindChild("Rope/KnotEnd");
    const Vec3 from = c.NextConnectPoint()->Position();
    const Vec3 to = c.NextConnection()->Position();
    struct Case {
        const char* what;
        std::function<void()> disturb;
    };
    // Each row disturbs a part or its parent and leaves both ends alone. An UpdateRope that
    // skipped its work whenever the ends were the same would leave the part wrong.
    const Case cases[] = {
        {"the line moved", [&] { line.SetPosition(from + Vec3{0, 5, 0}); }},
        {"the line turned", [&] { line.SetRotation(Quat::Euler(0, 0, 90)); }},
        {"the line stretched", [&] { line.SetLocalScale({1, 1, 0.1f}); }},
        {"a knot moved", [&] { knotStart.SetPosition({9, 9, 9}); }},
        {"the other knot moved", [&] { knotEnd.SetPosition({9, 9, 9}); }},
        // The own tie point lies at the height of the rope's object, so the ends stay; the line's middle,
        // halfway up to the other tile, moves with the stretch.
        {"the parts' parent stretched", [&] { c.Object().FindChild("Rope")->SetLocalScale({1, 2, 1}); }},
    };
    // Rows are not reset: each relies on the call before having put the parts right. The stretched
    // parent stays stretched, so that row belongs last.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.disturb();
        // Had an end moved, laying the rope again would be due for that reason and the row would
        // prove nothing.
        ASSERT_EQ(c.NextConnectPoint()->Position(), from);
        ASSERT_EQ(c.NextConnection()->Position(), to);
        c.UpdateRope();
        ExpectLineSpans(c, from, to, scene.linker->ScaleMultiplier);
        ExpectNear(knotStart.Position(), from);
        ExpectNear(knotEnd.Position(), to);
    }
}

TEST_F(LetterTest, HintPulseSwellsAndShrinksWithAStillFrameAtEachTurn) {
    Letter& t = scene.Tile('t');
    t.scaleSpeed = 2;  // 32 frames of 1/64 s per half
    t.originalScale = {1, 1, 1};
    t.hintScale = {2, 2, 2};
    auto* anim = t.Object().GetComponent<AnimController>();

    t.HintNext();
    EXPECT_FALSE(anim->Enabled());
    // Each frame moves the scale by 2 / 64 = 1/32. Frames 1 to 31 rise to 1 + 31/32, frame 32
    // repeats that, and the full 2 first appears at frame 33, as the start of the shrink. Frame 64
    // reaches 1 + 1/32, frame 65 repeats it, and frame 66 is back at 1, so a whole pulse takes 66
    // frames.
    std::vector<float> expected{1};
    for (int k = 1; k <= 31; ++k) expected.push_back(1 + float(k) / 32);
    expected.push_back(1 + 31.0f / 32);  // the turn: one frame without a change
    for (int k = 0; k <= 31; ++k) expected.push_back(2 - float(k) / 32);
    expected.push_back(2 - 31.0f / 32);
    expected.push_back(1);  // the next swell starts on the normal scale
    std::vector<float> seen{t.Object().LocalScale().x};
    while (seen.size() < expected.size()) {
        scene.Step();
        seen.push_back(t.Object().LocalScale().x);
    }
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(seen[i], expected[i]) << "frame " << i;

    // Five frames into the second swell the scale is 1 + 5/32, so StopHint has to put the normal
    // scale back itself.
    scene.Step(5);
    t.StopHint();
    EXPECT_EQ(t.Object().LocalScale(), Vec3::One());
    EXPECT_TRUE(anim->Enabled());
    EXPECT_FALSE(t.IsHinting());
    scene.Step(10);
    EXPECT_EQ(t.Object().LocalScale(), Vec3::One()) << "the pulse stopped";
}

TEST_F(LetterTest, StopHintWithoutAPulseLeavesTheScaleAndASecondHintReplacesTheFirst) {
    Letter& t = scene.Tile('t');
    // This scale differs from the normal one, so a StopHint that reset it without a pulse running
    // would show.
    t.Object().SetLocalScale({3, 3, 3});
    t.StopHint();
    EXPECT_EQ(t.Object().LocalScale(), (Vec3{3, 3, 3}));

    t.HintNext();
    scene.Step(3);
    // If the first pulse kept running, StopHint would end only the second, and the ten steps below
    // would show the scale still moving. The tile ends at 1 although it stood at 3 when the hint
    // began, so the scale found at the start is not what is restored.
    t.HintNext();
    scene.Step(3);
    t.StopHint();
    scene.Step(10);
    EXPECT_EQ(t.Object().LocalScale(), Vec3::One()) << "no pulse is left running";
}

TEST_F(LetterTest, APulseEndsWhenItsTileIsDestroyed) {
    // Counting from a baseline keeps the test independent of sequences the scene may already be
    // running.
    const std::size_t running = scene.world.Sequences().RunningCount();
    Letter& t = scene.Tile('t');
    t.HintNext();
    EXPECT_EQ(scene.world.Sequences().RunningCount(), running + 1);
    // The reference t must not be used from here on, since its tile is going away.
    scene.world.Destroy(t.Object());
    scene.Step(2);
    EXPECT_EQ(scene.world.Sequences().RunningCount(), running);
}
