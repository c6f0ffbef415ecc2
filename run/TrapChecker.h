// TrapChecker - ends the run when the runner meets a trap: after every move it sweeps a small sphere
// forward from the runner, and a nearest hit tagged trapTag kills it, with the lose panel 1.5 s later.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldEvent.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

class ComponentRegistry;
class SceneObject;

class TrapChecker : public Component {
public:
    // The last check, for the debug drawing.
    struct DebugData {
        ObjectRef originTransform;  // the runner
        Ray ray;                    // the ray the sphere was swept along
    };

    // The runner hit a trap (raised before IsAlive is cleared).
    static inline WorldEvent<> OnTrapHit;

    // Seconds from a trap hit to the lose panel.
    static constexpr float LOSE_DELAY = 1.5f;
    // Most spheres the debug drawing draws, so a tiny radius cannot stall a frame.
    static constexpr int MAX_DEBUG_SPHERES = 256;

    // --- Settings ---------------------------------------------------------------------------------
    std::string trapTag;     // tag of trap objects
    float checkRadius = 0.25f;  // radius of the swept sphere; above 0
    float checkRange = 2.5f;    // how far the sphere is swept
    Vec3 originOffset;          // sweep start from the runner, along its right, up and forward axes
    LayerSet trapLayers;        // layers the sweep can hit
    bool debugTrapCheck = false;  // draw the sweep in the debug view

    // --- Run-time state ---------------------------------------------------------------------------
    DebugData debug;

    void Fields(FieldVisitor& v) override;
    // Refuses a checkRadius of 0 or less.
    void OnSettingsLoaded(const ComponentRegistry&) override;
    // Listens to the runner's late move and forgets the last check.
    void OnStart() override;
    void OnDestroy() override;
    // Draws the sweep when debugTrapCheck is set.
    void OnGui() override;

    // The trap check, after every move of the runner `obj`.
    void Movement_OnMoveLate(SceneObject& obj);
    // Shows the lose panel LOSE_DELAY seconds later.
    FrameSequence ShowLoseDelay();
    // Draws the last sweep as blue wire spheres, 2 x checkRadius apart along the runner's forward axis.
    void DrawDebugSpheres() const;
};
