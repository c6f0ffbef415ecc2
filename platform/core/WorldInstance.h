// WorldInstance - the "Instance" slot of a component the game reaches by class (WordManager::Instance):
// each world publishes its own, so a second world in the process (a loader's scratch world, a validator,
// a test's mirror) never replaces the first one's.
#pragma once

#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldLocal.h"

template <class T>
class WorldInstance {
public:
    WorldInstance() = default;
    WorldInstance(const WorldInstance&) = delete;
    WorldInstance& operator=(const WorldInstance&) = delete;

    // Publishes a live component as the instance of its world.
    WorldInstance& operator=(const Ref<T>& instance) {
        T* component = instance.Get();
        assert(component && "published an instance that is not alive");
        if (component) slots_.In(component->GetWorld()) = instance;
        return *this;
    }
    // The instance published in `world`; not alive when there is none or it was destroyed.
    Ref<T> In(World& world) const {
        const Ref<T>* slot = slots_.Find(world);
        return slot ? *slot : Ref<T>{};
    }

private:
    WorldLocal<Ref<T>> slots_;
};
