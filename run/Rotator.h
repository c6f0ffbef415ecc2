// Rotator - spins the weapons of a trap: every direct child of its object turns about the world's up
// axis at rotateSpeed degrees per second.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quat.h"

class Rotator : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    std::vector<ObjectRef> weapons;  // replaced by the object's children before the first frame
    float rotateSpeed = 100;         // degrees per second; negative turns the other way

    void Fields(FieldVisitor& v) override;
    // Takes the object's direct children, in order, as the weapons.
    void OnStart() override;
    void OnUpdate() override;

private:
    // The frame's turn, in the world's axes and in this object's, kept while the object's rotation and the frame's
    // angle stay the same (a fixed frame time makes every frame's the same).
    Quat worldTurn_;
    Quat localTurn_;
    Quat turnFor_;          // the object's rotation localTurn_ was made for
    float degreesFor_ = 0;  // and the angle
    bool turnKnown_ = false;
};
