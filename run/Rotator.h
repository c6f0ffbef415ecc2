// Rotator - spins the weapons of a trap: every direct child of its object turns about the world's up
// axis at rotateSpeed degrees per second.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Rotator : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    std::vector<ObjectRef> weapons;  // replaced by the object's children before the first frame
    float rotateSpeed = 100;         // degrees per second; negative turns the other way

    void Fields(FieldVisitor& v) override;
    // Takes the object's direct children, in order, as the weapons.
    void OnStart() override;
    void OnUpdate() override;
};
