// BoardLayout - the tile grid fitted to a band of the screen.
#include "word/BoardLayout.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiService.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "word/RopeLinker.h"
#include "word/ScreenRowAnchor.h"
#include "word/WordManager.h"

namespace {

// The world x at screen column `screenX` for a point of `depth` in front of the camera.
float WorldXAt(const Camera& camera, float screenX, float depth) { return camera.ScreenToWorldPoint({screenX, 0, depth}).x; }

}  // namespace

void BoardLayout::Fields(FieldVisitor& v) {
    v.Field("top", top, {.tooltip = "Layout pixels from the screen's top to the band's top"});
    v.Field("bottom", bottom, {.tooltip = "Layout pixels from the screen's bottom to the band's bottom"});
    v.Field("sideMargin", sideMargin, {.tooltip = "Layout pixels kept free at the left and right"});
    v.Field("tileSize", tileSize, {.tooltip = "World units of a tile's face", .hasRange = true, .rangeMin = 0.01f, .rangeMax = 10});
    v.Field("maxColumnSpacing", maxColumnSpacing, {.tooltip = "Largest distance between grid columns, world units"});
    v.Field("maxRowSpacing", maxRowSpacing, {.tooltip = "Largest distance between grid rows, world units"});
    v.Field("alignTop", alignTop, {.tooltip = "Put the grid's top row at the band's top instead of the grid in its middle"});
    v.Field("wordRow", wordRow, {.tooltip = "A RopeLinker whose pulled word row is kept on the screen"});
}

void BoardLayout::OnStart() { Fit(); }

void BoardLayout::Fit() {
    World& world = GetWorld();
    WordManager* manager = Object().GetComponent<WordManager>();
    const Camera* camera = Camera::Main(world);
    if (!manager || !camera) return;
    SceneObject* corner = manager->topLeftPoint.Get();
    if (!corner) corner = &Object();

    const Vec2 screen = world.Service<Screen>().Size();
    const float scale = world.Service<UiService>().LayoutScale();
    const Vec3 at = corner->Position();
    const float depth = camera->WorldToScreenPoint(at).z;
    if (depth <= 0) return;

    constexpr float columns = WordManager::GRID_COLUMNS - 1, rows = WordManager::GRID_ROWS - 1;
    const float high = ScreenRowAnchor::WorldYAtRow(world, at, ScreenRowAnchor::RowPixels(world, 1, -top));
    const float low = ScreenRowAnchor::WorldYAtRow(world, at, ScreenRowAnchor::RowPixels(world, 0, bottom));
    const float left = WorldXAt(*camera, sideMargin * scale, depth);
    const float right = WorldXAt(*camera, screen.x - sideMargin * scale, depth);

    // The jitter needs room at both sides of the band; without evenJitter the horizontal one grows with
    // the column, up to three times as far in the last one.
    const float xJitter = manager->xOffset * (manager->evenJitter ? 1 : columns);
    const float yJitter = manager->yOffset;
    // On a screen too small for the band the tiles still keep clear of one another, and the band
    // overflows instead.
    const float fewestX = tileSize + 2 * xJitter;
    const float fewestY = tileSize + 2 * yJitter;
    manager->xSpacing = std::clamp((right - left - tileSize - 2 * xJitter) / columns, fewestX, std::max(fewestX, maxColumnSpacing));
    manager->ySpacing = std::clamp((high - low - tileSize - 2 * yJitter) / rows, fewestY, std::max(fewestY, maxRowSpacing));

    const float middleX = (left + right) / 2, middleY = (high + low) / 2;
    const float topRow = alignTop ? high - tileSize / 2 - yJitter : middleY + manager->ySpacing * rows / 2;
    corner->SetPosition({middleX - manager->xSpacing * columns / 2, topRow, at.z});

    if (RopeLinker* linker = wordRow.Get()) {
        const SceneObject* center = linker->wordCenter.Get();
        const Vec3 c = center ? center->Position() : at;
        const float rowDepth = camera->WorldToScreenPoint(c).z;
        if (rowDepth > 0) {
            // A row of an odd number of tiles stands half a spacing to the right of the middle, so the
            // span leaves a whole spacing of room (half of it at each side).
            const float span = WorldXAt(*camera, screen.x - sideMargin * scale, rowDepth) -
                               WorldXAt(*camera, sideMargin * scale, rowDepth) - tileSize - linker->letterOffset;
            linker->rowSpan = std::max(0.0f, span);
        }
    }
}
