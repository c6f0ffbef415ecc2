// BlobShadow - keeps a flat shadow under a runner: every frame it finds the ground straight below the
// target and lies on it, smaller the higher the target is, and shrinks away where there is no ground.
// It shows where a jumping runner will come down.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

class BlobShadow : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    ObjectRef target;         // the object whose shadow this is
    LayerSet groundLayers;    // what the shadow lies on
    float maxDrop = 12;       // the furthest below the target the ground is looked for
    float fadeHeight = 3;     // at this height above the ground the shadow is smallest
    float smallest = 0.4f;    // its size there, as a fraction of its own scale
    float lift = 0.02f;       // how far above the ground it lies, so the ground does not hide it
    float standHeight = 0.5f; // the target's height above the ground when it stands there

    void Fields(FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Vec3 scale_;  // the shadow's own scale, at the ground
};
