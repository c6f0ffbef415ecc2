// WorldEvent - an event the game names by class (TouchInput::OnFingerDown, StairClimb::OnClimbStart)
// whose subscriptions live in each world: a component subscribes in its own world, and raising in a
// world calls that world's subscribers only. A world that goes takes its subscriptions with it.
#pragma once

#include <concepts>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WorldLocal.h"

template <class... Args>
class WorldEvent {
public:
    using Callback = typename Event<Args...>::Callback;

    WorldEvent() = default;
    WorldEvent(const WorldEvent&) = delete;
    WorldEvent& operator=(const WorldEvent&) = delete;

    // The event as `world` holds it: for subscribers that are not components of a world (tests, bots,
    // benchmarks), and for counting.
    Event<Args...>& In(World& world) const { return events_.In(world); }

    // A component subscribes and unsubscribes in the world it belongs to.
    template <std::derived_from<Component> C>
    void Subscribe(C* owner, void (C::*method)(Args...)) const {
        In(owner->GetWorld()).Subscribe(owner, method);
    }
    template <std::derived_from<Component> C>
    void Unsubscribe(C* owner, void (C::*method)(Args...)) const {
        if (Event<Args...>* event = events_.Find(owner->GetWorld())) event->Unsubscribe(owner, method);
    }

    // Calls the subscribers in `world`, in subscription order.
    void Raise(World& world, Args... args) const {
        if (const Event<Args...>* event = events_.Find(world)) event->Raise(args...);
    }

private:
    WorldLocal<Event<Args...>> events_;
};
