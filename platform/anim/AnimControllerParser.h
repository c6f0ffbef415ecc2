// AnimControllerParser - reads an animation controller from its JSON, checking every field.
//
//   { "parameters": [ { "name": "running", "type": "bool", "default": false },
//                     { "name": "emotion", "type": "int" }, { "name": "jump", "type": "trigger" } ],
//     "states": [ { "name": "Idle", "pose": "idle", "duration": 1.0, "loop": true }, ... ],
//     "defaultState": "Idle",
//     "transitions": [ { "from": "any", "to": "Jump", "conditions": [ { "parameter": "jump", "kind": "set" } ] },
//                      { "from": "Land", "to": "Run", "exitTime": 1.0 } ] }
//
// Condition kinds by parameter type: bool "equals" (value true/false); int "equals", "greater", "less"
// (whole-number value); float "greater", "less"; trigger "set" (no value). A transition needs at least one
// condition or an exit time. "any" is reserved for transitions that leave every state.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimControllerAsset.h"

// Throws ContentError naming `file` and the field ("transitions[2].conditions[0].kind").
AnimControllerAsset ParseAnimController(const nlohmann::json& j, const std::string& name, const std::string& file);
