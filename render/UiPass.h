// UiPass - the interface draw list (UiService::DrawList) painted first to last over the scene, in screen
// pixels with the origin at the lower left: images as coloured (optionally pictured) rectangles cut to
// their fill, labels as text laid out in their rectangles.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "platform/ui/PixelRect.h"
#include "platform/ui/TextAlignment.h"
#include "render/DrawRecord.h"
#include "render/SpriteBatch.h"
#include "render/TextLayout.h"

class RenderResources;
class World;
struct UiDrawItem;

class UiPass {
public:
    // Lays this frame's draw list out into quads. `screen` is the size in pixels that the draw list's
    // rectangles refer to.
    void Prepare(World& world, Vec2 screen, RenderResources& resources);
    // Appends a record of each draw item, in drawing order, bounded in pixels of `viewport`.
    void Record(Vec2 viewport, std::vector<DrawRecord>& records);
    // Draws the prepared items; with `clip`, only those whose records touch it (all without records).
    void Draw(RenderResources& resources, const PixelBox* clip = nullptr) const;

private:
    struct Quad {
        PixelRect rect;
        SpriteUv uv;
        Rgba color;
        SpriteMode mode;
        SpriteOutline outline;  // of glyphs
    };
    struct Item {
        std::size_t first, count;  // of quads_
        DrawRecord record;
    };
    // A label's text as laid out for the inputs that decide where its glyphs go.
    struct LaidText {
        std::string text;
        PixelRect rect;
        TextAlignment alignment = TextAlignment::UpperLeft;
        float fontSize = 0, outlinePixels = 0;
        bool laid = false;
        std::vector<TextQuad> quads;
    };

    void AddImage(World& world, const UiDrawItem& item, RenderResources& resources);
    void AddLabel(World& world, const UiDrawItem& item, std::size_t index, RenderResources& resources);
    // The glyphs of the label at `index` of the draw list, laid out again only when its inputs changed.
    const std::vector<TextQuad>& LaidOut(const UiDrawItem& item, std::size_t index, float outlinePixels,
                                         const RenderResources& resources);

    Vec2 screen_;
    std::vector<Quad> quads_;  // kept between frames to reuse their memory
    std::vector<Item> items_;
    // By place in the draw list: most labels stay the same from frame to frame.
    std::vector<LaidText> laid_;
    bool recorded_ = false;
};
