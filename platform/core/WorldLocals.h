// WorldLocals - the values a world keeps for declarations made once for the whole program (an event
// the game subscribes to by class, an Instance slot): one value per declaration, made on first use and
// gone with the world, so two worlds in one process never see each other's subscribers or instances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class World;

class WorldLocals {
public:
    // The value for `key`, made as a copy of `initial` on first use.
    template <class T>
    T& Get(const void* key, const T& initial) {
        if (!slots_.empty())
            if (const Slot& found = slots_[IndexOf(key)]; found.key) return *static_cast<T*>(found.value.get());
        std::shared_ptr<void> value = std::make_shared<T>(initial);
        if (2 * (count_ + 1) > slots_.size()) Grow();
        Slot& slot = slots_[IndexOf(key)];
        if (!slot.key) {
            slot.key = key;
            slot.value = std::move(value);
            ++count_;
        }
        return *static_cast<T*>(slot.value.get());
    }
    // The value for `key`, or nullptr when this world never made one.
    template <class T>
    T* Find(const void* key) const {
        if (slots_.empty()) return nullptr;
        const Slot& slot = slots_[IndexOf(key)];
        return slot.key ? static_cast<T*>(slot.value.get()) : nullptr;
    }

private:
    // Looked up many times a frame (every Instance and every event by class): an open-addressed table,
    // a power of two long and at most half full, probed in order from the key's hash; keys never leave.
    struct Slot {
        const void* key = nullptr;  // the declaration's address; null: empty
        std::shared_ptr<void> value;
    };
    std::size_t IndexOf(const void* key) const {
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(key);
        std::size_t i = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (Slot& s : old)
            if (s.key) slots_[IndexOf(s.key)] = std::move(s);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

namespace platform_detail {
// The world's locals; defined with World so that declarations need only a forward declaration of it.
WorldLocals& LocalsOf(World& world);
}  // namespace platform_detail
