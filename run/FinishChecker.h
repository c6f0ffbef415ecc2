// FinishChecker - wins the level when the walking runner stands on the finish: after every move it casts
// a short ray straight down, and a nearest hit tagged finishTag ends the run with the win effect and the
// win panel a second later.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/WorldEvent.h"
#include "platform/physics/Ray.h"

class SceneObject;

class FinishChecker : public Component {
public:
    // The level is won (raised before IsAlive is cleared).
    static inline WorldEvent<> OnFinish;

    // Seconds from the finish to the win panel.
    static constexpr float WIN_DELAY = 1;

    // --- Settings ---------------------------------------------------------------------------------
    std::string finishTag;  // tag of the finish object
    float rayDist = 2;      // length of the downward ray
    LayerSet rayLayers;     // layers the ray can hit

    void Fields(FieldVisitor& v) override;
    // Listens to the runner's late move.
    void OnStart() override;
    void OnDestroy() override;

    // The finish check, after every move of the runner `obj`.
    void Movement_OnMoveLate(SceneObject& obj);
    // Shows the win panel WIN_DELAY seconds later.
    FrameSequence ShowWinDelay();
};
