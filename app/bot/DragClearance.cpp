// DragClearance - the tiles to avoid and the camera mapping, taken once for a drag.
#include "app/bot/DragClearance.h"

#include <algorithm>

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
