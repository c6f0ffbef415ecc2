// ComponentRegistry - the component types that content files may name, with their public operations.
//
// Scene files name components by type; buttons and other bindings name operations of a component by
// name. Both resolve here, at load time, so that no name is looked up while the game plays.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/TypeName.h"
#include "platform/core/Component.h"

class SceneObject;

// A component type that content may name: how to make one, and its operations by name.
struct ComponentType {
    using Operation = std::function<void(Component&)>;
    using ObjectOperation = std::function<void(Component&, SceneObject&)>;

    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, Operation, std::less<>> operations;              // no argument
    std::map<std::string, ObjectOperation, std::less<>> objectOperations;  // one scene object
};

class ComponentRegistry {
public:
    using Operation = ComponentType::Operation;
    using ObjectOperation = ComponentType::ObjectOperation;
    using Type = ComponentType;

    // Builder returned by Register, to declare the type's callable operations.
    template <class T>
    class TypeBuilder {
    public:
        explicit TypeBuilder(Type& t) : type_(t) {}
        TypeBuilder& Operation(const std::string& name, void (T::*op)()) {
            type_.operations[name] = [op](Component& c) { (static_cast<T&>(c).*op)(); };
            return *this;
        }
        TypeBuilder& ObjectOperation(const std::string& name, void (T::*op)(SceneObject&)) {
            type_.objectOperations[name] = [op](Component& c, SceneObject& o) { (static_cast<T&>(c).*op)(o); };
            return *this;
        }

    private:
        Type& type_;
    };

    // Registers T under its class name (TypeName), the name that content files write.
    template <class T>
    TypeBuilder<T> Register() {
        return Register<T>(std::string(TypeName<T>()));
    }

    // Registers T under `name`; registering a name twice replaces the earlier entry.
    template <class T>
    TypeBuilder<T> Register(std::string name) {
        return TypeBuilder<T>(Add(std::move(name), typeid(T), []() -> std::unique_ptr<Component> {
            return std::make_unique<T>();
        }));
    }

    const Type* Find(std::string_view name) const;
    // Changes whenever a type is added or replaced: a type found earlier is still this registry's while
    // the version is the same.
    std::uint64_t Version() const { return version_; }
    const Type* Find(const Component& c) const;
    // The registered name of `c`'s type, or an empty string.
    std::string NameOf(const Component& c) const;
    std::vector<std::string> Names() const;

private:
    // Adds the type `name` (see Register). Out of line, so that each registration instantiates only its
    // factory.
    Type& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::map<std::string, std::unique_ptr<Type>, std::less<>> byName_;
    // Every scene load finds each component's type by name: a hash, not a walk down a hundred names.
    std::unordered_map<std::string_view, const Type*, NameHash, std::equal_to<>> found_;  // views of Type::name
    std::map<std::type_index, const Type*> byType_;
    std::uint64_t version_ = 0;
};
