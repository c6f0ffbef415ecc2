// WorldLocals - the values a world keeps for declarations made once for the whole program (an event
// the game subscribes to by class, an Instance slot): one value per declaration, made on first use and
// gone with the world, so two worlds in one process never see each other's subscribers or instances.
#pragma once

#include <memory>
#include <unordered_map>

class World;

class WorldLocals {
public:
    // The value for `key`, made as a copy of `initial` on first use.
    template <class T>
    T& Get(const void* key, const T& initial) {
        std::shared_ptr<void>& slot = values_[key];
        if (!slot) slot = std::make_shared<T>(initial);
        return *static_cast<T*>(slot.get());
    }
    // The value for `key`, or nullptr when this world never made one.
    template <class T>
    T* Find(const void* key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<const void*, std::shared_ptr<void>> values_;  // keyed by the declaration's address
};

namespace platform_detail {
// The world's locals; defined with World so that declarations need only a forward declaration of it.
WorldLocals& LocalsOf(World& world);
}  // namespace platform_detail
