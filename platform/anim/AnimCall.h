// AnimCall - one recorded call on an animation controller, or one state change it made, for tests and bots.
#pragma once

#include <cstdint>
#include <span>
#include <string>

enum class AnimOp { SetBool, SetInteger, SetFloat, SetTrigger, ResetTrigger, SetEnabled, EnterState };
std::span<const char* const> EnumNames(AnimOp);

struct AnimCall {
    std::int64_t frame = 0;
    AnimOp op = AnimOp::SetBool;
    int parameterId = 0;  // 0 for SetEnabled and EnterState
    std::string parameter;  // the parameter's name when known, else "#<id>"; the state's name for EnterState
    std::string value;  // "true"/"false", "2", "0.5"; empty for triggers; the pose for EnterState

    bool operator==(const AnimCall&) const = default;
};
