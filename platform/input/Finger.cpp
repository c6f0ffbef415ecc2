// Finger - the scaled drag and the conversions of a finger's screen point through the main camera.
#include "platform/input/Finger.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

Vec2 Finger::ScaledDelta() const {
    const Screen& s = world_->Service<Screen>();
    // Screen sizes are at least one pixel, so the division is always defined.
    return ScreenDelta() / static_cast<float>(std::min(s.Width(), s.Height()));
}

Ray Finger::GetRay() const {
    if (const Camera* camera = Camera::Main(*world_)) return camera->ScreenPointToRay(screen_);
    return Ray(Vec3{screen_.x, screen_.y, 0}, Vec3::Forward());
}

Vec3 Finger::GetWorldPosition(float distance) const {
    if (const Camera* camera = Camera::Main(*world_))
        return camera->ScreenToWorldPoint(Vec3{screen_.x, screen_.y, distance});
    return Vec3{screen_.x, screen_.y, distance};
}
