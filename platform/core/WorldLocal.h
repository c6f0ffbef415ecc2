// WorldLocal - a value declared once (usually as a static member) but held by each world apart: every
// world starts from the declared initial value and changes only its own copy.
#pragma once

#include <utility>

#include "platform/core/WorldLocals.h"

template <class T>
class WorldLocal {
public:
    explicit WorldLocal(T initial = T{}) : initial_(std::move(initial)) {}
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    // This world's value (made from the initial value on first use).
    T& In(World& world) const { return platform_detail::LocalsOf(world).Get(this, initial_); }
    // This world's value when it made one, else nullptr; reading this way makes nothing.
    T* Find(World& world) const { return platform_detail::LocalsOf(world).template Find<T>(this); }

private:
    T initial_;
};
