// A renderer that redraws only what changed into a framebuffer that keeps its pixels paints, frame after
// frame, exactly the pixels of one that draws every frame whole: through moves, colours, shapes appearing
// and vanishing, outlines, letters, text, fills, see-through shapes, particles, a changed draw order, a
// camera move, a resize, the debug view. And it redraws only part of the frame when a small thing
// changes, nothing when nothing does, the whole frame when told the framebuffer lost its pixels.
// A renderer that skips unchanged frames, drawing into a buffer that starts each frame cleared (as a
// browser's canvas) and is shown only when drawn, shows the same: each change drawn whole, nothing
// drawn when nothing changed.
#include <functional>
#include <optional>

#include "platform/debug/DebugDraw.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/visual/ParticleEffect.h"
#include "KeptRenderersFixture.h"

namespace {

using Kind = FrameDamage::Kind;

class KeptFrame : public KeptRenderersFixture {
protected:
    // The three renderers draw the world at the given size; the kept framebuffer and the shown canvas
    // must hold the whole redraw's pixels to the byte.
    void ExpectSamePixels(int width, int height) {
        world.Service<Screen>().SetSize(width, height);
        const Frame whole = RenderAt(*full, width, height);
        if (!kept || kept->Width() != width || kept->Height() != height) {
            kept.reset();
            kept = std::make_unique<RenderTarget>(width, height);
        }
        const Frame redrawn = RenderInto(*kept, *partial);
        ExpectSame(whole, redrawn.rgba, "the kept framebuffer");

        if (!canvas || canvas->Width() != width || canvas->Height() != height) {
            canvas.reset();
            canvas = std::make_unique<RenderTarget>(width, height);
            screen.clear();
        }
        canvas->Bind();
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        const Frame drawn = RenderInto(*canvas, *skipping);
        if (skipping->LastDamage().kind != Kind::None) screen = drawn.rgba;
        ExpectSame(whole, screen, "the canvas shown");
    }

    void ExpectSame(const Frame& whole, const std::vector<std::uint8_t>& pixels, const char* what) {
        ASSERT_EQ(whole.rgba.size(), pixels.size()) << what;
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(whole.width) +
                                       static_cast<std::size_t>(x)) * 4;
                if (std::equal(whole.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                               whole.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                               pixels.begin() + static_cast<std::ptrdiff_t>(i)))
                    continue;
                if (differing++ == 0) {
                    firstX = x;
                    firstY = whole.height - 1 - y;
                }
            }
        EXPECT_EQ(differing, 0) << what << ": first at (" << firstX << ", " << firstY << ") from the lower left";
    }

    Frame RenderAt(Renderer& renderer, int width, int height) {
        RenderTarget target(width, height);
        return RenderInto(target, renderer);
    }

    Frame RenderInto(const RenderTarget& target, Renderer& renderer) {
        EXPECT_TRUE(target.IsComplete()) << target.Problem();
        target.Bind();
        renderer.Render(world, target.Width(), target.Height());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return {target.Width(), target.Height(), target.ReadPixels()};
    }

    void SetDebugView(bool on) {
        for (Renderer* renderer : {full.get(), partial.get(), skipping.get()}) renderer->SetDebugView(on);
    }

    std::unique_ptr<RenderTarget> kept;    // the partial renderer's framebuffer, kept between frames
    std::unique_ptr<RenderTarget> canvas;  // the skipping renderer's, cleared before each frame
    std::vector<std::uint8_t> screen;      // what the canvas shows: its last drawn frame
};

TEST_F(KeptFrame, ASequenceOfChangesPaintsWhatAWholeRedrawPaints) {
    MeshRenderer& box = AddShape(MeshShape::Box, {-0.6f, 1, 8}, {0.9f, 0.3f, 0.2f, 1});
    box.OwnMaterial()->SetFloat("_OutlineWidth", 12);
    MeshRenderer* ball = &AddShape(MeshShape::Sphere, {0.7f, -1, 7}, {0.2f, 0.8f, 0.3f, 1}, {0.8f, 0.8f, 0.8f});
    MeshRenderer& tile = AddShape(MeshShape::RoundedBox, {0, -2.2f, 9}, {0.95f, 0.9f, 0.8f, 1});
    tile.OwnMaterial()->SetGlyph(U'W');
    MeshRenderer& glass = AddShape(MeshShape::Quad, {0.2f, 0.2f, 6}, {0.3f, 0.5f, 1, 0.5f});
    MeshRenderer& glassBehind = AddShape(MeshShape::Quad, {0.5f, 0.4f, 7}, {1, 1, 0.2f, 0.6f});

    SceneObject& titleObject = world.CreateObject("Title");
    titleObject.AddComponent<UiRect>().PlaceAt({0.5f, 0.85f}, {800, 160});
    auto& title = titleObject.AddComponent<Label>();
    title.SetText("WORD");
    title.SetFontSize(100);
    title.SetColor({1, 1, 1, 1});
    title.SetAlignment(TextAlignment::MiddleCenter);
    SceneObject& barObject = world.CreateObject("Bar");
    barObject.AddComponent<UiRect>().PlaceAt({0.5f, 0.1f}, {600, 60});
    auto& bar = barObject.AddComponent<Image>();
    bar.SetColor({0.9f, 0.7f, 0.1f, 1});

    SceneObject* extra = nullptr;
    SceneObject* puff = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        Kind redraw;
        int width = kWidth, height = kHeight;
        // What the renderer that skips unchanged frames does, where it is not `redraw` with a part
        // drawn whole: it records nothing while the view changes, so the first frame with the view
        // still again is drawn whole.
        std::optional<Kind> skippingRedraw = std::nullopt;
    };
    const Step steps[] = {
        {"the first frame", [] {}, Kind::Full},
        {"nothing changed", [] {}, Kind::None, kWidth, kHeight, Kind::Full},
        {"nothing changed again", [] {}, Kind::None},
        {"a box moves", [&] { box.Object().SetLocalPosition({-0.45f, 1.1f, 8}); }, Kind::Partial},
        {"a ball changes colour", [&] { ball->OwnMaterial()->SetColor({0.2f, 0.3f, 0.9f, 1}); }, Kind::Partial},
        {"a shape appears", [&] { extra = &AddShape(MeshShape::Capsule, {-0.8f, -1, 7}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f}).Object(); },
         Kind::Partial},
        {"the box's outline grows", [&] { box.OwnMaterial()->SetFloat("_OutlineWidth", 24); }, Kind::Partial},
        {"a tile's letter changes", [&] { tile.OwnMaterial()->SetGlyph(U'R'); }, Kind::Partial},
        {"the shape vanishes", [&] { world.Destroy(*extra); }, Kind::Partial},
        {"a see-through card moves behind another", [&] { glassBehind.Object().SetLocalPosition({0.3f, 0.3f, 6.5f}); },
         Kind::Partial},
        {"the card comes in front of it", [&] { glassBehind.Object().SetLocalPosition({0.3f, 0.3f, 5.5f}); }, Kind::Partial},
        {"a label's text changes", [&] { title.SetText("RUN"); }, Kind::Partial},
        {"an image's fill shrinks", [&] { bar.SetFillAmount(0.4f); }, Kind::Partial},
        {"a ball is made again, last in drawing order",
         [&] {
             const Rgba color = ball->CurrentMaterial().Color();
             world.Destroy(ball->Object());
             ball = &AddShape(MeshShape::Sphere, {0.7f, -1, 7}, color, {0.8f, 0.8f, 0.8f});
         },
         Kind::Partial},
        {"particles burst among the see-through cards",
         [&] {
             puff = &world.CreateObject("Puff");
             puff->SetLocalPosition({0.3f, 0.3f, 6});
             auto& effect = puff->AddComponent<ParticleEffect>();
             effect.lifetime = 3;
             effect.speed = 0.3f;
             effect.color = {1, 0.5f, 0.5f, 0.8f};
         },
         Kind::Partial},
        {"the particles fly on", [] {}, Kind::Partial},
        {"the particles go", [&] { world.Destroy(*puff); }, Kind::Partial},
        {"a card covering the screen moves",
         [&] { glass.Object().SetLocalScale({20, 20, 1}); }, Kind::Full},
        {"it moves back", [&] { glass.Object().SetLocalScale({1, 1, 1}); }, Kind::Full},
        {"a shape reaches behind the camera", [&] { ball->Object().SetLocalPosition({0, 0, 0.2f}); }, Kind::Full},
        {"the camera moves", [&] { camera->Object().SetLocalPosition({0.1f, 0, 0}); }, Kind::Full},
        {"the background changes", [&] { camera->backgroundColor = {0.3f, 0.1f, 0.1f, 1}; }, Kind::Full},
        {"the target is resized", [] {}, Kind::Full, 200, 360},
        {"a box moves at the new size", [&] { box.Object().SetLocalPosition({-0.5f, 1, 8}); }, Kind::Partial, 200, 360},
        {"back to the first size", [] {}, Kind::Full},
        {"the debug view shows a line",
         [&] {
             SetDebugView(true);
             world.Service<DebugDraw>().Line({-3, 0, 5}, {3, 0, 5}, {1, 0, 1, 1}, 0.1f);
         },
         Kind::Full},
        {"the debug view is left", [&] { SetDebugView(false); }, Kind::Full},
        {"nothing changed after it", [] {}, Kind::None, kWidth, kHeight, Kind::Full},
        {"a box moves", [&] { box.Object().SetLocalPosition({-0.4f, 1, 8}); }, Kind::Partial},
        {"the framebuffer lost its pixels",
         [&] {
             kept->Bind();
             glClearColor(1, 0, 1, 1);
             glClear(GL_COLOR_BUFFER_BIT);
             partial->ForgetFrame();
         },
         Kind::Full, kWidth, kHeight, Kind::None},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        world.Step(0.05f);
        ExpectSamePixels(step.width, step.height);
        EXPECT_EQ(partial->LastDamage().kind, step.redraw);
        EXPECT_EQ(skipping->LastDamage().kind, step.skippingRedraw.value_or(step.redraw == Kind::Partial ? Kind::Full : step.redraw));
        EXPECT_EQ(full->LastDamage().kind, Kind::Full) << "a renderer that does not keep its frame draws it whole";
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
