// WinConfetti - the win effect at the finish line: hidden from its creation until the level is won.
// Its position also marks the finish for the level's progress bar.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldInstance.h"

class WinConfetti : public Component {
public:
    // The one WinConfetti of each world's loaded level: set when it is created, never cleared.
    static inline WorldInstance<WinConfetti> Instance;

    // --- Settings ---------------------------------------------------------------------------------
    ObjectRef winFx;  // the effect's object (a ParticleEffect that plays when it starts, for example)

    void Fields(FieldVisitor& v) override;
    // Publishes itself and hides the effect.
    void OnCreate() override;

    // Shows the effect of `world`'s current WinConfetti; nothing when there is none.
    static void Celebrate(World& world);
};
