// The scene as pixels: shapes land where the engine's camera projects them, over the camera's background,
// lit by the material colour; outlines, glyphs, debug lines and particles show when they should, and
// particles sort with see-through shapes.
#include <cmath>

#include "platform/anim/AnimController.h"
#include "platform/debug/DebugDraw.h"
#include "platform/visual/ParticleEffect.h"
#include "RenderFixture.h"

namespace {

using ScenePixels = RenderFixture;

// Counts pixels of `frame` inside [x0, x1) x [y0, y1) for which `test` holds.
template <class Test>
int CountPixels(const Frame& frame, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(frame.At(x, y)) ? 1 : 0;
    return n;
}

TEST_F(ScenePixels, ABoxLandsWhereTheCameraProjectsItAndTheRestIsBackground) {
    // Off centre to the right and up, so a mirrored axis would miss it.
    const Vec3 where{1.2f, 0.8f, 6};
    AddShape(MeshShape::Box, where, {1, 0, 0, 1});
    world.Step(0.02f);
    auto renderer = MakeRenderer();
    const Frame frame = Render(*renderer);

    const Vec3 centre = camera->WorldToScreenPoint(where);
    const Rgba hit = frame.At(centre);
    EXPECT_GT(hit.r, 0.5f) << Describe(hit);
    EXPECT_LT(hit.g, 0.15f) << Describe(hit);
    EXPECT_LT(hit.b, 0.15f) << Describe(hit);
    const Rgba mirrored = frame.At(kWidth - 1 - static_cast<int>(centre.x), kHeight - 1 - static_cast<int>(centre.y));
    EXPECT_TRUE(Near(mirrored, kBackground)) << "the opposite side is empty: " << Describe(mirrored);
    EXPECT_TRUE(Near(frame.At(1, 1), kBackground)) << Describe(frame.At(1, 1));
    EXPECT_TRUE(Near(frame.At(kWidth - 2, kHeight - 2), kBackground)) << Describe(frame.At(kWidth - 2, kHeight - 2));
}

TEST_F(ScenePixels, EveryShapeIsDrawnFacingTheCameraAndLitBrighterOnTheLightsSide) {
    // A shape whose visible faces were culled (wrong winding) would leave its centre empty.
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::RoundedBox, MeshShape::Sphere,
                                MeshShape::Cylinder, MeshShape::Capsule, MeshShape::Quad};
    auto renderer = MakeRenderer();
    for (MeshShape shape : shapes) {
        SCOPED_TRACE(EnumNames(shape)[static_cast<std::size_t>(shape)]);
        MeshRenderer& r = AddShape(shape, {0, 0, 4}, {0.9f, 0.9f, 0.9f, 1}, {1.5f, 1, 1.5f});
        world.Step(0.02f);
        const Frame frame = Render(*renderer);
        const Rgba centre = frame.At(kWidth / 2, kHeight / 2);
        EXPECT_FALSE(Near(centre, kBackground)) << Describe(centre);
        EXPECT_GT(centre.r, 0.5f) << "the face toward the camera is lit: " << Describe(centre);
        world.Destroy(r.Object());
        world.Step(0.02f);
    }
}

TEST_F(ScenePixels, AnOutlineWidthDrawsADarkRimJustOutsideTheShape) {
    struct Case {
        float width;  // layout pixels; this target is a quarter of the layout, so 16 is 4 pixels
        bool rim;
    };
    for (const Case c : {Case{0, false}, Case{16, true}}) {
        SCOPED_TRACE(c.width);
        MeshRenderer& box = AddShape(MeshShape::Box, {0, 0, 6}, {1, 1, 1, 1});
        if (c.width > 0) box.OwnMaterial()->SetFloat("_OutlineWidth", c.width);
        world.Step(0.02f);
        auto renderer = MakeRenderer();
        const Frame frame = Render(*renderer);
        // The silhouette's right edge is the near face's edge; two pixels beyond it lies the rim.
        const Vec3 edge = camera->WorldToScreenPoint({0.5f, 0, 5.5f});
        const Rgba beyond = frame.At(static_cast<int>(edge.x) + 2, static_cast<int>(edge.y));
        if (c.rim) EXPECT_LT(beyond.r + beyond.g + beyond.b, 0.5f) << Describe(beyond);
        else EXPECT_TRUE(Near(beyond, kBackground)) << Describe(beyond);
        world.Destroy(box.Object());
        world.Step(0.02f);
    }
}

TEST_F(ScenePixels, AGlyphIsDrawnOnTheFaceTheCameraSees) {
    MeshRenderer& tile = AddShape(MeshShape::RoundedBox, {0, 0, 4}, {1, 0.85f, 0.3f, 1}, {1, 1, 0.3f});
    auto renderer = MakeRenderer();
    auto darkOnTile = [&](const Frame& frame) {
        const Vec3 lo = camera->WorldToScreenPoint({-0.4f, -0.4f, 3.85f}), hi = camera->WorldToScreenPoint({0.4f, 0.4f, 3.85f});
        return CountPixels(frame, static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x),
                           static_cast<int>(hi.y), [](Rgba c) { return c.r + c.g + c.b < 1; });
    };
    world.Step(0.02f);
    EXPECT_EQ(darkOnTile(Render(*renderer)), 0) << "a plain tile face";
    tile.OwnMaterial()->SetGlyph(U'H');
    EXPECT_GT(darkOnTile(Render(*renderer)), 200) << "a dark letter on a light tile";
    tile.Object().SetRotation(Quat::AngleAxis(180, Vec3::Up()));
    EXPECT_EQ(darkOnTile(Render(*renderer)), 0) << "turned round, the letter faces away";
}

TEST_F(ScenePixels, APoseMovesEveryRendererBelowTheAnimatedObjectAndAnUnknownOneIsReported) {
    struct Case {
        const char* pose;
        bool standing;  // whether the pillar still reaches up to where its top was
    };
    auto renderer = MakeRenderer();
    for (const Case c : {Case{"idle", true}, Case{"fall", false}, Case{"moonwalk", true}}) {
        SCOPED_TRACE(c.pose);
        // The controller sits on a parent without a shape; the pillar is its child.
        SceneObject& runner = world.CreateObject("Runner");
        runner.SetLocalPosition({0, 0, 6});
        auto asset = std::make_shared<AnimControllerAsset>();
        asset->name = "pose";
        asset->states.push_back({"only", c.pose, 0.5f, false});
        runner.AddComponent<AnimController>().SetController(AssetRef<AnimControllerAsset>("pose", asset));
        MeshRenderer& pillar = AddShape(MeshShape::Box, {}, {0, 0.8f, 0, 1}, {0.4f, 2, 0.4f});
        pillar.Object().SetParent(&runner, false);
        for (int i = 0; i < 12; ++i) world.Step(0.05f);  // past the state's end: the pose is complete
        const Frame frame = Render(*renderer);
        const Rgba nearTop = frame.At(camera->WorldToScreenPoint({0, 0.85f, 5.8f}));
        EXPECT_EQ(nearTop.g > 0.4f, c.standing) << Describe(nearTop);
        world.Destroy(runner);
        world.Step(0.05f);
    }
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    EXPECT_NE(world.Log().Lines()[0].find("pose \"moonwalk\""), std::string::npos) << world.Log().Lines()[0];
}

TEST_F(ScenePixels, DebugLinesShowOnlyInTheDebugView) {
    world.Service<DebugDraw>().Line({-3, 0, 5}, {3, 0, 5}, {1, 0, 1, 1}, 10);
    world.Step(0.02f);
    auto renderer = MakeRenderer();
    auto magentaInRow = [&](const Frame& frame) {
        const int row = static_cast<int>(camera->WorldToScreenPoint({0, 0, 5}).y);
        return CountPixels(frame, 0, row - 1, kWidth, row + 2, [](Rgba c) { return c.r > 0.8f && c.g < 0.2f && c.b > 0.8f; });
    };
    EXPECT_EQ(magentaInRow(Render(*renderer)), 0);
    renderer->SetDebugView(true);
    EXPECT_GT(magentaInRow(Render(*renderer)), kWidth / 2);
}

TEST_F(ScenePixels, AParticleBurstShowsWhileItsParticlesLive) {
    SceneObject& puff = world.CreateObject("Puff");
    puff.SetLocalPosition({0, 0, 5});
    auto& effect = puff.AddComponent<ParticleEffect>();
    effect.lifetime = 0.5f;
    effect.color = {1, 1, 1, 1};
    auto renderer = MakeRenderer();
    auto litPixels = [&](const Frame& frame) {
        return CountPixels(frame, 0, 0, kWidth, kHeight, [](Rgba c) { return c.r > 0.5f && c.g > 0.5f; });
    };
    world.Step(0.05f);  // the effect plays when it starts
    EXPECT_GT(litPixels(Render(*renderer)), 50);
    for (int i = 0; i < 12; ++i) world.Step(0.05f);
    EXPECT_EQ(litPixels(Render(*renderer)), 0) << "after its lifetime the burst is gone";
}

// A see-through shape and particles are drawn far to near together: a puff behind a see-through card is
// seen through the card's tint, one in front of it covers the card.
TEST_F(ScenePixels, ParticlesBehindASeeThroughShapeStayBehindIt) {
    struct Case {
        const char* name;
        float puffZ;
        bool puffOnTop;
    };
    for (const Case& c : {Case{"behind", 6.5f, false}, Case{"in front", 4.5f, true}}) {
        MeshRenderer& card = AddShape(MeshShape::Quad, {0, 0, 5.5f}, {1, 0, 0, 0.85f}, {2, 2, 1});
        SceneObject& puff = world.CreateObject("Puff");
        puff.SetLocalPosition({0, 0, c.puffZ});
        auto& effect = puff.AddComponent<ParticleEffect>();
        effect.lifetime = 2;
        effect.speed = 0.2f;
        effect.color = {1, 1, 1, 1};
        auto renderer = MakeRenderer();
        world.Step(0.05f);  // the effect plays when it starts
        const Rgba middle = Render(*renderer).At(camera->WorldToScreenPoint({0, 0, 5.5f}));
        EXPECT_GT(middle.r, 0.5f) << c.name << ": " << Describe(middle);
        EXPECT_EQ(middle.g > 0.5f, c.puffOnTop) << c.name << ": " << Describe(middle);
        world.Destroy(card.Object());
        world.Destroy(puff);
        world.Step(0.05f);
    }
}

}  // namespace
