// HapticKind - the vibration patterns the game plays.
#pragma once

#include <span>

enum class HapticKind { LightImpact, MediumImpact, Success, Failure };
std::span<const char* const> EnumNames(HapticKind);
// "LightImpact", "MediumImpact", "Success", "Failure".
const char* HapticKindName(HapticKind kind);
