// AnimController - an object's animation state machine: typed parameters addressed by ids, and states
// that give the renderer a pose and a progress within it.
//
// The authored controller (setting `controller`, an "anim" asset) declares the parameters, states and
// transitions. Each frame, while enabled and active, the controller advances the current state's time
// and fires the first transition, in file order, whose conditions hold (and whose exit time, if any, has
// passed); that transition consumes the triggers it tests. One transition at most per frame. A
// transition from "any" never re-enters the state that is already current. Disabling keeps the state and
// the parameters as they are.
//
// Without an authored controller the component is a plain parameter store: each parameter takes the type
// of its first setter. With one, only the declared parameters exist; a call on an undeclared one, or with
// the wrong type, writes one log line (once per parameter) and changes nothing. Every call is recorded
// in Calls() either way.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimCall.h"
#include "platform/anim/AnimControllerAsset.h"
#include "platform/anim/NameHash.h"
#include "platform/content/AssetRef.h"
#include "platform/core/Component.h"

class AnimController : public Component {
public:
    // The id of a parameter name; the same for every controller, run and machine.
    static int StringToHash(std::string_view name) { return NameHash(name); }

    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    // A trigger stays set until a transition that tests it fires, or until it is reset.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;

    // Name forms of the same calls (the name is kept, so records show it).
    void SetBool(std::string_view name, bool value) {
        Remember(name);
        SetBool(NameHash(name), value);
    }
    void SetInteger(std::string_view name, int value) {
        Remember(name);
        SetInteger(NameHash(name), value);
    }
    void SetFloat(std::string_view name, float value) {
        Remember(name);
        SetFloat(NameHash(name), value);
    }
    void SetTrigger(std::string_view name) {
        Remember(name);
        SetTrigger(NameHash(name));
    }
    void ResetTrigger(std::string_view name) {
        Remember(name);
        ResetTrigger(NameHash(name));
    }

    // Enables or disables evaluation, recording the call. It hides Component::SetEnabled so that calls on
    // an AnimController are recorded; a call through a plain Component reference changes the flag unrecorded.
    void SetEnabled(bool enabled);

    // Uses `asset` from now on: parameters take their declared defaults, the default state is entered.
    void SetController(AssetRef<AnimControllerAsset> asset);
    const AssetRef<AnimControllerAsset>& Controller() const { return controller_; }

    // For the renderer: the current state's name and pose (empty without a controller), and the fraction
    // 0..1 of the state played (wrapping for looping states, held at 1 for the others).
    const std::string& CurrentState() const;
    const std::string& Pose() const;
    float Progress() const;
    // Seconds spent in the current state.
    float StateTime() const { return stateTime_; }

    const std::vector<AnimCall>& Calls() const { return calls_; }
    // The parameter's name, or "#<id>" when no declaration or name call gave one.
    std::string ParameterName(int id) const;

    void Fields(FieldVisitor& v) override { v.Field("controller", controller_); }
    void OnCreate() override { Bind(); }
    void OnUpdate() override;

private:
    struct Parameter {
        int id = 0;
        AnimParameterType type = AnimParameterType::Bool;
        float value = 0;  // bools and triggers as 0/1
    };

    void Bind();
    // The parameter to write for a setter of `type`; nullptr (after one log line) when it cannot be written.
    Parameter* Writable(int id, AnimParameterType type, const char* call);
    const Parameter* Find(int id) const;
    Parameter* Find(int id);
    void Record(AnimOp op, int id, std::string value);
    void Remember(std::string_view name);
    bool Holds(const AnimCondition& c) const;
    void Enter(int state);

    AssetRef<AnimControllerAsset> controller_;
    std::vector<Parameter> parameters_;  // declared order with a controller; first-use order without
    std::map<int, std::string> names_;  // parameter names known from declarations and name calls
    std::set<int> warned_;  // ids already logged as unusable
    int state_ = -1;
    float stateTime_ = 0;
    std::vector<AnimCall> calls_;
};
