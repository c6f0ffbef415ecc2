// SetTransformOnAwake - resolving the receivers at load and the one call at creation.
#include "shell/SetTransformOnAwake.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

// Works in two phases that share receivers_. OnSettingsLoaded looks up methodName on each
// component of the target's object and keeps the matches; OnCreate then finds the named object and
// passes it to each of them. The load has to come first, since creation calls nothing but what was
// collected there.
void SetTransformOnAwake::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("objectName", objectName);
    v.Field("methodName", methodName);
}

void SetTransformOnAwake::OnSettingsLoaded(const ComponentRegistry& registry) {
    // Starting from an empty list keeps a repeated load from calling a receiver twice.
    receivers_.clear();
    Component* t = target.Get();
    if (!t) return;
    for (const auto& owned : t->Object().Components()) {
        Component& c = *owned;
        if (!c.IsAlive()) continue;
        const ComponentRegistry::Type* type = registry.Find(c);
        // Components whose type is not in the registry have no operations to look up and are
        // passed over.
        if (!type) continue;
        auto op = type->objectOperations.find(methodName);
        if (op != type->objectOperations.end()) receivers_.push_back({c.RefTo(), op->second});
    }
}

void SetTransformOnAwake::OnCreate() {
    SceneObject* found = GetWorld().Find(objectName);
    if (!found) return;
    int called = 0;
    for (const Receiver& r : receivers_)
        if (Component* c = r.component.Get()) {
            r.call(*c, *found);
            ++called;
        }
    // Counts calls made, not receivers collected, so receivers that have all gone since the load
    // also lead to the log line.
    if (called > 0) return;
    const Component* t = target.Get();
    const std::string receiver = t ? "no component of \"" + t->Object().Path() + "\"" : "no target is set, so no component";
    GetWorld().Log().Write("SHELL: SetTransformOnAwake on \"" + Object().Path() + "\": " + receiver +
                           " takes the operation \"" + methodName + "\" with a scene object; nothing was called");
}
