// ComponentRegistry - look-ups by name and by type.
#include "platform/content/ComponentRegistry.h"

// Keeps component types findable by name and by C++ type. byName_ owns the entries, while byType_
// and found_ hold plain pointers to them, so Add has to keep all three in step. Each Add also
// raises version_, even when it replaces a name.
ComponentRegistry::Type& ComponentRegistry::Add(std::string name, std::type_index type,
                                                std::function<std::unique_ptr<Component>()> create) {
    ++version_;
    auto t = std::make_unique<Type>();
    t->name = name;
    t->type = type;
    t->create = std::move(create);
    // The entry this name replaces goes; its type must not keep pointing at it.
    if (auto old = byName_.find(name); old != byName_.end()) {
        auto byType = byType_.find(old->second->type);
        // Another name may have registered the same type later and taken over this slot; it is
        // cleared only if it still points at the entry being replaced.
        if (byType != byType_.end() && byType->second == old->second.get()) byType_.erase(byType);
        found_.erase(old->second->name);
    }
    Type& ref = *t;
    byType_[ref.type] = &ref;
    // Destroys any old entry, so the pointers to it had to go first. `name` is moved from here,
    // hence `ref.name` below.
    byName_[std::move(name)] = std::move(t);
    found_[ref.name] = &ref;
    return ref;
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
    auto it = found_.find(name);
    return it == found_.end() ? nullptr : it->second;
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
