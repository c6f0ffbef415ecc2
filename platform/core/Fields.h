// Fields - the one list of a component's settings, walked by a visitor.
//
// Each component type names its settings once, in `void Fields(FieldVisitor& v)`:
//
//     void Fields(FieldVisitor& v) override {
//         v.Field("speed", speed, {.tooltip = "Metres per second"});
//         v.Field("target", target);          // ObjectRef or Ref<SomeComponent>
//         v.Field("probes", probes);          // std::vector of records, values or handles
//     }
//
// The same list serves loading from scene files, copying templates and the debug view. Records (plain
// structs with their own `void Fields(FieldVisitor&)`), enums (with an `EnumNames` overload found by
// argument-dependent lookup), lists and asset references are routed to the virtual hooks below.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Quat.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"

class Component;

// How the debug view offers a field; it changes nothing at play time.
enum class FieldPicker { None, Tag, Layer };

struct FieldInfo {
    const char* tooltip = nullptr;
    const char* header = nullptr;
    FieldPicker picker = FieldPicker::None;
    bool hasRange = false;
    float rangeMin = 0, rangeMax = 0;
};

// A type-erased handle field to some component type.
class ComponentRefAccess {
public:
    virtual ~ComponentRefAccess() = default;
    virtual Component* Get() const = 0;
    // Points the field at `c` when `c` is of the field's type; returns whether it was.
    virtual bool Assign(Component* c) = 0;
    virtual void Clear() = 0;
};

// A named asset that the content library loads (templates, sounds, curves, controllers...).
class AssetRefAccess {
public:
    virtual ~AssetRefAccess() = default;
    // Which library loads it, for example "template".
    virtual std::string_view Kind() const = 0;
    // The asset's name, empty when none.
    virtual const std::string& Name() const = 0;
    // Loads `name` through `loader`; an empty name clears the field. Throws ContentError on failure.
    virtual void Load(class AssetLoader& loader, const std::string& name) = 0;
};

// A type-erased list field.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t n) = 0;
    // Visits element i as a field named by its index.
    virtual void VisitElement(class FieldVisitor& v, std::size_t i) = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T t) {
    { EnumNames(t) } -> std::convertible_to<std::span<const char* const>>;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Value(std::string_view name, bool& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, int& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, float& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, double& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, std::string& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, Vec2& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, Vec2Int& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, Vec3& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, Quat& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, Rgba& v, const FieldInfo& info) = 0;
    virtual void Value(std::string_view name, ObjectRef& v, const FieldInfo& info) = 0;
    virtual void ComponentRef(std::string_view name, ComponentRefAccess& ref, const FieldInfo& info) = 0;
    virtual void Asset(std::string_view name, AssetRefAccess& asset, const FieldInfo& info) = 0;
    // An enum stored as its index into `names`.
    virtual void Enum(std::string_view name, int& v, std::span<const char* const> names, const FieldInfo& info) = 0;
    // A nested record; `body` lists its fields.
    virtual void Record(std::string_view name, const std::function<void(FieldVisitor&)>& body, const FieldInfo& info) = 0;
    virtual void List(std::string_view name, ListAccess& list, const FieldInfo& info) = 0;

    // The one entry point that component code calls.
    template <class T>
    void Field(std::string_view name, T& value, const FieldInfo& info = {});
};

namespace platform_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
class TypedComponentRef final : public ComponentRefAccess {
public:
    explicit TypedComponentRef(Ref<T>& ref) : ref_(ref) {}
    Component* Get() const override { return ref_.Get(); }
    bool Assign(Component* c) override;
    void Clear() override { ref_.Reset(); }

private:
    Ref<T>& ref_;
};

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : v_(v) {}
    std::size_t Size() const override { return v_.size(); }
    void Resize(std::size_t n) override { v_.resize(n); }
    void VisitElement(FieldVisitor& v, std::size_t i) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = v_[i];
            v.Field(std::to_string(i), b);
            v_[i] = b;
        } else {
            v.Field(std::to_string(i), v_[i]);
        }
    }

private:
    std::vector<T>& v_;
};

}  // namespace platform_detail

// Asset handle types provide `AsAssetAccess()` returning an object derived from AssetRefAccess.
template <class T>
concept AssetField = requires(T& t) {
    { t.AsAssetAccess() } -> std::derived_from<AssetRefAccess>;
};

template <class T>
void FieldVisitor::Field(std::string_view name, T& value, const FieldInfo& info) {
    if constexpr (platform_detail::IsRef<T>::value) {
        if constexpr (std::is_same_v<T, ObjectRef>) {
            Value(name, value, info);
        } else {
            platform_detail::TypedComponentRef access(value);
            ComponentRef(name, access, info);
        }
    } else if constexpr (platform_detail::IsVector<T>::value) {
        platform_detail::VectorAccess<typename T::value_type> access(value);
        List(name, access, info);
    } else if constexpr (NamedEnum<T>) {
        int i = static_cast<int>(value);
        Enum(name, i, EnumNames(value), info);
        value = static_cast<T>(i);
    } else if constexpr (AssetField<T>) {
        auto access = value.AsAssetAccess();
        Asset(name, access, info);
    } else if constexpr (HasFields<T>) {
        Record(name, [&value](FieldVisitor& v) { value.Fields(v); }, info);
    } else {
        Value(name, value, info);
    }
}
