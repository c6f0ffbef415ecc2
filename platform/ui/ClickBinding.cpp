// ClickBinding - load-time resolution of a button's call and the call itself.
#include "platform/ui/ClickBinding.h"

#include <typeindex>

#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"

// Turns the three configured names into a component handle and a stored operation, which Invoke
// then uses without searching again. Resolve has to succeed first; until then Invoke returns
// false. Both results are cleared at the start and set together at the end, so a throw part way
// leaves the binding unresolved rather than pointing at an earlier target.
void ClickBinding::Resolve(const ComponentRegistry& registry) {
    resolved_.Reset();
    call_ = nullptr;
    const SceneObject* object = target.Get();
    if (!object) throw SettingError("target", "no object given (set the path of the object to call)");
    const ComponentRegistry::Type* type = registry.Find(component);
    if (!type) throw SettingError("component", "\"" + component + "\" is not a registered component type");
    Component* found = nullptr;
    for (const auto& owned : object->Components()) {
        Component& c = *owned;
        // The type must match exactly: a component of a class derived from the registered one is
        // passed over. Among several matches the first live one in the object's order wins.
        if (c.IsAlive() && std::type_index(typeid(c)) == type->type) {
            found = &c;
            break;
        }
    }
    if (!found)
        throw SettingError("component", "the object \"" + object->Path() + "\" has no " + component + " component");
    auto op = type->operations.find(operation);
    if (op == type->operations.end()) {
        std::string known;
        for (const auto& [name, _] : type->operations) known += (known.empty() ? "" : ", ") + name;
        throw SettingError("operation", "\"" + operation + "\" is not an operation of " + component +
                                              (known.empty() ? " (it has none)" : " (it has: " + known + ")"));
    }
    resolved_ = found->RefTo();
    call_ = op->second;
}

bool ClickBinding::Invoke() const {
    Component* c = resolved_.Get();
    if (!c || !call_) return false;
    call_(*c);
    return true;
}
