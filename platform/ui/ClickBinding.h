// ClickBinding - one call that a button makes when clicked: a named operation of a component on a
// target object, as a scene file gives it:
//     { "target": "Canvas/WinPanel", "component": "WordManager", "operation": "NextLevel" }
// The names are resolved once, when the settings are loaded (Resolve); a click then calls the stored
// operation directly, with no name lookup while the game plays.
#pragma once

#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"

class ClickBinding {
public:
    ObjectRef target;       // the object that holds the component
    std::string component;  // its registered type name
    std::string operation;  // an operation registered for that type

    void Fields(FieldVisitor& v) {
        v.Field("target", target, {.tooltip = "Path of the object to call"});
        v.Field("component", component, {.tooltip = "Registered component type on the target"});
        v.Field("operation", operation, {.tooltip = "Operation of that component type"});
    }

    // Finds the component and its operation. Throws SettingError naming the offending field
    // ("operation") and what is missing.
    void Resolve(const ComponentRegistry& registry);
    bool IsResolved() const { return static_cast<bool>(call_); }
    // Calls the operation; false (and nothing called) when unresolved or the component is gone.
    bool Invoke() const;

private:
    Ref<Component> resolved_;
    ComponentRegistry::Operation call_;
};
