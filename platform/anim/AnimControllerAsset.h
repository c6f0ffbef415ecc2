// AnimControllerAsset - an authored animation state machine: typed parameters, states that each give a
// pose, and the transitions between them. Loaded from content/anims/NAME.json (asset kind "anim").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

enum class AnimParameterType { Bool, Int, Float, Trigger };
std::span<const char* const> EnumNames(AnimParameterType);

struct AnimParameterSpec {
    std::string name;
    int id = 0;  // NameHash(name)
    AnimParameterType type = AnimParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1; ints: a whole number
};

struct AnimStateSpec {
    std::string name;
    std::string pose;  // what the renderer shows: "idle", "bob", "squash", "spin", "lean", "fall", "hop", "gape"...
    float duration = 1;  // seconds, > 0
    bool loop = false;
};

// Which test a condition makes; the kinds allowed depend on the parameter's type:
// bool: Equals; int: Equals, Greater, Less; float: Greater, Less; trigger: Set.
enum class AnimConditionKind { Equals, Greater, Less, Set };
std::span<const char* const> EnumNames(AnimConditionKind);

struct AnimCondition {
    std::size_t parameter = 0;  // index into AnimControllerAsset::parameters
    AnimConditionKind kind = AnimConditionKind::Set;
    float value = 0;  // bool as 0/1, int as a whole number
};

struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimCondition> conditions;
    std::optional<float> exitTime;  // fraction of the source state that must have played, 0..1
};

struct AnimControllerAsset {
    static constexpr const char* kAssetKind = "anim";

    std::string name;
    std::string file;  // for messages
    std::vector<AnimParameterSpec> parameters;
    std::vector<AnimStateSpec> states;
    int defaultState = 0;
    std::vector<AnimTransition> transitions;  // evaluated in this order

    // Index of the parameter with this id, or -1.
    int FindParameter(int id) const;
    // Index of the state with this name, or -1.
    int FindState(std::string_view stateName) const;
};
