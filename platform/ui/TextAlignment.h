// TextAlignment - where a text sits in its rectangle: upper/middle/lower by left/center/right.
#pragma once

#include <span>

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The names scene files use for it.
inline std::span<const char* const> EnumNames(TextAlignment) {
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    return kNames;
}
