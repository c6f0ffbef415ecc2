// LimbSwing - the runner's stride: its limbs swing back and forth about their own x axes as it covers
// ground, one stride every `stride` units, neighbours in the list swinging against each other (left
// leg with right arm). The limbs are pivot objects at the hips and shoulders with the limb's mesh
// below them. Standing still, the limbs keep their pose; the swing follows distance, not time, so the
// feet keep pace with the ground at any speed and frame rate.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

class LimbSwing : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    std::vector<ObjectRef> limbs;  // the pivots, in pairs swinging against each other
    float swing = 35;              // the largest angle of a limb either way, degrees
    float stride = 1.6f;           // ground covered in one full swing of each limb, units

    void Fields(FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

    // How far into its stride the runner is, in radians.
    float Phase() const { return phase_; }

private:
    std::vector<Quat> rest_;  // each limb's own rotation at the start
    Vec3 last_;
    float phase_ = 0;
};
