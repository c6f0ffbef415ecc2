// AnimControllerAsset - look-ups and the names of the enums as content files spell them.
#include "platform/anim/AnimControllerAsset.h"

namespace {
// Holds the spellings of the two enums in content files and the linear look-ups that give the
// first matching index or -1. The name arrays are indexed by enum value, so they must keep the
// enums' order.
constexpr const char* kParameterTypeNames[] = {"bool", "int", "float", "trigger"};
constexpr const char* kConditionKindNames[] = {"equals", "greater", "less", "set"};
}  // namespace

// The argument only selects the overload; its value is not read.
std::span<const char* const> EnumNames(AnimParameterType) { return kParameterTypeNames; }
std::span<const char* const> EnumNames(AnimConditionKind) { return kConditionKindNames; }

int AnimControllerAsset::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimControllerAsset::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}
