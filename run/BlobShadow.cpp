// BlobShadow - a shadow placed on the ground below its target each frame.
#include "run/BlobShadow.h"

#include <algorithm>

#include "morestuff/LayerSetField.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

// Casts a ray down from the target each frame and takes both the shadow's place and its size from
// the hit. OnStart has to store the object's scale first, because OnUpdate overwrites it and sizes
// from the stored copy. While the target is missing, the shadow stays as it was.
void BlobShadow::Fields(FieldVisitor& v) {
    v.Field("target", target, {.tooltip = "The object whose shadow this is"});
    Orvane::MoreStuff::LayerSetField(v, "groundLayers", groundLayers,
                                     {.tooltip = "Physics layers the shadow lies on (bit n for layer n)"});
    v.Field("maxDrop", maxDrop, {.tooltip = "The furthest below the target the ground is looked for"});
    v.Field("fadeHeight", fadeHeight, {.tooltip = "Height above the ground at which the shadow is smallest"});
    v.Field("smallest", smallest, {.tooltip = "Its size at fadeHeight, as a fraction of its own scale"});
    v.Field("lift", lift, {.tooltip = "How far above the ground the shadow lies"});
    v.Field("standHeight", standHeight, {.tooltip = "The target's height above the ground when it stands on it"});
}

void BlobShadow::OnStart() { scale_ = Object().LocalScale(); }

void BlobShadow::OnUpdate() {
    const SceneObject* t = target.Get();
    if (!t) return;
    // Cast from a little above the target's feet, so ground it stands on is found.
    const Vec3 from = t->Position() + Vec3{0, 0.1f, 0};
    RayHit hit;
    if (!GetWorld().Service<Physics>().Raycast(Ray(from, {0, -1, 0}), maxDrop, groundLayers, hit)) {
        // Zero scale hides the shadow; the next hit restores it from scale_.
        Object().SetLocalScale({0, 0, 0});
        return;
    }
    // Takes off the raised start and the standing height: a hit at 2.1 with standHeight 0.5 gives
    // 1.5. With fadeHeight 3 and smallest 0.4, f is 0.5 and size 0.7.
    const float height = std::max(0.0f, hit.distance - 0.1f - standHeight);
    const float f = fadeHeight > 0 ? std::clamp(height / fadeHeight, 0.0f, 1.0f) : 0.0f;
    const float size = 1 - (1 - smallest) * f;
    Object().SetPosition(hit.point + Vec3{0, lift, 0});
    Object().SetLocalScale({scale_.x * size, scale_.y, scale_.z * size});
}
