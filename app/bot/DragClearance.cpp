// DragClearance - the tiles to avoid and the camera mapping, taken once for a drag.
#include "app/bot/DragClearance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "word/Letter.h"
#include "word/RopeLinker.h"
#include "word/WordManager.h"

DragClearance::DragClearance(World& world, const WordManager* level, float depth, const std::vector<Ref<Letter>>& allowed,
                             float margin)
    : world_(world), margin_(margin) {
    const Camera* camera = Camera::Main(world_);
    const RopeLinker* linker = RopeLinker::Instance.In(world_).Get();
    if (!camera || !linker) {
        unchecked_ = true;
        return;
    }
    // At a fixed depth the camera maps screen points to world points linearly, so three points fix it.
    const Screen& screen = world_.Service<Screen>();
    const float width = static_cast<float>(std::max(1, screen.Width()));
    const float height = static_cast<float>(std::max(1, screen.Height()));
    origin_ = camera->ScreenToWorldPoint(Vec3{0, 0, depth});
    perPixelX_ = (camera->ScreenToWorldPoint(Vec3{width, 0, depth}) - origin_) * (1.0f / width);
    perPixelY_ = (camera->ScreenToWorldPoint(Vec3{0, height, depth}) - origin_) * (1.0f / height);

    for (const Ref<Letter>& tile : allowed)
        if (const Letter* t = tile.Get()) allowed_.push_back(t);
    if (linker->pickRadius > 0) {
        // Tiles are picked near their centres only: the finger keeps a margin outside that circle.
        byPickRadius_ = true;
        reach_ = linker->pickRadius + margin_;
        if (!level || !level->LevelLetters()) {
            unchecked_ = true;
            return;
        }
        for (const Ref<Letter>& tile : *level->LevelLetters()) {
            const Letter* t = tile.Get();
            if (!t || std::find(allowed_.begin(), allowed_.end(), t) != allowed_.end()) continue;
            const Vec3 centre = t->Object().Position();
            avoided_.push_back(Vec2{centre.x, centre.y});
        }
        return;
    }
    letters_ = linker->letters;
}

Vec3 DragClearance::WorldPoint(Vec2 screen) const { return origin_ + perPixelX_ * screen.x + perPixelY_ * screen.y; }

bool DragClearance::KeepsClear(Vec2 screen) const {
    if (unchecked_) return true;
    const Vec3 point = WorldPoint(screen);
    if (byPickRadius_) {
        const float reach2 = reach_ * reach_;
        for (const Vec2& centre : avoided_) {
            const float dx = centre.x - point.x, dy = centre.y - point.y;
            if (dx * dx + dy * dy < reach2) return false;
        }
        return true;
    }
    for (const ObjectRef& hit : world_.Service<Physics>().OverlapSphere(point, margin_, letters_)) {
        SceneObject* object = hit.Get();
        const Letter* tile = object ? object->GetComponentInParent<Letter>() : nullptr;
        if (tile && std::find(allowed_.begin(), allowed_.end(), tile) == allowed_.end()) return false;
    }
    return true;
}

std::vector<signed char> DragClearance::ClearLattice(int columns, int rows, float cell) const {
    const std::size_t count = static_cast<std::size_t>(std::max(0, columns)) * static_cast<std::size_t>(std::max(0, rows));
    if (unchecked_) return std::vector<signed char>(count, 1);
    if (!byPickRadius_) return {};
    // Screen to world is linear in x and y: its inverse finds each tile's screen point, and the tile is
    // tried at the lattice points within its reach of it (and a cell more each way; the test decides).
    const float a = perPixelX_.x, b = perPixelY_.x, c = perPixelX_.y, d = perPixelY_.y;
    const float det = a * d - b * c;
    if (!std::isfinite(det) || !(std::abs(det) > 1e-20f)) return {};
    const float reach = std::abs(reach_);
    const float spanX = (std::abs(d) + std::abs(b)) * reach / std::abs(det);
    const float spanY = (std::abs(c) + std::abs(a)) * reach / std::abs(det);
    if (!std::isfinite(spanX) || !std::isfinite(spanY)) return {};
    // The first and last lattice index whose point lies within [from, to] pixels, with a cell to spare.
    const auto range = [cell](float from, float to, int n) {
        const float lo = std::clamp(std::floor(from / cell - 0.5f) - 1, 0.0f, static_cast<float>(n));
        const float hi = std::clamp(std::ceil(to / cell - 0.5f) + 1, -1.0f, static_cast<float>(n - 1));
        return std::pair<int, int>{static_cast<int>(lo), static_cast<int>(hi)};
    };
    std::vector<signed char> clear(count, 1);
    const float reach2 = reach_ * reach_;
    for (const Vec2& centre : avoided_) {
        const float wx = centre.x - origin_.x, wy = centre.y - origin_.y;
        const float sx = (d * wx - b * wy) / det, sy = (a * wy - c * wx) / det;
        if (!std::isfinite(sx) || !std::isfinite(sy)) return {};
        const auto [c0, c1] = range(sx - spanX, sx + spanX, columns);
        const auto [r0, r1] = range(sy - spanY, sy + spanY, rows);
        for (int r = r0; r <= r1; ++r) {
            for (int col = c0; col <= c1; ++col) {
                signed char& known = clear[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(col)];
                if (!known) continue;
                // The test KeepsClear makes for this tile, on the same point.
                const Vec3 point = WorldPoint(LatticePoint(col, r, cell));
                const float dx = centre.x - point.x, dy = centre.y - point.y;
                if (dx * dx + dy * dy < reach2) known = 0;
            }
        }
    }
    return clear;
}
