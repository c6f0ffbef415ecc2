// TrapBurst - the runner's death on a trap: a burst of particles where it stands and its body squashed
// flat, the moment a trap is hit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ParticleEffect;

class TrapBurst : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    Ref<ParticleEffect> effect;  // played at the hit
    ObjectRef body;              // squashed at the hit
    float squash = 0.35f;        // the body's height afterwards, as a fraction of its own

    void Fields(FieldVisitor& v) override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void TrapChecker_OnTrapHit();
};
