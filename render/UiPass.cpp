// UiPass - draw items to quads of the sprite batch, under an orthographic pixel projection.
#include "render/UiPass.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/UiService.h"
#include "render/RenderResources.h"
#include "render/TextLayout.h"

namespace {
Mat4 PixelProjection(Vec2 screen) {
    Mat4 m;
    m.At(0, 0) = 2 / screen.x;
    m.At(1, 1) = 2 / screen.y;
    m.At(2, 2) = -1;
    m.At(0, 3) = -1;
    m.At(1, 3) = -1;
    return m;
}

void AddRect(SpriteBatch& batch, PixelRect r, SpriteUv uv, Rgba color, SpriteMode mode) {
    const Vec3 corners[4] = {{r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0},
                             {r.x, r.y + r.height, 0}};
    batch.AddQuad(corners, uv, color, mode);
}

void AddImage(World& world, const UiDrawItem& item, RenderResources& resources) {
    const PixelRect filled = FilledPart(item.rect, std::clamp(item.fillAmount, 0.0f, 1.0f), item.fillOrigin);
    if (filled.width <= 0 || filled.height <= 0) return;
    std::optional<AtlasUv> picture;
    if (!item.picture.empty()) picture = resources.FindPicture(world, item.picture);
    if (!picture) {
        AddRect(*resources.sprites, filled, {}, item.color, SpriteMode::Flat);
        return;
    }
    // The filled part shows the same part of the picture: a fill uncovers it, never squeezes it.
    const PixelRect& whole = item.rect;
    const float left = (filled.x - whole.x) / whole.width, right = (filled.x + filled.width - whole.x) / whole.width;
    const float bottom = (filled.y - whole.y) / whole.height, top = (filled.y + filled.height - whole.y) / whole.height;
    const AtlasUv& p = *picture;
    const SpriteUv uv{p.u0 + (p.u1 - p.u0) * left, p.v1 + (p.v0 - p.v1) * top, p.u0 + (p.u1 - p.u0) * right,
                      p.v1 + (p.v0 - p.v1) * bottom};
    AddRect(*resources.sprites, filled, uv, item.color, SpriteMode::Picture);
}

void AddLabel(const UiDrawItem& item, RenderResources& resources) {
    for (const TextQuad& q : LayoutText(resources.font, item.text, item.rect, item.alignment, item.fontSize))
        AddRect(*resources.sprites, q.rect, {q.u0, q.v0, q.u1, q.v1}, item.color, SpriteMode::Glyph);
}
}  // namespace

void DrawInterface(World& world, Vec2 screen, RenderResources& resources) {
    const UiService* ui = world.FindService<UiService>();
    if (!ui || ui->DrawList().empty() || screen.x <= 0 || screen.y <= 0) return;
    for (const UiDrawItem& item : ui->DrawList()) {
        if (item.kind == UiDrawItem::Kind::Image) AddImage(world, item, resources);
        else AddLabel(item, resources);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    resources.DrawSprites(PixelProjection(screen));
}
