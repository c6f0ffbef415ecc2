// BoardLayout and ScreenRowAnchor on screens of several shapes: the grid is centred in its band (or
// across it, under its top) with every tile and its jitter inside, its spacing capped on roomy screens and never so small that tiles
// touch on cramped ones; an anchored object shows at its row and, when asked, keeps its size against the
// interface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PuzzleTestWorld.h"
#include "platform/ui/UiService.h"
#include "platform/view/Screen.h"
#include "word/BoardLayout.h"
#include "word/ScreenRowAnchor.h"

namespace {

struct ScreenCase {
    float width, height;
};
const ScreenCase kScreens[] = {{1080, 1920}, {360, 640}, {390, 844}, {768, 1024}, {1536, 2048}, {200, 2000}, {2000, 300}};

// The screen point of a world point through the test world's camera.
Vec3 OnScreen(PuzzleTestWorld& p, Vec3 at) { return Camera::Main(p.world)->WorldToScreenPoint(at); }

TEST(BoardLayout, CentresTheGridInItsBandCappedAndNeverCramped) {
    for (const bool alignTop : {false, true})
    for (const ScreenCase& s : kScreens) {
        PuzzleTestWorld p;
        p.world.Service<Screen>().SetSize(static_cast<int>(s.width), static_cast<int>(s.height));
        p.manager->Object().SetPosition({0, 0, 10});
        p.manager->evenJitter = true;
        p.manager->xOffset = p.manager->yOffset = 0.05f;
        BoardLayout& layout = p.manager->Object().AddComponent<BoardLayout>();
        layout.top = 900, layout.bottom = 200, layout.sideMargin = 40;
        layout.alignTop = alignTop;
        layout.Fit();
        const std::string where = std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height)) +
                                  (alignTop ? ", aligned to the top" : "");

        const float fewest = layout.tileSize + 2 * 0.05f;
        EXPECT_GE(p.manager->xSpacing, fewest - 1e-5f) << where;
        EXPECT_GE(p.manager->ySpacing, fewest - 1e-5f) << where;
        EXPECT_LE(p.manager->xSpacing, layout.maxColumnSpacing + 1e-5f) << where;
        EXPECT_LE(p.manager->ySpacing, layout.maxRowSpacing + 1e-5f) << where;

        // The grid's middle is the band's middle (across it only, with alignTop).
        const Vec3 corner = p.manager->Object().Position();
        const Vec3 middle{corner.x + 1.5f * p.manager->xSpacing, corner.y - 1.5f * p.manager->ySpacing, corner.z};
        const float scale = p.world.Service<UiService>().LayoutScale();
        const Vec3 m = OnScreen(p, middle);
        EXPECT_NEAR(m.x, s.width / 2.0f, 0.5f) << where;
        const float bandTop = s.height - layout.top * scale, bandBottom = layout.bottom * scale;
        const float reach = layout.tileSize / 2 + 0.05f;  // a tile's half and its jitter
        if (alignTop) EXPECT_NEAR(OnScreen(p, {0, corner.y + reach, corner.z}).y, bandTop, 0.5f) << where;
        else EXPECT_NEAR(m.y, (bandTop + bandBottom) / 2, 0.5f) << where;

        // Where the band has room for the tiles, the outermost tile and its jitter stay inside it.
        const bool roomy = p.manager->xSpacing > fewest + 1e-4f && p.manager->ySpacing > fewest + 1e-4f;
        if (roomy) {
            const float right = corner.x + 3 * p.manager->xSpacing + reach, low = corner.y - 3 * p.manager->ySpacing - reach;
            EXPECT_LE(OnScreen(p, {0, corner.y + reach, corner.z}).y, bandTop + 0.5f) << where;
            EXPECT_GE(OnScreen(p, {0, low, corner.z}).y, bandBottom - 0.5f) << where;
            EXPECT_GE(OnScreen(p, {corner.x - reach, 0, corner.z}).x, 40 * scale - 0.5f) << where;
            EXPECT_LE(OnScreen(p, {right, 0, corner.z}).x, s.width - 40 * scale + 0.5f) << where;
        }
    }
}

TEST(ScreenRowAnchor, ShowsItsObjectAtItsRowAndKeepsItsSizeAgainstTheInterface) {
    for (const ScreenCase& s : kScreens) {
        PuzzleTestWorld p;
        p.world.Service<Screen>().SetSize(static_cast<int>(s.width), static_cast<int>(s.height));
        SceneObject& o = p.world.CreateObject("Character");
        o.SetPosition({0.5f, 7, 12});
        o.SetLocalScale({2, 2, 2});
        ScreenRowAnchor& anchor = o.AddComponent<ScreenRowAnchor>();
        anchor.anchorY = 1;
        anchor.offsetY = -500;
        anchor.keepLayoutSize = true;
        p.world.Step(0.01f);
        const std::string where = std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));

        const float scale = p.world.Service<UiService>().LayoutScale();
        EXPECT_NEAR(OnScreen(p, o.Position()).y, s.height - 500 * scale, 0.5f) << where;
        EXPECT_FLOAT_EQ(o.Position().x, 0.5f) << where;
        EXPECT_FLOAT_EQ(o.Position().z, 12) << where;
        // As tall in layout pixels as on the 1080 x 1920 layout, whatever the screen's shape.
        const float pixels = OnScreen(p, o.Position() + Vec3{0, o.LocalScale().y / 2, 0}).y -
                             OnScreen(p, o.Position() - Vec3{0, o.LocalScale().y / 2, 0}).y;
        const float reference = 2 * 1920 / (2 * 12 * std::tan(30 * 3.14159265f / 180));  // 2 units at depth 12
        EXPECT_NEAR(pixels / scale, reference, 0.5f) << where;
    }
}

}  // namespace
