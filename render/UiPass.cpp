// UiPass - draw items to quads of the sprite batch, under an orthographic pixel projection.
#include "render/UiPass.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/UiService.h"
#include "render/RenderResources.h"
#include "render/ScreenBounds.h"
#include "render/TextLayout.h"
#include "render/TextOutline.h"

namespace {
// Turns the interface draw list into sprite quads, with quads_ and items_ as the state its steps
// share. Prepare must come first: it rebuilds both lists and stores the screen size that the later
// steps divide by. Record then gives each item a fingerprint and a bound, which let Draw skip
// items outside a clip. Draw hands the remaining quads to the sprite batch in list order, so later
// items cover earlier ones. Laid-out text outlives the frame in laid_.
Mat4 PixelProjection(Vec2 screen) {
    Mat4 m;
    m.At(0, 0) = 2 / screen.x;
    m.At(1, 1) = 2 / screen.y;
    m.At(2, 2) = -1;
    m.At(0, 3) = -1;
    m.At(1, 3) = -1;
    return m;
}

std::string Pixels(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f px", static_cast<double>(value));
    return text;
}
}  // namespace

void UiPass::Prepare(World& world, Vec2 screen, RenderResources& resources) {
    screen_ = screen;
    quads_.clear();
    items_.clear();
    // The new items carry no bounds yet, so Draw ignores its clip until Record has run.
    recorded_ = false;
    const UiService* ui = world.FindService<UiService>();
    if (!ui || screen.x <= 0 || screen.y <= 0) return;
    const std::vector<UiDrawItem>& list = ui->DrawList();
    // Grows before the loop, so no reference from LaidOut is invalidated while labels are added.
    // It never shrinks: a shorter list keeps the later places' layouts.
    if (laid_.size() < list.size()) laid_.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const UiDrawItem& item = list[i];
        // An item that adds no quads still gets an entry, which keeps records one for one with the
        // draw list. If quads_ goes from 10 to 14, first is 10 and count becomes 4.
        items_.push_back({quads_.size(), 0, {}});
        if (item.kind == UiDrawItem::Kind::Image) AddImage(world, item, resources);
        else AddLabel(world, item, i, resources);
        items_.back().count = quads_.size() - items_.back().first;
    }
}

void UiPass::AddImage(World& world, const UiDrawItem& item, RenderResources& resources) {
    const PixelRect filled = FilledPart(item.rect, std::clamp(item.fillAmount, 0.0f, 1.0f), item.fillOrigin);
    if (filled.width <= 0 || filled.height <= 0) return;
    std::optional<AtlasUv> picture;
    if (!item.picture.empty()) picture = resources.FindPicture(world, item.picture);
    if (!picture) {
        quads_.push_back({filled, {}, item.color, SpriteMode::Flat, {}});
        return;
    }
    // The filled part shows the same part of the picture: a fill uncovers it, never squeezes it.
    const PixelRect& whole = item.rect;
    // Edges as fractions of the whole rectangle: x 100 and width 200, filled from 100 to 150, give
    // left 0 and right 0.25.
    const float left = (filled.x - whole.x) / whole.width, right = (filled.x + filled.width - whole.x) / whole.width;
    const float bottom = (filled.y - whole.y) / whole.height, top = (filled.y + filled.height - whole.y) / whole.height;
    const AtlasUv& p = *picture;
    // v0 belongs to the top edge while screen y grows upward, so v runs from v1 at the bottom.
    // With v0 0.2 and v1 0.6, a fill of the lower half gets 0.4 at its top and 0.6 at its bottom.
    const SpriteUv uv{p.u0 + (p.u1 - p.u0) * left, p.v1 + (p.v0 - p.v1) * top, p.u0 + (p.u1 - p.u0) * right,
                      p.v1 + (p.v0 - p.v1) * bottom};
    quads_.push_back({filled, uv, item.color, SpriteMode::Picture, {}});
}

// A label with an outline draws glyph and rim from one distance read per pixel.
void UiPass::AddLabel(World& world, const UiDrawItem& item, std::size_t index, RenderResources& resources) {
    float outlinePixels = 0;
    SpriteOutline outline;
    if (item.outlineWidth > 0 && item.outlineColor.a > 0) {
        const float widest = WidestTextOutline(resources.font, item.fontSize);
        outlinePixels = std::min(item.outlineWidth, widest);
        if (outlinePixels < item.outlineWidth) {
            const std::string sizes = Pixels(item.outlineWidth) + " at " + Pixels(item.fontSize);
            resources.warnings.Write(world, "outline:" + sizes,
                                     "a label's outline of " + Pixels(item.outlineWidth) +
                                         " is wider than the font's distance field holds at " + Pixels(item.fontSize) +
                                         "; drawn " + Pixels(outlinePixels) + " wide");
        }
        outline = {item.outlineColor, TextOutlineEdge(resources.font, item.fontSize, outlinePixels)};
    }
    // Also reached when the atlas has no room for a rim: the outline colour set above is dropped
    // again and the glyphs draw plain.
    if (outlinePixels <= 0) outline = {};
    for (const TextQuad& q : LaidOut(item, index, outlinePixels, resources))
        quads_.push_back({q.rect, {q.u0, q.v0, q.u1, q.v1}, item.color, SpriteMode::Glyph, outline});
}

const std::vector<TextQuad>& UiPass::LaidOut(const UiDrawItem& item, std::size_t index, float outlinePixels,
                                            const RenderResources& resources) {
    LaidText& laid = laid_[index];
    const PixelRect& r = item.rect;
    // Colour is left out because it does not move glyphs, so a label that only changes colour
    // keeps its layout. The outline width compared is the limited one.
    const bool same = laid.laid && laid.text == item.text && laid.rect.x == r.x && laid.rect.y == r.y && laid.rect.width == r.width &&
                      laid.rect.height == r.height && laid.alignment == item.alignment &&
                      laid.fontSize == item.fontSize && laid.outlinePixels == outlinePixels;
    if (!same) {
        laid.laid = true;
        laid.text = item.text;
        laid.rect = r;
        laid.alignment = item.alignment;
        laid.fontSize = item.fontSize;
        laid.outlinePixels = outlinePixels;
        laid.quads = LayoutText(resources.font, item.text, item.rect, item.alignment, item.fontSize, outlinePixels);
    }
    return laid.quads;
}

void UiPass::Record(Vec2 viewport, std::vector<DrawRecord>& records) {
    // Quads are in screen_ pixels but bounds in viewport pixels: a 1000 wide screen in a 500 wide
    // viewport halves every x.
    const Vec2 scale{viewport.x / screen_.x, viewport.y / screen_.y};
    for (Item& item : items_) {
        Fingerprint print;
        PixelBox bound;
        item.record.bounded = true;
        for (std::size_t i = item.first; i < item.first + item.count; ++i) {
            const Quad& q = quads_[i];
            // Covers all that a quad is drawn with, so a change of colour alone also changes the
            // fingerprint.
            print.Add(q.rect).Add(q.uv).Add(q.color).Add(q.mode).Add(q.outline.color).Add(q.outline.edge);
            const std::optional<PixelBox> box =
                RectBounds({q.rect.x * scale.x, q.rect.y * scale.y},
                           {(q.rect.x + q.rect.width) * scale.x, (q.rect.y + q.rect.height) * scale.y});
            // One quad without a box makes the whole item unbounded, and its partial union is
            // discarded below.
            if (!box) item.record.bounded = false;
            else bound = bound.Union(*box);
        }
        item.record.fingerprint = print.Value();
        item.record.bound = item.record.bounded ? bound : PixelBox{};
        records.push_back(item.record);
    }
    recorded_ = true;
}

void UiPass::Draw(RenderResources& resources, const PixelBox* clip) const {
    if (quads_.empty()) return;
    for (const Item& item : items_) {
        if (clip && recorded_ && !Touches(item.record, clip)) continue;
        for (std::size_t i = item.first; i < item.first + item.count; ++i) {
            const Quad& q = quads_[i];
            const Vec3 corners[4] = {{q.rect.x, q.rect.y, 0}, {q.rect.x + q.rect.width, q.rect.y, 0},
                                     {q.rect.x + q.rect.width, q.rect.y + q.rect.height, 0},
                                     {q.rect.x, q.rect.y + q.rect.height, 0}};
            resources.sprites->AddQuad(corners, q.uv, q.color, q.mode, q.outline);
        }
    }
    // Without a depth test, the order of the quads alone decides what lies on top.
    resources.gl.Set(GL_DEPTH_TEST, false);
    resources.gl.Set(GL_CULL_FACE, false);
    resources.gl.Set(GL_BLEND, true);
    // Expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    resources.DrawSprites(PixelProjection(screen_));
}
