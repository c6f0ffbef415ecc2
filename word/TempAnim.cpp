// TempAnim - the outward throw of an object's children.
#include "word/TempAnim.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/anim/AnimController.h"
#include "platform/anim/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Mat4.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace {

// 1 for a positive, -1 for a negative and 0 for a zero (or NaN) difference.
float Sign(float v) {
    if (v > 0) return 1;
    if (v < 0) return -1;
    return 0;
}

}  // namespace

void TempAnim::Fields(FieldVisitor& v) {
    v.Field("yeetSpeed", yeetSpeed, {.tooltip = "Speed of the throw, world units per second"});
    v.Field("rotSpeed", rotSpeed, {.tooltip = "Spin of each thrown object, degrees per second"});
    v.Field("yeetDistance", yeetDistance, {.tooltip = "Length of the throw, world units"});
}

void TempAnim::OnCreate() { Instance = RefTo<TempAnim>(); }

void TempAnim::YeetLetters() {
    SceneObject& self = Object();
    std::vector<ObjectRef> objs(self.ChildCount());
    for (std::size_t i = 0; i < objs.size() && i < self.ChildCount(); ++i) {
        SceneObject* child = self.Child(i);
        if (!child) continue;
        objs[i] = child->Handle();
        if (auto* controller = child->GetComponent<AnimController>()) controller->SetEnabled(false);
    }
    StartSequence(YeetOutwards(std::move(objs)));
}

FrameSequence TempAnim::YeetOutwards(std::vector<ObjectRef> objsToYeet) {
    return Throw(RefTo<TempAnim>(), std::move(objsToYeet));
}

// Static, holding the component by handle: a sequence started elsewhere never reaches a gone component.
FrameSequence TempAnim::Throw(Ref<TempAnim> self, std::vector<ObjectRef> objsToYeet) {
    std::erase_if(objsToYeet, [](const ObjectRef& o) { return !o.IsAlive(); });
    const std::size_t n = objsToYeet.size();

    std::vector<Vec3> startPositions(n);
    float sx = 0, sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        startPositions[i] = objsToYeet[i]->Position();
        sx += startPositions[i].x;
        sy += startPositions[i].y;
    }
    // With no objects there is no centre to compute; the throw still runs its course without effect.
    const float mx = n > 0 ? sx / static_cast<float>(n) : 0;
    const float my = n > 0 ? sy / static_cast<float>(n) : 0;

    std::vector<Vec3> endPositions(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 direction =
            Vec3{Sign(startPositions[i].x - mx), Sign(startPositions[i].y - my), 0}.Normalized();
        endPositions[i] = startPositions[i] + direction * self->yeetDistance;
    }

    // With reduced motion the thrown objects do not spin.
    const float spin = self->GetWorld().Service<Motion>().Pick(1, 0);
    // The thrown objects mostly share one parent that stays put while they fly: its inverse is worked
    // out once a frame instead of once for each SetPosition, and so is the frame's one turn.
    float t = 0;
    for (;;) {
        const float frameTime = self->GetWorld().GetTime().DeltaTime();
        const Quat turn = Quat::AngleAxis(self->rotSpeed * spin * frameTime, Vec3::Forward());
        const SceneObject* inverted = nullptr;
        std::uint64_t invertedStamp = 0;
        Mat4 toParent;
        for (std::size_t i = 0; i < n; ++i) {
            SceneObject* obj = objsToYeet[i].Get();
            if (!obj) continue;
            const Vec3 to = Mathf::Lerp(startPositions[i], endPositions[i], t);
            if (const SceneObject* parent = obj->ParentPtr()) {
                if (parent != inverted || parent->PlacementStamp() != invertedStamp) {
                    toParent = parent->WorldToLocal();
                    inverted = parent;
                    invertedStamp = parent->PlacementStamp();
                }
                obj->SetLocalPosition(toParent.MultiplyPoint(to));
            } else {
                obj->SetPosition(to);
            }
            obj->Rotate(turn, Space::Self);
        }
        co_await NextFrame{};
        if (!self) co_return;
        t += self->GetWorld().GetTime().DeltaTime() * (self->yeetSpeed / self->yeetDistance);
        if (!(t < 1)) co_return;
    }
}
