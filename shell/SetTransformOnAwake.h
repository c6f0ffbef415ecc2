// SetTransformOnAwake - when created, finds an active scene object by name and hands it to a named
// operation of the components on the target's object.
//
// The operation name is resolved when the settings are loaded: every component of the target's object
// whose type declares that operation with a scene object argument (ComponentRegistry::ObjectOperation)
// receives the call. When no component does, one line goes to the debug log; when no active object
// bears the name, nothing is called.
#pragma once

#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class SetTransformOnAwake : public Component {
public:
    Ref<Component> target;   // the component whose object receives the call
    std::string objectName;  // name of the scene object to look up
    std::string methodName;  // name of the operation to call with it

    void Fields(FieldVisitor& v) override;
    void OnSettingsLoaded(const ComponentRegistry& registry) override;
    void OnCreate() override;

private:
    struct Receiver {
        Ref<Component> component;
        ComponentRegistry::ObjectOperation call;
    };
    std::vector<Receiver> receivers_;
};
