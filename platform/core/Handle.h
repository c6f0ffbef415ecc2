// Handle - weak, generation-checked references to scene objects and components.
//
// The world keeps one slot table per kind. A handle names a slot and the generation it was made for; it
// resolves to the object only while that object is alive. Destroying an object kills its slot at once, so
// every handle to it reads as not alive from then on, and the slot's memory goes at the end of the frame.
// Handles hold the table weakly, so a handle that outlives its world also reads as not alive.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class SceneObject;
class Component;

namespace platform_detail {

template <class T>
class SlotTable {
public:
    struct Slot {
        T* ptr = nullptr;
        std::uint32_t generation = 1;
        bool alive = false;
    };

    std::uint32_t Acquire(T* ptr) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index].ptr = ptr;
        slots_[index].alive = true;
        return index;
    }
    // The object is dead: handles stop resolving, the slot is not yet reusable.
    void Kill(std::uint32_t index) { slots_[index].alive = false; }
    // The object's memory is gone: the slot may serve a new object under a new generation.
    void Release(std::uint32_t index) {
        Slot& s = slots_[index];
        s.ptr = nullptr;
        s.alive = false;
        ++s.generation;
        free_.push_back(index);
    }
    std::uint32_t Generation(std::uint32_t index) const { return slots_[index].generation; }
    T* Resolve(std::uint32_t index, std::uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return (s.alive && s.generation == generation) ? s.ptr : nullptr;
    }

private:
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// Scene objects have their own table; every other handle type is a component kind.
template <class T>
struct SlotBaseOf {
    using type = Component;
};
template <>
struct SlotBaseOf<SceneObject> {
    using type = SceneObject;
};
template <class T>
using SlotBase = typename SlotBaseOf<T>::type;

}  // namespace platform_detail

// A weak reference to a scene object (Ref<SceneObject>, also spelled ObjectRef) or to a component.
// "Set and alive" is the one question: IsAlive(), or the bool conversion.
template <class T>
class Ref {
    using Base = platform_detail::SlotBase<T>;
    using Table = platform_detail::SlotTable<Base>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::weak_ptr<Table>& table, std::uint32_t index, std::uint32_t generation)
        : table_(table), tableId_(table.lock().get()), index_(index), generation_(generation) {}
    // A handle to the same object as `other`, when the object is of type T (otherwise unset).
    template <class U>
        requires std::is_same_v<platform_detail::SlotBase<U>, Base>
    static Ref FromOther(const Ref<U>& other) {
        U* p = other.Get();
        if (!p || !dynamic_cast<T*>(static_cast<Base*>(p))) return {};
        return Ref(other.table_, other.index_, other.generation_);
    }
    // Widening conversion: a handle to a derived type converts to a handle to its base.
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : table_(other.table_), tableId_(other.tableId_), index_(other.index_), generation_(other.generation_) {}

    // The object while it is alive, otherwise nullptr.
    T* Get() const {
        if (!tableId_) return nullptr;
        auto table = table_.lock();
        if (!table) return nullptr;
        return static_cast<T*>(table->Resolve(index_, generation_));
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    // Whether the handle was ever given an object (alive or not).
    bool IsSet() const { return tableId_ != nullptr; }

    // Dereferencing a dead handle is a programming error.
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced a handle whose object is not alive");
        return p;
    }
    T& operator*() const { return *operator->(); }

    void Reset() { *this = Ref(); }

    // Two handles are equal when they name the same object (both unset counts as equal).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return tableId_ == o.tableId_ && index_ == o.index_ && generation_ == o.generation_;
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }

private:
    template <class U>
    friend class Ref;

    std::weak_ptr<Table> table_;
    const void* tableId_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

using ObjectRef = Ref<SceneObject>;
