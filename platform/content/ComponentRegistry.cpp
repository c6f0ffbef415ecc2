// ComponentRegistry - look-ups by name and by type.
#include "platform/content/ComponentRegistry.h"

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentRegistry::Type* ComponentRegistry::Find(const Component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(const Component& c) const {
    const Type* t = Find(c);
    return t ? t->name : std::string();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : byName_) out.push_back(name);
    return out;
}
