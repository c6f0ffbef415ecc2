// DragClearance - whether a finger at a screen point keeps clear of the tiles a drag must not touch.
// Made once for each drag from one tile to the next: it keeps the screen-to-world mapping at the tiles'
// depth and the tiles to avoid, so each point the bot's path search asks about costs one look at each
// tile, not a camera transform and a search of the allowed tiles per tile.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

class Letter;
class World;
class WordManager;

class DragClearance {
public:
    // `depth` is how far in front of the camera the tiles stand, `allowed` the tiles the finger may
    // touch, `margin` (world units) how far it passes by every other tile.
    DragClearance(World& world, const WordManager* level, float depth, const std::vector<Ref<Letter>>& allowed, float margin);

    // Whether the finger at `screen` stays `margin` away from every tile outside the allowed ones.
    bool KeepsClear(Vec2 screen) const;
    // The screen point of column `column` and row `row` of a lattice of points `cell` pixels apart.
    static Vec2 LatticePoint(int column, int row, float cell) {
        return {(static_cast<float>(column) + 0.5f) * cell, (static_cast<float>(row) + 0.5f) * cell};
    }
    // KeepsClear for every point of such a lattice of `columns` x `rows` points, row by row (1: clear,
    // 0: not), each tile tried only at the points near it; empty when the tiles are found by their
    // colliders, which must be asked point by point.
    std::vector<signed char> ClearLattice(int columns, int rows, float cell) const;

private:
    Vec3 WorldPoint(Vec2 screen) const;

    World& world_;
    bool unchecked_ = false;  // no camera or no tile linker: every point is clear
    bool byPickRadius_ = false;
    float margin_;
    float reach_ = 0;         // pick radius and margin: no avoided tile centre may lie closer
    // The screen-to-world mapping at the depth: the world point of screen (0, 0) and its change per pixel.
    Vec3 origin_{}, perPixelX_{}, perPixelY_{};
    std::vector<Vec2> avoided_;               // with a pick radius: the avoided tiles' centres (x, y)
    std::vector<const Letter*> allowed_;      // otherwise: the allowed tiles, for the colliders hit
    LayerSet letters_{};
};
