// ScriptedTouch - scripted presses, moves, releases and drags through the raw touch queue.
#include "platform/input/ScriptedTouch.h"

#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/input/TouchInput.h"
#include "platform/numbers/NumberText.h"
#include "platform/view/Camera.h"

namespace {
// Queues raw pointer events for one finger and remembers the last position it sent. Press, MoveTo
// and Release only queue, so they take effect at the world's next input step, while the two drags
// step the world themselves. The world-point variants go through ScreenPointOf first and queue
// nothing when it finds no point.
std::string PointText(Vec3 p) {
    return "(" + NumberText(p.x) + ", " + NumberText(p.y) + ", " + NumberText(p.z) + ")";
}
}  // namespace

ScriptedTouch::ScriptedTouch(World& world, int pointerId)
    : world_(world), input_(world.Service<TouchInput>()), pointerId_(pointerId) {}

void ScriptedTouch::Press(Vec2 screen) {
    position_ = screen;
    pressed_ = true;
    input_.PressRaw(pointerId_, screen);
}

void ScriptedTouch::MoveTo(Vec2 screen) {
    position_ = screen;
    input_.MoveRaw(pointerId_, screen);
}

void ScriptedTouch::Release() {
    pressed_ = false;
    input_.ReleaseRaw(pointerId_, position_);
}

bool ScriptedTouch::PressAt(Vec3 world) {
    std::optional<Vec2> screen = ScreenPointOf(world_, world);
    if (screen) Press(*screen);
    return screen.has_value();
}

bool ScriptedTouch::MoveToWorld(Vec3 world) {
    std::optional<Vec2> screen = ScreenPointOf(world_, world);
    if (screen) MoveTo(*screen);
    return screen.has_value();
}

// Each step is measured from the fixed start, so rounding does not add up: 0 to 100 in 4 frames
// queues 25, 50, 75, 100.
void ScriptedTouch::DragTo(Vec2 screen, int frames, float frameSeconds) {
    const Vec2 start = position_;
    const int steps = std::max(frames, 1);
    for (int k = 1; k <= steps; ++k) {
        // The last step lands exactly on the target, whatever the rounding of the steps before.
        MoveTo(k == steps ? screen : start + (screen - start) * (static_cast<float>(k) / static_cast<float>(steps)));
        world_.Step(frameSeconds);
    }
}

bool ScriptedTouch::DragToWorld(Vec3 world, int frames, float frameSeconds) {
    const Vec2 start = position_;
    const int steps = std::max(frames, 1);
    for (int k = 1; k <= steps; ++k) {
        std::optional<Vec2> target = ScreenPointOf(world_, world);
        // Steps already made stand, and the finger stays pressed where the last one left it.
        if (!target) return false;
        // The fraction applies to this step's target: from 0 in 4 frames, a target at 100 puts
        // step 2 at 50, and if it then shifts to 200, step 3 goes to 150.
        MoveTo(k == steps ? *target : start + (*target - start) * (static_cast<float>(k) / static_cast<float>(steps)));
        world_.Step(frameSeconds);
    }
    return true;
}

std::optional<Vec2> ScriptedTouch::ScreenPointOf(World& world, Vec3 point) {
    const Camera* camera = Camera::Main(world);
    if (!camera) {
        world.Log().Write("TOUCH: no main camera to find the screen point of world point " + PointText(point) +
                          "; add an active Camera to the scene");
        return std::nullopt;
    }
    Vec3 screen = camera->WorldToScreenPoint(point);
    // Zero depth is refused along with negative depth.
    if (screen.z <= 0) {
        world.Log().Write("TOUCH: world point " + PointText(point) + " is behind the main camera on " +
                          camera->Object().Path() + "; no screen point");
        return std::nullopt;
    }
    return Vec2{screen.x, screen.y};
}
