// Damage between two frames' records: the old and new bounds of what changed, appeared, vanished or
// moved in the drawing order, merged into a few boxes that do not overlap; the whole frame where a bound
// is unknown, what every item depends on changed, or the damage is most of the frame.
#include <gtest/gtest.h>

#include "render/FrameDamage.h"

namespace {

// Builds small frame records by hand and checks what FindDamage makes of a kept record and a new
// one. A record holds the frame's size, a global value and the drawn items in order, each with a
// fingerprint and a bound that may be unknown. The answer is a kind, None, Partial or Full, and
// for Partial the boxes to redraw. The helpers test those boxes by the pixels they cover, so the
// checks do not depend on how an area is cut up or in which order the boxes come.
constexpr int kFrameSize = 100;

// An item whose bound is known; the cases without one build their DrawRecord directly with false.
DrawRecord At(std::uint64_t fingerprint, PixelBox box) { return {fingerprint, true, box}; }

// The global value defaults to the same number on both sides, so it forces a full redraw only in a
// test that passes another.
FrameRecord Records(std::vector<DrawRecord> items, std::uint64_t global = 7) {
    return {kFrameSize, kFrameSize, global, std::move(items)};
}

// A plain sum, so overlapping boxes count twice and push the result above the area really covered.
long long CoveredArea(const std::vector<PixelBox>& boxes) {
    long long area = 0;
    for (const PixelBox& b : boxes) area += b.Area();
    return area;
}

// Goes pixel by pixel because several boxes may cover the area together without one of them
// containing it. The upper edges x1 and y1 are exclusive, and an empty box counts as covered.
bool Covers(const std::vector<PixelBox>& boxes, const PixelBox& box) {
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            bool inside = false;
            for (const PixelBox& b : boxes) inside = inside || (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1);
            if (!inside) return false;
        }
    return true;
}

// Four 10 x 10 items that lie apart from each other, so the damage of one can be told from that of
// another by place and by area.
const DrawRecord kA = At(1, {0, 0, 10, 10});
const DrawRecord kB = At(2, {20, 20, 30, 30});
const DrawRecord kC = At(3, {60, 60, 70, 70});
const DrawRecord kD = At(4, {80, 0, 90, 10});

TEST(FrameDamage, FindsTheBoundsOfWhatChanged) {
    struct Case {
        const char* what;
        std::vector<DrawRecord> before, after;
        FrameDamage::Kind kind;
        std::vector<PixelBox> mustCover;  // and nothing else is damaged beyond their total area
    };
    // Keeps B's fingerprint and shifts only its bound, so a move has to be seen from the bound.
    // Old and new overlap, and the damage is their union of 12 x 10 = 120 pixels, not twice 100.
    const DrawRecord movedB = At(2, {22, 20, 32, 30});
    // The opposite case: the same bound under a new fingerprint.
    const DrawRecord recolouredC = At(33, kC.bound);
    // Bounds are clipped to the frame before they count: the item at 95 to 120 leaves 5 x 5 = 25
    // pixels, and one wholly outside leaves none. In the swap, redrawing one of the two items is
    // enough. The 90 x 90 change is 81% of the frame and gives up on boxes altogether.
    const Case cases[] = {
        {"nothing changed", {kA, kB, kC}, {kA, kB, kC}, FrameDamage::Kind::None, {}},
        {"one moved", {kA, kB, kC}, {kA, movedB, kC}, FrameDamage::Kind::Partial, {{20, 20, 32, 30}}},
        {"one recoloured in place", {kA, kB, kC}, {kA, kB, recolouredC}, FrameDamage::Kind::Partial, {kC.bound}},
        {"one appeared", {kA, kC}, {kA, kB, kC}, FrameDamage::Kind::Partial, {kB.bound}},
        {"one vanished", {kA, kB, kC}, {kA, kC}, FrameDamage::Kind::Partial, {kB.bound}},
        {"the last appeared", {kA, kB}, {kA, kB, kC}, FrameDamage::Kind::Partial, {kC.bound}},
        {"two far apart changed", {kA, kB, kC, kD}, {At(11, kA.bound), kB, kC, At(44, kD.bound)},
         FrameDamage::Kind::Partial, {kA.bound, kD.bound}},
        {"two swapped places in the order", {kA, kB, kC}, {kA, kC, kB}, FrameDamage::Kind::Partial, {kB.bound}},
        {"a change wholly off the frame", {kA, At(5, {200, 200, 210, 210})}, {kA, At(6, {200, 200, 220, 220})},
         FrameDamage::Kind::None, {}},
        {"a change reaching past the edge", {kA, At(5, {95, 95, 120, 120})}, {kA}, FrameDamage::Kind::Partial,
         {{95, 95, 100, 100}}},
        {"most of the frame changed", {kA, At(5, {0, 0, 90, 90})}, {kA, At(6, {0, 0, 90, 90})}, FrameDamage::Kind::Full, {}},
        {"a changed thing without a bound", {kA, kB}, {kA, DrawRecord{9, false, {}}}, FrameDamage::Kind::Full, {}},
        {"a vanished thing without a bound", {kA, DrawRecord{9, false, {}}}, {kA}, FrameDamage::Kind::Full, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameRecord before = Records(c.before), after = Records(c.after);
        const FrameDamage damage = FindDamage(&before, after);
        EXPECT_EQ(damage.kind, c.kind);
        // The boxes matter only for a partial redraw, so for the other kinds the check ends with
        // the kind.
        if (c.kind != FrameDamage::Kind::Partial) continue;
        long long expected = 0;
        for (const PixelBox& box : c.mustCover) {
            EXPECT_TRUE(Covers(damage.boxes, box)) << box.x0 << "," << box.y0 << " - " << box.x1 << "," << box.y1;
            expected += box.Area();
        }
        // Together with the coverage above, an equal sum means the boxes neither spill over
        // unchanged pixels nor overlap; the expected boxes of a case are themselves disjoint.
        EXPECT_EQ(CoveredArea(damage.boxes), expected) << "only what changed is damaged";
    }
}

// The items are the same on both sides throughout, so the full redraw can only come from the one
// thing that differs: no earlier record, the global value, or the width.
TEST(FrameDamage, AWholeRedrawWhenThereIsNothingToCompareWith) {
    const FrameRecord now = Records({kA});
    EXPECT_EQ(FindDamage(nullptr, now).kind, FrameDamage::Kind::Full) << "no kept frame";
    const FrameRecord otherGlobal = Records({kA}, 8);
    EXPECT_EQ(FindDamage(&otherGlobal, now).kind, FrameDamage::Kind::Full) << "camera or target changed";
    FrameRecord otherSize = Records({kA});
    otherSize.width = 50;
    EXPECT_EQ(FindDamage(&otherSize, now).kind, FrameDamage::Kind::Full) << "resized";
}

TEST(FrameDamage, ManyChangesMergeIntoFewBoxesThatDoNotOverlapAndCoverThemAll) {
    std::vector<DrawRecord> before, after;
    for (int i = 0; i < 12; ++i) {
        // Scatters the items in a repeatable way. For i = 3, x is 111 % 90 = 21 and y is 159 % 90
        // = 69. Both stay below 90, so even the moved box, ending at most 8 further on, is inside
        // the frame.
        const int x = (i * 37) % 90, y = (i * 53) % 90;
        before.push_back(At(static_cast<std::uint64_t>(i), {x, y, x + 6, y + 6}));
        // A new fingerprint and a shift by (2, 1), so each of the twelve items is damaged at both
        // its old and its new place.
        after.push_back(At(static_cast<std::uint64_t>(100 + i), {x + 2, y + 1, x + 8, y + 7}));
    }
    const FrameRecord a = Records(before), b = Records(after);
    // Allows three boxes for twelve scattered changes, so the result has to merge some and take in
    // unchanged pixels between them. That is why the area is not checked here.
    const FrameDamage damage = FindDamage(&a, b, DamageLimits{3, 0.9});
    ASSERT_EQ(damage.kind, FrameDamage::Kind::Partial);
    EXPECT_LE(damage.boxes.size(), 3u);
    for (std::size_t i = 0; i < damage.boxes.size(); ++i)
        for (std::size_t j = i + 1; j < damage.boxes.size(); ++j)
            EXPECT_FALSE(damage.boxes[i].Touches(damage.boxes[j])) << i << " and " << j;
    // The old places have to be redrawn to remove what was there, and the new ones to show the
    // item where it is now.
    for (const auto* records : {&before, &after})
        for (const DrawRecord& r : *records) EXPECT_TRUE(Covers(damage.boxes, r.bound.Intersection({0, 0, kFrameSize, kFrameSize})));
}

}  // namespace
