// The interface as pixels: labels put their text inside their rectangles, an outline rims the glyphs as
// wide as set (and no wider than the font's distance field holds), later items cover earlier ones,
// images cover the share their fill gives from its origin, pictures come from the atlas, and a picture
// that cannot be found draws the plain colour with one warning per name.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>


#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"
#include "render/PngWriter.h"
#include "RenderFixture.h"
#include "support/ScratchFolder.h"

namespace {

using InterfacePixels = RenderFixture;

int NonBackground(const Frame& frame, PixelRect r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            n += Near(frame.At(x, y), RenderFixture::kBackground, 0.05f) ? 0 : 1;
    return n;
}

// A folder with a 4 x 1 atlas: "red" and "blue" one pixel each, then "redThenClear", a red pixel beside a
// clear one; removed with the object.
struct TinyAtlas {
    ScratchFolder folder{"render-atlas"};
    std::filesystem::path dir = folder.Path();
    TinyAtlas() {
        std::string error;
        EXPECT_TRUE(WritePng(dir / "atlas.png", 4, 1, {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 0, 0}, error)) << error;
        std::ofstream(dir / "atlas.json")
            << R"({"cell": 1, "width": 4, "height": 1,
                "pictures": {"red": [0, 0, 1, 1], "blue": [1, 0, 1, 1], "redThenClear": [2, 0, 2, 1]}})";
    }
    RendererSettings Settings() const {
        RendererSettings s = DefaultRendererSettings();
        s.pictureAtlas = dir / "atlas.png";
        s.pictureIndex = dir / "atlas.json";
        return s;
    }
};

TEST_F(InterfacePixels, ALabelsTextFallsInsideItsRectangleAndNowhereElse) {
    SceneObject& o = world.CreateObject("Title");
    o.AddComponent<UiRect>().PlaceAt({0.5f, 0.75f}, {800, 200});
    auto& label = o.AddComponent<Label>();
    label.SetText("WORD RUN");
    label.SetFontSize(120);
    label.SetColor({1, 1, 1, 1});
    label.SetAlignment(TextAlignment::MiddleCenter);
    world.Step(0.02f);
    auto renderer = MakeRenderer();
    const Frame frame = Render(*renderer);

    const PixelRect rect = label.ScreenRect();
    EXPECT_GT(NonBackground(frame, rect), 300) << "text inside the label's rectangle";
    EXPECT_EQ(NonBackground(frame, {0, 0, kWidth, rect.y - 2}), 0) << "nothing below it";
    EXPECT_EQ(NonBackground(frame, {0, rect.y + rect.height + 2, kWidth, kHeight - rect.y - rect.height - 2}), 0)
        << "nothing above it";
}

// Screen pixels of a region with how far each lies from the nearest pixel of ink in a frame of red text
// alone: a pixel at least half covered (brute force over a small region).
struct InkDistances {
    PixelRect region;
    std::vector<float> distance;  // row by row from the region's lower left

    InkDistances(const Frame& plain, PixelRect r) : region(r) {
        std::vector<Vec2> inked;
        const float halfCovered = (RenderFixture::kBackground.r + 1) / 2;
        ForEach([&](int x, int y) {
            if (plain.At(x, y).r > halfCovered) inked.push_back({static_cast<float>(x), static_cast<float>(y)});
        });
        ForEach([&](int x, int y) {
            float nearest = std::numeric_limits<float>::max();
            for (Vec2 p : inked) nearest = std::min(nearest, std::hypot(p.x - static_cast<float>(x), p.y - static_cast<float>(y)));
            distance.push_back(nearest);
        });
    }
    template <class F>
    void ForEach(F&& f) const {
        for (int y = static_cast<int>(region.y); y < static_cast<int>(region.y + region.height); ++y)
            for (int x = static_cast<int>(region.x); x < static_cast<int>(region.x + region.width); ++x) f(x, y);
    }
    // Pixels whose distance lies in [from, to) and that `test` refuses, as "(x, y)" for a failure message.
    template <class Test>
    std::string Refused(float from, float to, Test&& test) const {
        std::string refused;
        std::size_t i = 0;
        int count = 0;
        ForEach([&](int x, int y) {
            const float d = distance[i++];
            if (d >= from && d < to && !test(x, y) && ++count <= 5)
                refused += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        });
        return count == 0 ? std::string() : std::to_string(count) + " pixels, such as" + refused;
    }
};

TEST_F(InterfacePixels, AnOutlineRimsTheGlyphsAsWideAsSetAndNoneWithoutIt) {
    constexpr Rgba kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};
    SceneObject& o = world.CreateObject("Hint");
    o.AddComponent<UiRect>().PlaceAt({0.5f, 0.5f}, {600, 400});
    auto& label = o.AddComponent<Label>();
    label.SetText("H");
    label.SetFontSize(240);  // 60 screen pixels on this quarter-size screen
    label.SetColor(kRed);
    label.SetAlignment(TextAlignment::MiddleCenter);
    auto renderer = MakeRenderer();
    auto draw = [&](float width, Rgba color) {
        label.SetOutlineWidth(width);
        label.SetOutlineColor(color);
        world.Step(0.02f);
        return Render(*renderer);
    };
    const Frame plain = draw(0, kWhite);
    for (const auto& [width, color] : {std::pair{0.0f, kWhite}, std::pair{20.0f, Rgba::Clear()}}) {
        SCOPED_TRACE("width " + std::to_string(width) + ", alpha " + std::to_string(color.a));
        EXPECT_EQ(draw(width, color).rgba, plain.rgba) << "without a width and a visible colour there is no rim";
    }

    const InkDistances ink(plain, label.ScreenRect());
    const auto is = [](const Frame& f, Rgba c) { return [&f, c](int x, int y) { return Near(f.At(x, y), c, 0.05f); }; };
    EXPECT_EQ(ink.Refused(1e9f, 2e9f, is(plain, kBackground)), "") << "the label's rectangle holds all the ink";

    const Frame rimmed = draw(20, kWhite);  // 5 screen pixels
    std::string notRed;
    ink.ForEach([&](int x, int y) {
        if (Near(plain.At(x, y), kRed, 0.05f) && !Near(rimmed.At(x, y), kRed, 0.05f)) notRed += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    });
    EXPECT_EQ(notRed, "") << "the glyphs keep their colour over the rim";
    EXPECT_EQ(ink.Refused(1.5f, 4, is(rimmed, kWhite)), "") << "the rim round the glyphs";
    EXPECT_EQ(ink.Refused(6.5f, 1e9f, is(rimmed, kBackground)), "") << "nothing beyond the rim";
    EXPECT_TRUE(world.Log().Lines().empty());

    // The field reaches 6 atlas pixels (of 48 to the em) out from the ink: 7.5 screen pixels here, of
    // which the rim may take 6.25. A wider rim is drawn at that, with one warning.
    for (int i = 0; i < 2; ++i) {
        const Frame wide = draw(100, kWhite);
        EXPECT_EQ(ink.Refused(4, 5, is(wide, kWhite)), "") << "as wide as the field holds";
        EXPECT_EQ(ink.Refused(8, 1e9f, is(wide, kBackground)), "") << "and no wider: no box round the glyph";
    }
    ASSERT_EQ(world.Log().Lines().size(), 1u) << "one warning however many frames";
    EXPECT_NE(world.Log().Lines()[0].find("outline of 25.0 px is wider"), std::string::npos) << world.Log().Lines()[0];
}

TEST_F(InterfacePixels, LaterItemsCoverEarlierOnesWhereverTheyOverlap) {
    // A red screen, white text on it, then a green square on a pixel of the text and a blue one apart
    // from everything: the green hides the text, which hides the red.
    auto add = [&](const char* name, Vec2 at, Vec2 size) -> SceneObject& {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<UiRect>().PlaceAt(at, size);
        return o;
    };
    add("Back", {0.5f, 0.5f}, {1080, 1920}).AddComponent<Image>().SetColor({1, 0, 0, 1});
    auto& text = add("Text", {0.5f, 0.5f}, {1000, 400}).AddComponent<Label>();
    text.SetText("HH");
    text.SetFontSize(240);
    text.SetColor({1, 1, 1, 1});
    text.SetAlignment(TextAlignment::MiddleCenter);
    world.Step(0.02f);
    auto renderer = MakeRenderer();
    const Frame before = Render(*renderer);
    std::vector<Vec2> ink;  // screen pixels of the text, deep inside its strokes
    for (int y = 2; y < kHeight - 2; ++y)
        for (int x = 2; x < kWidth - 2; ++x)
            if (Near(before.At(x, y), {1, 1, 1, 1}) && Near(before.At(x - 2, y), {1, 1, 1, 1}) &&
                Near(before.At(x + 2, y), {1, 1, 1, 1}))
                ink.push_back({static_cast<float>(x), static_cast<float>(y)});
    ASSERT_GT(ink.size(), 20u);
    const Vec2 covered = ink.front(), uncovered = ink.back();
    const float scale = world.Service<UiService>().LayoutScale();
    add("Over", {(covered.x + 0.5f) / kWidth, (covered.y + 0.5f) / kHeight}, {12 / scale, 12 / scale})
        .AddComponent<Image>()
        .SetColor({0, 1, 0, 1});
    add("Apart", {0.5f, 0.1f}, {80, 80}).AddComponent<Image>().SetColor({0, 0, 1, 1});
    world.Step(0.02f);
    const Frame after = Render(*renderer);
    const auto at = [&](Vec2 p) { return after.At(static_cast<int>(p.x), static_cast<int>(p.y)); };
    EXPECT_TRUE(Near(at(covered), {0, 1, 0, 1})) << "the square over the text: " << Describe(at(covered));
    EXPECT_TRUE(Near(at(uncovered), {1, 1, 1, 1})) << "the text over the red: " << Describe(at(uncovered));
    const Rgba apart = after.At(kWidth / 2, kHeight / 10);
    EXPECT_TRUE(Near(apart, {0, 0, 1, 1})) << "the square apart: " << Describe(apart);
}

TEST_F(InterfacePixels, AnImageCoversTheShareItsFillGivesFromItsOrigin) {
    struct Case {
        FillOrigin origin;
        Vec2 covered, uncovered;  // fractions of the screen
    };
    const Case cases[] = {{FillOrigin::Left, {0.2f, 0.5f}, {0.8f, 0.5f}},
                          {FillOrigin::Right, {0.8f, 0.5f}, {0.2f, 0.5f}},
                          {FillOrigin::Bottom, {0.5f, 0.2f}, {0.5f, 0.8f}},
                          {FillOrigin::Top, {0.5f, 0.8f}, {0.5f, 0.2f}}};
    auto renderer = MakeRenderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames(c.origin)[static_cast<std::size_t>(c.origin)]);
        SceneObject& o = world.CreateObject("Bar");
        auto& image = o.AddComponent<Image>();  // no UiRect: the whole screen
        image.SetColor({0, 1, 0, 1});
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(0.5f);
        world.Step(0.02f);
        const Frame frame = Render(*renderer);
        const auto at = [&](Vec2 f) { return frame.At(static_cast<int>(f.x * kWidth), static_cast<int>(f.y * kHeight)); };
        EXPECT_TRUE(Near(at(c.covered), {0, 1, 0, 1})) << Describe(at(c.covered));
        EXPECT_TRUE(Near(at(c.uncovered), kBackground)) << Describe(at(c.uncovered));
        world.Destroy(o);
        world.Step(0.02f);
    }
}

TEST_F(InterfacePixels, PicturesComeFromTheAtlasOnImagesAndOnQuads) {
    TinyAtlas atlas;
    SceneObject& o = world.CreateObject("Icon");
    o.AddComponent<UiRect>().PlaceAt({0.25f, 0.5f}, {400, 400});
    o.AddComponent<Image>().SetPicture("blue");
    MeshRenderer& card = AddShape(MeshShape::Quad, {1, 0, 4}, {1, 1, 1, 1});
    card.OwnMaterial()->SetPicture("red");
    world.Step(0.02f);
    auto renderer = MakeRenderer(atlas.Settings());
    const Frame frame = Render(*renderer);

    EXPECT_TRUE(Near(frame.At(kWidth / 4, kHeight / 2), {0, 0, 1, 1})) << Describe(frame.At(kWidth / 4, kHeight / 2));
    const Rgba onCard = frame.At(camera->WorldToScreenPoint({1, 0, 4}));
    EXPECT_TRUE(Near(onCard, {1, 0, 0, 1})) << "shown in its own colours, unlit: " << Describe(onCard);
    EXPECT_TRUE(world.Log().Lines().empty());
}

TEST_F(InterfacePixels, APictureOnAQuadLiesOverTheMaterialColourAndAClearOneShowsWhatIsBehind) {
    // A picture card without its square: where the picture is clear, a clear material lets the
    // background through, an opaque one shows as the card.
    TinyAtlas atlas;
    auto renderer = MakeRenderer(atlas.Settings());
    struct Case {
        const char* what;
        Rgba material, besideThePicture;
    };
    const Case cases[] = {{"white card", {1, 1, 1, 1}, {1, 1, 1, 1}},
                          {"clear card", {1, 1, 1, 0}, kBackground},
                          {"half-clear card", {1, 1, 1, 0.5f}, {0.55f, 0.6f, 0.65f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer& card = AddShape(MeshShape::Quad, {0, 0, 4}, c.material, {2, 2, 1});
        card.OwnMaterial()->SetPicture("redThenClear");
        world.Step(0.02f);
        const Frame frame = Render(*renderer);
        const Rgba left = frame.At(camera->WorldToScreenPoint({-0.5f, 0, 4}));
        const Rgba right = frame.At(camera->WorldToScreenPoint({0.5f, 0, 4}));
        // Which half holds the red pixel depends on the side the quad shows; the other is clear.
        const bool redLeft = Near(left, {1, 0, 0, 1});
        const Rgba red = redLeft ? left : right, clear = redLeft ? right : left;
        EXPECT_TRUE(Near(red, {1, 0, 0, 1})) << Describe(red);
        EXPECT_TRUE(Near(clear, c.besideThePicture, 0.02f)) << Describe(clear);
        world.Destroy(card.Object());
        world.Step(0.02f);
    }
    EXPECT_TRUE(world.Log().Lines().empty());
}

TEST_F(InterfacePixels, AMissingPictureDrawsThePlainColourAndWarnsOncePerName) {
    TinyAtlas atlas;
    for (const char* name : {"ghost", "ghost", "phantom"}) {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<UiRect>().PlaceAt({0.5f, 0.5f}, {200, 200});
        auto& image = o.AddComponent<Image>();
        image.SetPicture(name);
        image.SetColor({1, 1, 0, 1});
    }
    world.Step(0.02f);
    auto renderer = MakeRenderer(atlas.Settings());
    Frame frame;
    for (int i = 0; i < 3; ++i) frame = Render(*renderer);

    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), {1, 1, 0, 1})) << Describe(frame.At(kWidth / 2, kHeight / 2));
    ASSERT_EQ(world.Log().Lines().size(), 2u) << "one line per missing name, however many frames";
    EXPECT_NE(world.Log().Lines()[0].find("RENDER: picture \"ghost\""), std::string::npos) << world.Log().Lines()[0];
    EXPECT_NE(world.Log().Lines()[1].find("\"phantom\""), std::string::npos) << world.Log().Lines()[1];
}

// The index is read at start-up, the pixels when a picture is first drawn: either failing leaves the
// renderer running, pictures in their plain colour, and the warning naming the file.
TEST_F(InterfacePixels, WithoutAnAtlasPicturesDrawTheirColourAndTheWarningSaysWhy) {
    TinyAtlas atlas;
    std::ofstream(atlas.dir / "broken.png") << "not a png";
    struct Case {
        const char* what;
        std::filesystem::path png, index;
    };
    const Case cases[] = {{"missing.json", atlas.dir / "atlas.png", atlas.dir / "missing.json"},
                          {"broken.png", atlas.dir / "broken.png", atlas.dir / "atlas.json"}};
    MeshRenderer& card = AddShape(MeshShape::Quad, {0, 0, 4}, {0, 1, 0, 1});
    card.OwnMaterial()->SetPicture("red");
    world.Step(0.02f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Log().Clear();
        RendererSettings settings = atlas.Settings();
        settings.pictureAtlas = c.png;
        settings.pictureIndex = c.index;
        auto renderer = MakeRenderer(settings);
        const Frame frame = Render(*renderer);

        const Rgba onCard = frame.At(kWidth / 2, kHeight / 2);
        EXPECT_GT(onCard.g, 0.5f) << Describe(onCard);
        EXPECT_LT(onCard.r, 0.2f) << "not the picture's red: " << Describe(onCard);
        ASSERT_EQ(world.Log().Lines().size(), 1u);
        EXPECT_NE(world.Log().Lines()[0].find(c.what), std::string::npos) << world.Log().Lines()[0];
    }
}

}  // namespace
