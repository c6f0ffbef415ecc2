// CapsuleDirection - the local axis a capsule collider runs along.
#pragma once

#include <span>

enum class CapsuleDirection { X, Y, Z };

inline std::span<const char* const> EnumNames(CapsuleDirection) {
    static constexpr const char* kNames[] = {"X", "Y", "Z"};
    return kNames;
}
