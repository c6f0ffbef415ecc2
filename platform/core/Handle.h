// Handle - weak, generation-checked references to scene objects and components.
//
// The world keeps one slot table per kind. A handle names a slot and the generation it was made for; it
// resolves to the object only while that object is alive. Destroying an object kills its slot at once, so
// every handle to it reads as not alive from then on, and the slot's memory goes at the end of the frame.
// Handles share the table with the world; when the world goes it closes the table, so a handle that
// outlives its world also reads as not alive. The sharing count is a plain integer, not an atomic: the
// engine runs on one thread, and handles are copied and resolved many times a frame.
#pragma once

#include <cassert>
#include <cstdint>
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
    // The world is gone: nothing resolves any more.
    void Close() {
        slots_.clear();
        free_.clear();
    }

private:
    template <class U>
    friend class TablePtr;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint32_t shares_ = 0;  // TablePtrs holding the table; the last one frees it
};

// A counted pointer to a slot table, shared by the world and every handle into it.
template <class T>
class TablePtr {
public:
    TablePtr() = default;
    explicit TablePtr(SlotTable<T>* table) : table_(table) { Share(); }
    TablePtr(const TablePtr& o) : table_(o.table_) { Share(); }
    TablePtr(TablePtr&& o) noexcept : table_(o.table_) { o.table_ = nullptr; }
    TablePtr& operator=(const TablePtr& o) {
        if (table_ != o.table_) {
            Drop();
            table_ = o.table_;
            Share();
        }
        return *this;
    }
    TablePtr& operator=(TablePtr&& o) noexcept {
        if (this != &o) {
            Drop();
            table_ = o.table_;
            o.table_ = nullptr;
        }
        return *this;
    }
    ~TablePtr() { Drop(); }

    SlotTable<T>* get() const { return table_; }
    SlotTable<T>* operator->() const { return table_; }
    explicit operator bool() const { return table_ != nullptr; }

private:
    void Share() {
        if (table_) ++table_->shares_;
    }
    void Drop() {
        if (table_ && --table_->shares_ == 0) Free(table_);
        table_ = nullptr;
    }
    // Out of line: inlined into a handle's destructor, the delete makes GCC warn of a use after free
    // that the count rules out (-Wuse-after-free reasons about each inlined copy on its own).
    [[gnu::noinline]] static void Free(SlotTable<T>* table) { delete table; }

    SlotTable<T>* table_ = nullptr;
};

// The world's own share of a table: closes it when the world goes, so that handles read as not alive.
template <class T>
class OwnedTable {
public:
    OwnedTable() : table_(new SlotTable<T>()) {}
    OwnedTable(const OwnedTable&) = delete;
    OwnedTable& operator=(const OwnedTable&) = delete;
    ~OwnedTable() { table_->Close(); }

    SlotTable<T>* get() const { return table_.get(); }
    SlotTable<T>* operator->() const { return table_.get(); }

private:
    TablePtr<T> table_;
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
    Ref(Table* table, std::uint32_t index, std::uint32_t generation)
        : table_(table), index_(index), generation_(generation) {}
    // A handle to the same object as `other`, when the object is of type T (otherwise unset).
    template <class U>
        requires std::is_same_v<platform_detail::SlotBase<U>, Base>
    static Ref FromOther(const Ref<U>& other) {
        U* p = other.Get();
        if (!p || !dynamic_cast<T*>(static_cast<Base*>(p))) return {};
        return Ref(other.table_.get(), other.index_, other.generation_);
    }
    // Widening conversion: a handle to a derived type converts to a handle to its base.
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : table_(other.table_), index_(other.index_), generation_(other.generation_) {}

    // The object while it is alive, otherwise nullptr.
    T* Get() const {
        return table_ ? static_cast<T*>(table_->Resolve(index_, generation_)) : nullptr;
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    // Whether the handle was ever given an object (alive or not).
    bool IsSet() const { return table_.get() != nullptr; }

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
        return table_.get() == o.table_.get() && index_ == o.index_ && generation_ == o.generation_;
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }

private:
    template <class U>
    friend class Ref;

    platform_detail::TablePtr<Base> table_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

using ObjectRef = Ref<SceneObject>;
