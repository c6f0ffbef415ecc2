// TransformTest - placement through the parent chain, re-parenting, turning, and component look-up up and
// down the tree.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "support/ExpectNear.h"

namespace {

// Builds small object trees in a World and checks placement, axes, activity and component searches
// against known values or against a second computation of the same thing. Much of it is about kept
// results: a case reads a value so that it is stored, changes something up the chain, then reads
// again. Those early reads look idle but matter, because a stale result can only show if it was
// stored before the change. Later cases cover turns in world axes and the placement notices, which
// a listener must ask for again after hearing one.
class Transforms : public ::testing::Test {
protected:
    Transforms() { world.Log().SetEcho(false); }
    // gtest builds a new fixture for every test, so each starts with an empty World. Counts such
    // as Roots().size() == 2 rely on that.
    World world;
};

// With one argument SetParent keeps the world placement, so the local values have to absorb the
// parent's. Under a parent scaled by 2 the child's local scale must become 0.5 for its lossy scale
// to stay 1, and detaching must turn that back into a local scale of 1.
TEST_F(Transforms, SetParentKeepsTheWorldPlacementUnderARotatedScaledParent) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = world.CreateObject("child");
    child.SetLocalPosition({5, 0, -1});
    const Quat rotation = Quat::Euler(10, 20, 30);
    child.SetLocalRotation(rotation);

    ASSERT_TRUE(child.SetParent(&parent));
    EXPECT_EQ(child.ParentPtr(), &parent);
    ExpectNear(child.Position(), {5, 0, -1});
    EXPECT_LT(Angle(child.Rotation(), rotation), 0.01f);
    ExpectNear(child.LossyScale(), {1, 1, 1});
    // (5,0,-1) - (1,2,3) = (4,-2,-4), turned back by -90 about y is (4,-2,4), halved.
    ExpectNear(child.LocalPosition(), {2, -1, 2});

    // Only y changes, from 2 to 3. The child's local offset stays as it was, so its world y rises
    // by the same 1, from 0 to 1.
    parent.SetPosition({1, 3, 3});
    ExpectNear(child.Position(), {5, 1, -1}, "the child moves with its parent");

    ASSERT_TRUE(child.SetParent(nullptr));
    ExpectNear(child.Position(), {5, 1, -1});
    EXPECT_LT(Angle(child.Rotation(), rotation), 0.01f);
    ExpectNear(child.LocalScale(), {1, 1, 1});
    // Detaching puts the child back among the roots beside its former parent, which makes two.
    EXPECT_EQ(world.Roots().size(), 2u);
}

// Passing false leaves the local values alone and lets the world placement jump: local (1,0,0)
// under a parent at (0,10,0) now reads as (1,10,0).
TEST_F(Transforms, SetParentWithoutKeepingWorldKeepsTheLocalPlacement) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition({0, 10, 0});
    SceneObject& child = world.CreateObject("child");
    child.SetLocalPosition({1, 0, 0});
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {1, 0, 0});
    ExpectNear(child.Position(), {1, 10, 0});
}

// A cycle would leave any walk up the parents without an end, so SetParent returns false both for
// a descendant and for the object itself. The tree must be untouched afterwards. Path starts with
// the root's own name, while FindChild takes a path relative to the object it is called on, here
// "b/c" without the "a".
TEST_F(Transforms, SetParentRefusesToMakeAnObjectItsOwnAncestor) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b", &a);
    SceneObject& c = world.CreateObject("c", &b);
    EXPECT_FALSE(a.SetParent(&c));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.ParentPtr(), nullptr);
    EXPECT_EQ(c.Path(), "a/b/c");
    EXPECT_EQ(a.FindChild("b/c"), &c);
}

// The object starts unrotated, so expectedForward is simply where the turn takes (0,0,1). The axis
// need not have unit length.
struct AroundCase {
    const char* name;
    Vec3 start, point, axis;
    float degrees;
    Vec3 expectedPosition, expectedForward;
};

class TransformRotateAround : public Transforms, public ::testing::WithParamInterface<AroundCase> {};

// Both position and orientation have to turn. For the half turn about (2,0,0), the start (3,1,0)
// lies (1,1,0) from the point; the turn makes that (-1,1,0), and adding the point back gives
// (1,1,0). The height along the axis is kept.
TEST_P(TransformRotateAround, TurnsPositionAndOrientationAboutTheLine) {
    const AroundCase& c = GetParam();
    SceneObject& o = world.CreateObject("o");
    o.SetPosition(c.start);
    o.RotateAround(c.point, c.axis, c.degrees);
    ExpectNear(o.Position(), c.expectedPosition, "position");
    ExpectNear(o.Forward(), c.expectedForward, "forward");
}

// The last case has an axis of length 5 and must turn by exactly -90 degrees all the same, so the
// axis length may not scale the angle. The names become part of the test names, where gtest
// accepts only letters, digits and underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformRotateAround,
    ::testing::Values(AroundCase{"QuarterAboutUpThroughOrigin", {1, 0, 0}, {}, {0, 1, 0}, 90, {0, 0, -1}, {1, 0, 0}},
                      AroundCase{"HalfAboutUpThroughAPoint", {3, 1, 0}, {2, 0, 0}, {0, 1, 0}, 180, {1, 1, 0}, {0, 0, -1}},
                      AroundCase{"QuarterAboutRight", {0, 0, 2}, {}, {1, 0, 0}, 90, {0, -2, 0}, {0, -1, 0}},
                      AroundCase{"UnnormalisedAxis", {1, 0, 0}, {}, {0, 5, 0}, -90, {0, 0, 1}, {-1, 0, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// The angles are in degrees about x, y and z; right, up and forward are the world directions
// expected after the turn.
struct AxesCase {
    const char* name;
    Vec3 euler;
    Vec3 right, up, forward;
};

class TransformAxes : public Transforms, public ::testing::WithParamInterface<AxesCase> {};

// Fixes the sign and order of the Euler angles. A yaw of +90 takes forward to +x and a pitch of
// +90 takes it to -y. With both, pitch applies first: up goes to (0,0,1) by the pitch and then to
// (1,0,0) by the yaw. The opposite order would leave up at (0,0,1).
TEST_P(TransformAxes, FollowTheRotationLeftHanded) {
    const AxesCase& c = GetParam();
    SceneObject& o = world.CreateObject("o");
    o.SetRotation(Quat::Euler(c.euler));
    ExpectNear(o.Right(), c.right, "right");
    ExpectNear(o.Up(), c.up, "up");
    ExpectNear(o.Forward(), c.forward, "forward");
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformAxes,
                         ::testing::Values(AxesCase{"Identity", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                           AxesCase{"YawRight", {0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
                                           AxesCase{"PitchDown", {90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                           AxesCase{"Roll", {0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
                                           AxesCase{"PitchThenYaw", {90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A local pitch under a yawed parent must give the same axes as the single PitchThenYaw rotation.
// Setting the world rotation to identity then makes the local one undo the parent's yaw, which is
// why local forward comes out as (-1,0,0).
TEST_F(Transforms, ChildAxesComposeWithTheParent) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetRotation(Quat::Euler(0, 90, 0));
    SceneObject& child = world.CreateObject("child", &parent);
    child.SetLocalRotation(Quat::Euler(90, 0, 0));
    ExpectNear(child.Forward(), {0, -1, 0});
    ExpectNear(child.Up(), {1, 0, 0});
    child.SetRotation(Quat::Identity());
    ExpectNear(child.Forward(), {0, 0, 1});
    ExpectNear(child.LocalRotation() * Vec3::Forward(), {-1, 0, 0});
}

// World placement and activity are cached per object. Each case reads a grandchild's placement (so every
// level of the chain is cached), changes one object of the chain, and compares the grandchild with a chain
// built afresh from the same local values, whose first read computes everything from scratch.
struct ChainChange {
    const char* name;
    // A plain function pointer is enough because the changes capture nothing. They get the objects
    // as arguments, since those exist only once the test runs.
    void (*apply)(SceneObject& root, SceneObject& mid, SceneObject& leaf, SceneObject& other);
};

class CachedPlacement : public Transforms, public ::testing::WithParamInterface<ChainChange> {
protected:
    // Uses the local setters only, so the values go in as given and do not depend on where the
    // parents stand.
    static void Place(SceneObject& o, Vec3 p, Vec3 euler, Vec3 s) {
        o.SetLocalPosition(p);
        o.SetLocalRotation(Quat::Euler(euler.x, euler.y, euler.z));
        o.SetLocalScale(s);
    }
    // Compares both directions of the point transform, as the inverse could be stale while the
    // forward one is right. The point has three different coordinates, so swapped axes or a scale
    // on the wrong axis change the result.
    static void ExpectSamePlacement(const SceneObject& cached, const SceneObject& fresh) {
        ExpectNear(cached.Position(), fresh.Position(), "position");
        EXPECT_LT(Angle(cached.Rotation(), fresh.Rotation()), 0.01f);
        ExpectNear(cached.LossyScale(), fresh.LossyScale(), "lossy scale");
        ExpectNear(cached.TransformPoint({1, 2, 3}), fresh.TransformPoint({1, 2, 3}), "local to world");
        ExpectNear(cached.InverseTransformPoint({1, 2, 3}), fresh.InverseTransformPoint({1, 2, 3}), "world to local");
    }
};

// The chain mixes rotations with uneven scales, so a level left out or combined in the wrong order
// moves the leaf visibly. The object called other stands outside the chain until a change puts mid
// under it.
TEST_P(CachedPlacement, FollowsEveryChangeUpTheChain) {
    SceneObject& other = world.CreateObject("other");
    Place(other, {-4, 1, 0}, {0, 0, 45}, {1, 3, 1});
    SceneObject& root = world.CreateObject("root");
    Place(root, {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    SceneObject& mid = world.CreateObject("mid", &root);
    Place(mid, {0, 1, 0}, {30, 0, 0}, {1, 0.5f, 1});
    SceneObject& leaf = world.CreateObject("leaf", &mid);
    Place(leaf, {2, 0, 1}, {0, 0, 20}, {1, 1, 3});
    (void)leaf.Position();  // fills the caches of the whole chain
    (void)leaf.LocalToWorld();

    // The changes run after the reads above, when the chain has stored results that can go stale.
    GetParam().apply(root, mid, leaf, other);

    // The same local values, copied into objects never read before; returns the copy of `from`.
    int copies = 0;
    // Follows the parents as they are now, so a chain that was re-parented by the change is copied
    // in its new shape. The original objects are only read for their names and local values.
    const auto afresh = [&](const SceneObject& from) {
        std::vector<const SceneObject*> chain;
        // Inserting at the front turns the walk from leaf to root into an order from root to leaf,
        // which the copying needs: each copy is created under the one before it.
        for (const SceneObject* o = &from; o; o = o->ParentPtr()) chain.insert(chain.begin(), o);
        SceneObject* copy = nullptr;
        // The counter rises with every call, so copies from different calls in the same World get
        // different names.
        const std::string suffix = " afresh " + std::to_string(++copies);
        for (const SceneObject* o : chain) {
            copy = &world.CreateObject(o->Name() + suffix, copy);
            copy->SetLocalPosition(o->LocalPosition());
            copy->SetLocalRotation(o->LocalRotation());
            copy->SetLocalScale(o->LocalScale());
        }
        // The loop ends with the object it was asked for, so this is the copy of from, with its
        // copied parents above it.
        return copy;
    };
    ExpectSamePlacement(leaf, *afresh(leaf));
    // The middle object is checked by itself too, because a change can take the leaf out from
    // under it, as LeafToTheRoot does; the leaf's placement then says nothing about it.
    ExpectSamePlacement(mid, *afresh(mid));

    // A rotation read alone is cached apart from the rest; a turn up the chain must reach it too.
    (void)leaf.Rotation();
    // The top is looked up afresh because the change may have replaced it: after
    // MidToOtherKeepingWorld it is other, after MidToTheSceneRoot it is mid. Turning the original
    // root there would not reach the leaf.
    leaf.Root().Rotate(Vec3::Right(), 25, Space::World);
    ExpectSamePlacement(leaf, *afresh(leaf));
}

// The arguments come in the order root, mid, leaf, other. The entries cover local setters, world
// setters, relative turns and re-parenting, at different heights of the chain, because each is a
// separate way in which stored placement below can become out of date.
const ChainChange kChainChanges[] = {
    {"RootLocalPosition", [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) { r.SetLocalPosition({5, 0, 0}); }},
    {"RootLocalRotation", [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) { r.SetLocalRotation(Quat::Euler(10, 0, 0)); }},
    {"RootLocalScale", [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) { r.SetLocalScale({1, 4, 1}); }},
    {"MidWorldPosition", [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) { m.SetPosition({7, 7, 7}); }},
    {"MidWorldRotation", [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) { m.SetRotation(Quat::Euler(0, 0, 70)); }},
    {"MidTurnInItsOwnAxes", [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) { m.Rotate(Vec3::Up(), 33); }},
    {"MidTurnInWorldAxes", [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) { m.Rotate(Vec3::Up(), 33, Space::World); }},
    {"RootRotateAround", [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) { r.RotateAround({0, 0, 5}, Vec3::Up(), 90); }},
    {"MidLookAt", [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) { m.LookAt({10, -3, 2}); }},
    {"LeafTurnInWorldAxes", [](SceneObject&, SceneObject&, SceneObject& l, SceneObject&) { l.Rotate(Vec3::Right(), 15, Space::World); }},
    {"MidToOtherKeepingWorld", [](SceneObject&, SceneObject& m, SceneObject&, SceneObject& o) { m.SetParent(&o, true); }},
    {"MidToOtherKeepingLocal", [](SceneObject&, SceneObject& m, SceneObject&, SceneObject& o) { m.SetParent(&o, false); }},
    {"MidToTheSceneRoot", [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) { m.SetParent(nullptr, false); }},
    {"LeafToTheRoot", [](SceneObject& r, SceneObject&, SceneObject& l, SceneObject&) { l.SetParent(&r, false); }},
};
INSTANTIATE_TEST_SUITE_P(Changes, CachedPlacement, ::testing::ValuesIn(kChainChanges),
                         [](const testing::TestParamInfo<ChainChange>& p) { return std::string(p.param.name); });

// The world matrix is the product of the local ones down the chain, bit for bit, whichever reads
// (positions alone, matrices) and changes come before it is asked for.
TEST_F(Transforms, WorldMatricesAreTheLocalProductsHoweverReadsAndChangesInterleave) {
    struct Case {
        const char* what;
        // Runs after the local values are set and before the world matrix is asked for; it decides
        // which results are already stored by then.
        std::function<void(SceneObject& root, SceneObject& mid, SceneObject& leaf)> before;
    };
    const Case cases[] = {
        {"nothing read", [](SceneObject&, SceneObject&, SceneObject&) {}},
        {"the leaf's position read, then the root moved",
         [](SceneObject& root, SceneObject&, SceneObject& leaf) {
             (void)leaf.Position();
             // The leaf's stored position is now old, though nothing on the leaf itself was
             // changed.
             root.SetLocalPosition({7, -1, 2});
         }},
        {"the mid matrix read, the leaf's position read, then the mid turned",
         [](SceneObject&, SceneObject& mid, SceneObject& leaf) {
             (void)mid.LocalToWorld();
             (void)leaf.Position();
             // The mid's matrix was stored by the first read and the leaf's position was worked
             // out under it, so this turn has to invalidate both.
             mid.SetLocalRotation(Quat::Euler(5, 60, -10));
         }},
        {"every position read, the root scaled, the leaf's position read again",
         [](SceneObject& root, SceneObject& mid, SceneObject& leaf) {
             (void)root.Position();
             (void)mid.Position();
             (void)leaf.Position();
             // The position read after this line brings the leaf's position up to date but does
             // not ask for its matrix. The matrix read later must not take the old scale for
             // current.
             root.SetLocalScale({0.5f, 3, 1});
             (void)leaf.Position();
         }},
        {"the leaf's matrix read, then the leaf moved under a new parent",
         [](SceneObject& root, SceneObject&, SceneObject& leaf) {
             (void)leaf.LocalToWorld();
             // The leaf keeps its local values and loses a level, so the expected product shrinks
             // to the root's matrix times the leaf's.
             leaf.SetParent(&root, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate World for each case keeps the reads and changes of one from affecting the
        // next.
        World w;
        SceneObject& root = w.CreateObject("root");
        SceneObject& mid = w.CreateObject("mid", &root);
        SceneObject& leaf = w.CreateObject("leaf", &mid);
        root.SetLocalPosition({1, 2, 3});
        root.SetLocalRotation(Quat::Euler(0, 90, 0));
        root.SetLocalScale({2, 2, 2});
        mid.SetLocalPosition({0, 1, 0});
        mid.SetLocalRotation(Quat::Euler(30, 0, 0));
        leaf.SetLocalPosition({2, 0, 1});
        leaf.SetLocalScale({1, 1, 3});
        c.before(root, mid, leaf);
        const auto local = [](const SceneObject& o) { return Mat4::TRS(o.LocalPosition(), o.LocalRotation(), o.LocalScale()); };
        // Down from the root, each matrix the one above times the own local one.
        std::vector<const SceneObject*> chain;
        // Walked after the change has run, so a leaf under a new parent is measured against the
        // chain it has now.
        for (const SceneObject* o = &leaf; o; o = o->ParentPtr()) chain.insert(chain.begin(), o);
        Mat4 above = local(*chain.front());
        // Stops before the leaf, so above ends as its parent's world matrix. With root, mid and
        // leaf it multiplies once, by mid; with only root and leaf it does not run. The grouping
        // matters because float products are not associative: multiplying from the leaf upwards
        // could differ in the last bits.
        for (std::size_t i = 1; i + 1 < chain.size(); ++i) above = above * local(*chain[i]);
        const Mat4 expected = above * local(leaf);
        // The position is read before the matrix on purpose, so that the matrix is asked for with
        // the position already computed.
        EXPECT_EQ(leaf.Position(), above.MultiplyPoint(leaf.LocalPosition())) << "the position is the parent's matrix's";
        const Mat4& got = leaf.LocalToWorld();
        // Compared without tolerance, so a result reached by another grouping of the products
        // fails even when it is only a rounding step away.
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(got.At(r, k), expected.At(r, k)) << "row " << r << ", column " << k;
    }
}

// The axes are kept between reads: read before each change, they follow every turn up the chain
// (a kept axis read after a parent's turn would be the old one).
TEST_F(Transforms, AxesFollowEveryTurnWhenReadBetweenChanges) {
    struct Change {
        const char* what;
        std::function<void(SceneObject& root, SceneObject& mid, SceneObject& leaf)> apply;
    };
    // The last entry moves the root without turning it, so there the axes must come out the same
    // as before.
    const Change changes[] = {
        {"the root turned", [](SceneObject& r, SceneObject&, SceneObject&) { r.SetLocalRotation(Quat::Euler(0, 35, 0)); }},
        {"the mid turned in the world", [](SceneObject&, SceneObject& m, SceneObject&) { m.Rotate(Quat::AngleAxis(20, Vec3::Up()), Space::World); }},
        {"the mid turned in its own axes", [](SceneObject&, SceneObject& m, SceneObject&) { m.Rotate(Vec3::Right(), 15); }},
        {"the leaf given a world rotation", [](SceneObject&, SceneObject&, SceneObject& l) { l.SetRotation(Quat::Euler(10, -40, 5)); }},
        {"the root turned about a line", [](SceneObject& r, SceneObject&, SceneObject&) { r.RotateAround({1, 0, 0}, {0, 0, 1}, 30); }},
        {"the leaf moved up to the root", [](SceneObject& r, SceneObject&, SceneObject& l) { l.SetParent(&r, false); }},
        {"the mid made a root", [](SceneObject&, SceneObject& m, SceneObject&) { m.SetParent(nullptr, true); }},
        {"the leaf turned to look at a point", [](SceneObject&, SceneObject&, SceneObject& l) { l.LookAt({4, 1, -2}); }},
        {"the root moved only", [](SceneObject& r, SceneObject&, SceneObject&) { r.SetLocalPosition({3, 0, 1}); }},
    };
    SceneObject& root = world.CreateObject("root");
    SceneObject& mid = world.CreateObject("mid", &root);
    SceneObject& leaf = world.CreateObject("leaf", &mid);
    mid.SetLocalRotation(Quat::Euler(30, 0, 0));
    leaf.SetLocalRotation(Quat::Euler(0, 0, 45));
    // Takes the object's current rotation as the reference and turns the unit vectors by it. An
    // axis kept from before a change then differs from the freshly computed one.
    const auto check = [](const SceneObject& o, const char* after) {
        const Quat q = o.Rotation();
        EXPECT_EQ(o.Right(), q * Vec3::Right()) << o.Name() << " after " << after;
        EXPECT_EQ(o.Up(), q * Vec3::Up()) << o.Name() << " after " << after;
        EXPECT_EQ(o.Forward(), q * Vec3::Forward()) << o.Name() << " after " << after;
    };
    // Reads the axes once before the first change, so that this change already has kept values to
    // make stale.
    for (const SceneObject* o : {&root, &mid, &leaf}) check(*o, "nothing");
    // The changes are not undone between entries or passes, so the order of the table counts. When
    // the second pass starts, the leaf already hangs directly under the root and mid is a root
    // itself, so turns of mid no longer reach the leaf.
    for (bool positionsFirst : {false, true})
        for (const Change& c : changes) {
            c.apply(root, mid, leaf);
            // Reading a position places the object, which fills its rotation on the way.
            if (positionsFirst)
                for (const SceneObject* o : {&leaf, &mid, &root}) (void)o->Position();
            // The leaf first, then up: a read of the leaf fills its parents' rotations on the way.
            for (const SceneObject* o : {&leaf, &mid, &root}) check(*o, c.what);
        }
}

// Each expectation also stores the answer that the next change must invalidate. The leaf's own
// flag stays on through the first part, so its changing answers come from its ancestors alone.
TEST_F(Transforms, CachedActivityFollowsFlagsAndParents) {
    SceneObject& root = world.CreateObject("root");
    SceneObject& mid = world.CreateObject("mid", &root);
    SceneObject& leaf = world.CreateObject("leaf", &mid);
    SceneObject& hiddenRoot = world.CreateObject("hidden root");
    hiddenRoot.SetActive(false);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy()) << "an ancestor hidden after the leaf was read";
    EXPECT_FALSE(mid.ActiveInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    mid.SetParent(&hiddenRoot);
    EXPECT_FALSE(leaf.ActiveInHierarchy()) << "moved under a hidden object";
    hiddenRoot.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    leaf.SetActive(false);
    // Hiding an object that is already hidden must change nothing: the flag is set, not toggled,
    // and the parent stays active.
    leaf.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(mid.ActiveInHierarchy());
    // Switched on again so that the last check can only fail to see an active leaf because of the
    // destruction, not because of its own flag. The leaf is read straight after Destroy, with no
    // Step between.
    leaf.SetActive(true);
    world.Destroy(mid);
    EXPECT_FALSE(leaf.ActiveInHierarchy()) << "destroyed with its parent";
}

class Part : public Component {};
class Other : public Component {};

// root(Part) -> shown -> hidden(inactive, Part) -> leaf(Part, Other)
class TransformLookup : public Transforms {
protected:
    // The leaf and hidden both count as inactive after this, although the leaf's own flag stays
    // on. The components are added first, while the whole chain is still active.
    TransformLookup()
        : root(world.CreateObject("root")),
          shown(world.CreateObject("shown", &root)),
          hidden(world.CreateObject("hidden", &shown)),
          leaf(world.CreateObject("leaf", &hidden)),
          rootPart(root.AddComponent<Part>()),
          hiddenPart(hidden.AddComponent<Part>()),
          leafPart(leaf.AddComponent<Part>()),
          leafOther(leaf.AddComponent<Other>()) {
        hidden.SetActive(false);
    }
    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. Each object needs its parent's reference and each component its object's, so the
    // objects must stay above the components and in order from root to leaf.
    SceneObject &root, &shown, &hidden, &leaf;
    Part &rootPart, &hiddenPart, &leafPart;
    Other& leafOther;
};

// The search begins at the object itself and goes up. From the leaf, the leaf and hidden are
// passed over as inactive and shown has no Part, so the root's is found. Passing true accepts the
// leaf's own Part at once.
TEST_F(TransformLookup, InParentSkipsInactiveObjectsUnlessAsked) {
    EXPECT_EQ(leaf.GetComponentInParent<Part>(), &rootPart);
    EXPECT_EQ(leaf.GetComponentInParent<Part>(true), &leafPart);
    EXPECT_EQ(shown.GetComponentInParent<Part>(), &rootPart);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(true), &leafOther);
}

// This search also begins at the object itself, and the lists come parent before child. An
// inactive object hides what is below it, so from shown nothing is found without true.
TEST_F(TransformLookup, InChildrenSkipsInactiveObjectsUnlessAsked) {
    EXPECT_EQ(root.GetComponentInChildren<Part>(), &rootPart);
    EXPECT_EQ(shown.GetComponentInChildren<Part>(), nullptr);
    EXPECT_EQ(shown.GetComponentInChildren<Part>(true), &hiddenPart);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), &leafOther);
    EXPECT_EQ(root.GetComponentsInChildren<Part>(), (std::vector<Part*>{&rootPart}));
    EXPECT_EQ(root.GetComponentsInChildren<Part>(true), (std::vector<Part*>{&rootPart, &hiddenPart, &leafPart}));
    // Asking for the common base class matches every component below the root: three Parts and one
    // Other.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 4u);
}

// A destroyed component disappears from lookups at once, with no Step needed. The upward search
// from the leaf then goes on to the next Part, the one on hidden.
TEST_F(TransformLookup, DestroyedComponentsAreNotFound) {
    world.Destroy(leafPart);
    EXPECT_EQ(leaf.GetComponent<Part>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Part>(true), (std::vector<Part*>{&rootPart, &hiddenPart}));
    EXPECT_EQ(leaf.GetComponentInParent<Part>(true), &hiddenPart);
}

class Sealed final : public Component {};
class Base : public Component {};
class Derived : public Base {};

// A final class is looked up by its exact type, any other through its subclasses too; on every lookup.
TEST_F(TransformLookup, FinalAndBaseClassesAreFoundByEveryLookup) {
    Derived& derived = leaf.AddComponent<Derived>();
    Sealed& sealed = leaf.AddComponent<Sealed>();
    Sealed& rootSealed = root.AddComponent<Sealed>();
    EXPECT_EQ(leaf.GetComponent<Sealed>(), &sealed);
    // The component was added as Derived, so a lookup that compared exact types would not find it
    // here.
    EXPECT_EQ(leaf.GetComponent<Base>(), &derived);
    EXPECT_EQ(leaf.GetComponents<Sealed>(), (std::vector<Sealed*>{&sealed}));
    EXPECT_EQ(leaf.GetComponentInParent<Sealed>(true), &sealed);
    EXPECT_EQ(leaf.GetComponentInParent<Sealed>(), &rootSealed) << "the leaf is under a hidden object";
    EXPECT_EQ(root.GetComponentsInChildren<Sealed>(true), (std::vector<Sealed*>{&rootSealed, &sealed}));
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true), (std::vector<Base*>{&derived}));
    // GetComponent looks at the object alone; the Derived on the leaf is found from the root only
    // by the searches through children.
    EXPECT_EQ(root.GetComponent<Base>(), nullptr);
    world.Destroy(sealed);
    EXPECT_EQ(leaf.GetComponent<Sealed>(), nullptr);
    // With the leaf's Sealed gone, neither hidden nor shown has one, so the search climbs to the
    // root's.
    EXPECT_EQ(leaf.GetComponentInParent<Sealed>(true), &rootSealed);
}

// A turn in world axes is exactly SetRotation(turn * Rotation()), frame after frame, whether the
// object's world rotation was read since its last turn or not, under a turned parent or none.
TEST(Transform, WorldTurnIsTheSetRotationOfTheTurnedRotationBitForBit) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetRotation(Quat::Euler(10, 35, -20));
    parent.SetLocalScale({2, 1, 0.5f});
    SceneObject& turned = world.CreateObject("turned", &parent);
    SceneObject& twin = world.CreateObject("twin", &parent);
    SceneObject& rootTurned = world.CreateObject("root turned");
    SceneObject& rootTwin = world.CreateObject("root twin");
    // Each pair starts from the same local rotation under the same parent, or under none, so any
    // later difference comes from the way it was turned.
    for (SceneObject* o : {&turned, &twin, &rootTurned, &rootTwin}) o->SetLocalRotation(Quat::Euler(5, -70, 12));
    const Quat turn = Quat::AngleAxis(1.7f, Vec3::Up());
    for (int frame = 0; frame < 200; ++frame) {
        turned.Rotate(turn, Space::World);
        // The twin spells the turn out, reading its world rotation on every frame, and serves as
        // the reference for Rotate.
        twin.SetRotation(turn * twin.Rotation());
        rootTurned.Rotate(turn, Space::World);
        rootTwin.SetRotation(turn * rootTwin.Rotation());
        // World rotations are read on every third frame only. The turned objects therefore go
        // through some turns with their rotation just read and others without a read since the
        // last turn; reading on every frame would leave the second kind untested.
        if (frame % 3 == 0) {
            ASSERT_EQ(turned.Rotation(), twin.Rotation()) << "frame " << frame;
            ASSERT_EQ(rootTurned.Rotation(), rootTwin.Rotation()) << "frame " << frame;
        }
        // The local rotations are compared on every frame and without tolerance, so the first
        // rounding difference is reported at its own frame instead of after it has built up.
        ASSERT_EQ(turned.LocalRotation(), twin.LocalRotation()) << "frame " << frame;
        ASSERT_EQ(rootTurned.LocalRotation(), rootTwin.LocalRotation()) << "frame " << frame;
    }
}

// Counts the placement notices of its object; after each it reads the placement, re-arms, or neither.
class PlacementListener : public Component {
public:
    enum class After { Nothing, Rearm, ReadAndRearm };
    explicit PlacementListener(After after) : after_(after) {}
    int heard = 0;
    // Arms the watch for one notice. To hear of another move, the listener has to arm it again.
    void OnCreate() override { WatchPlacement(); }

private:
    // The count goes up before anything else, so it includes notices after which the watch is not
    // armed again. When the listener both reads and re-arms, the read comes first, which checks
    // that the placement can be asked for from inside a notice.
    void OnPlacementChanged() override {
        ++heard;
        if (after_ == After::ReadAndRearm) (void)Object().Position();
        if (after_ != After::Nothing) RearmPlacementWatch();
    }
    After after_;
};

// A child's watcher hears of its parent's moves as long as it re-arms (read or not), and only once
// when it does not; a watched child added after the parent's last move hears of the next one.
TEST(Transform, ChildWatchersHearOfParentMovesWhileArmed) {
    using After = PlacementListener::After;
    // The numbers are the notices expected from three moves of the parent: one when the listener
    // never re-arms, and three when it does, whether or not it reads the placement.
    const std::pair<After, int> cases[] = {{After::Nothing, 1}, {After::Rearm, 3}, {After::ReadAndRearm, 3}};
    for (const auto& [after, expected] : cases) {
        World world;
        SceneObject& parent = world.CreateObject("parent");
        SceneObject& child = world.CreateObject("child", &parent);
        auto& listener = child.AddComponent<PlacementListener>(after);
        for (int move = 1; move <= 3; ++move) {
            (void)parent.LocalToWorld();  // fills the placement: a parent still dirty tells nobody of a move
            // The x values are 1, 2 and 3, so each pass is a real move away from the place before
            // it.
            parent.SetPosition({static_cast<float>(move), 0, 0});
        }
        EXPECT_EQ(listener.heard, expected) << static_cast<int>(after);
        // The position is right even for the listener that heard only the first move: a watch that
        // is no longer armed stops the notices, not the placement.
        EXPECT_EQ(child.Position(), (Vec3{3, 0, 0}));
    }
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& first = world.CreateObject("first", &parent);
    (void)parent.LocalToWorld();
    parent.SetPosition({1, 0, 0});
    // Created after the parent has moved and before its placement is read again, so this child
    // joins while the parent's stored placement is out of date.
    SceneObject& late = world.CreateObject("late", &parent);
    auto& listener = late.AddComponent<PlacementListener>(After::Nothing);
    (void)parent.LocalToWorld();
    parent.SetPosition({2, 0, 0});
    // Only the move to x = 2 counts; the move to x = 1 came before the listener existed.
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(first.Position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(late.Position(), (Vec3{2, 0, 0}));
}

}  // namespace
