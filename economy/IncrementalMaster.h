// IncrementalMaster - publishes one authored curve, the master curve, to the whole game (each world
// publishes its own).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldInstance.h"
#include "platform/numbers/FloatCurve.h"

class ComponentRegistry;

namespace Orvane::MoreStuff {

// The first one created is published and stays published while it lives; a later one does not replace
// a live one, and nothing clears the slot (a destroyed master simply reads as not alive).
class IncrementalMaster : public Component {
public:
    FloatCurve masterCurve;

    // The master published in `world`, unset before any was created there.
    static Ref<IncrementalMaster> Active(World& world);
    // The published master's curve. Without a live master there is no curve to publish: an empty one
    // (which evaluates to 0) stands in.
    static const FloatCurve& MasterCurve(World& world);

    void Fields(FieldVisitor& v) override { v.Field("masterCurve", masterCurve); }
    // Refuses a curve whose keys are not in strictly increasing time.
    void OnSettingsLoaded(const ComponentRegistry& registry) override;
    void OnCreate() override;

private:
    static inline WorldInstance<IncrementalMaster> _instance;
};

}  // namespace Orvane::MoreStuff
