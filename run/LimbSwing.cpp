// LimbSwing - limbs swung by the ground the runner covers.
#include "run/LimbSwing.h"

#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"

// Swings limbs by distance, not time: OnStart records each limb's rest rotation and the object's
// position, then OnUpdate turns the flat distance moved since the last frame into a phase whose
// sine sets the angle. A standing object keeps its limbs where they are.
void LimbSwing::Fields(FieldVisitor& v) {
    v.Field("limbs", limbs, {.tooltip = "The limbs' pivots, neighbours swinging against each other"});
    v.Field("swing", swing, {.tooltip = "The largest angle of a limb either way, degrees"});
    v.Field("stride", stride, {.tooltip = "Ground covered in one full swing of each limb, units"});
}

void LimbSwing::OnStart() {
    rest_.clear();
    // A dead limb still takes a slot, so rest_ and limbs share indices.
    for (const ObjectRef& limb : limbs) rest_.push_back(limb.IsAlive() ? limb->LocalRotation() : Quat::Identity());
    last_ = Object().Position();
}

void LimbSwing::OnUpdate() {
    const Vec3 at = Object().Position();
    const Vec3 moved{at.x - last_.x, 0, at.z - last_.z};
    last_ = at;
    if (stride <= 0) return;
    // With stride 2, moving 0.5 adds a quarter turn: from phase 0 the sine reaches 1, the full
    // swing.
    phase_ = std::fmod(phase_ + moved.Length() / stride * 2 * std::numbers::pi_v<float>,
                       2 * std::numbers::pi_v<float>);
    const float angle = swing * std::sin(phase_);
    // One turn for each side of the pairs, made once.
    const Quat turns[2] = {Quat::AboutX(angle), Quat::AboutX(-angle)};
    for (std::size_t i = 0; i < limbs.size() && i < rest_.size(); ++i)
        if (SceneObject* limb = limbs[i].Get()) limb->SetLocalRotation(rest_[i] * turns[i % 2]);
}
