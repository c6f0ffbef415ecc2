// AnimController - parameters, transition evaluation and the record of calls.
#include "platform/anim/AnimController.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/numbers/CharConv.h"

namespace {
// Runs the state machine over parameters_, a runtime copy of the declared parameters that Bind
// fills and that setters and fired transitions write. A setter records its call first and then
// asks Writable whether the value may change; OnUpdate reads the values through Holds and switches
// state through Enter. state_ is an index into the asset's states, with -1 when none is bound, so
// the getters and OnUpdate test it before they touch the asset. Bind has to run again when the
// controller changes, because state_ and the condition indexes belong to one asset.
constexpr const char* kOpNames[] = {"SetBool",      "SetInteger", "SetFloat",  "SetTrigger",
                                    "ResetTrigger", "SetEnabled", "EnterState"};
// CurrentState and Pose return references, so their empty answer must be an object that outlives
// the call.
const std::string kNone;

// The shortest text that reads back as the same float ("0.1", not "0.10000000149").
std::string FloatText(float f) {
    char buf[32];
    auto [end, ec] = FloatToChars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
}  // namespace

// The names are looked up by enum value, so kOpNames must keep the order of AnimOp.
std::span<const char* const> EnumNames(AnimOp) { return kOpNames; }

void AnimController::SetController(AssetRef<AnimControllerAsset> asset) {
    controller_ = std::move(asset);
    Bind();
}

// Resets values, warnings, state and time, but leaves names_ and calls_ alone, so the record goes
// on across a change of controller and names learned earlier still label it.
void AnimController::Bind() {
    parameters_.clear();
    warned_.clear();
    state_ = -1;
    stateTime_ = 0;
    const AnimControllerAsset* a = controller_.Get();
    if (!a) return;
    for (const AnimParameterSpec& p : a->parameters) {
        parameters_.push_back({p.id, p.type, p.defaultValue});
        names_[p.id] = p.name;
    }
    state_ = a->defaultState;
}

std::string AnimController::ParameterName(int id) const {
    auto it = names_.find(id);
    return it != names_.end() ? it->second : "#" + std::to_string(id);
}

// emplace keeps an entry that is already there, so a name call never replaces a declared name;
// Bind does overwrite.
void AnimController::Remember(std::string_view name) { names_.emplace(NameHash(name), std::string(name)); }

void AnimController::Record(AnimOp op, int id, std::string value) {
    calls_.push_back({GetWorld().GetTime().FrameCount(), op, id, ParameterName(id), std::move(value)});
}

const AnimController::Parameter* AnimController::Find(int id) const {
    for (const Parameter& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

AnimController::Parameter* AnimController::Find(int id) {
    for (Parameter& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

// Finds the parameter a setter may write, or creates it with value 0 when no controller is set.
// The pointer leads into parameters_, so it must be used before anything else is added to that
// vector.
AnimController::Parameter* AnimController::Writable(int id, AnimParameterType type, const char* call) {
    if (Parameter* p = Find(id)) {
        if (p->type == type) return p;
        // insert reports true only for a new id, which keeps the log to one line per id until Bind
        // clears the set.
        if (warned_.insert(id).second)
            GetWorld().Log().Write("ANIM: " + Object().Path() + ": parameter \"" + ParameterName(id) + "\" is a " +
                                   EnumNames(p->type)[static_cast<std::size_t>(p->type)] + "; " + call +
                                   " does not apply and is ignored");
        return nullptr;
    }
    if (!controller_) {
        parameters_.push_back({id, type, 0});
        return &parameters_.back();
    }
    if (warned_.insert(id).second)
        GetWorld().Log().Write("ANIM: " + Object().Path() + ": the controller \"" + controller_.Name() +
                               "\" has no parameter \"" + ParameterName(id) + "\"; " + call + " is ignored");
    return nullptr;
}

void AnimController::SetBool(int id, bool value) {
    Record(AnimOp::SetBool, id, value ? "true" : "false");
    if (Parameter* p = Writable(id, AnimParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}

void AnimController::SetInteger(int id, int value) {
    Record(AnimOp::SetInteger, id, std::to_string(value));
    if (Parameter* p = Writable(id, AnimParameterType::Int, "SetInteger")) p->value = static_cast<float>(value);
}

void AnimController::SetFloat(int id, float value) {
    Record(AnimOp::SetFloat, id, FloatText(value));
    if (Parameter* p = Writable(id, AnimParameterType::Float, "SetFloat")) p->value = value;
}

void AnimController::SetTrigger(int id) {
    Record(AnimOp::SetTrigger, id, "");
    if (Parameter* p = Writable(id, AnimParameterType::Trigger, "SetTrigger")) p->value = 1;
}

void AnimController::ResetTrigger(int id) {
    Record(AnimOp::ResetTrigger, id, "");
    if (Parameter* p = Writable(id, AnimParameterType::Trigger, "ResetTrigger")) p->value = 0;
}

bool AnimController::GetBool(int id) const {
    const Parameter* p = Find(id);
    return p && (p->type == AnimParameterType::Bool || p->type == AnimParameterType::Trigger) && p->value != 0;
}

int AnimController::GetInteger(int id) const {
    const Parameter* p = Find(id);
    return p && p->type == AnimParameterType::Int ? static_cast<int>(p->value) : 0;
}

float AnimController::GetFloat(int id) const {
    const Parameter* p = Find(id);
    return p && p->type == AnimParameterType::Float ? p->value : 0.0f;
}

bool AnimController::IsTriggerSet(int id) const {
    const Parameter* p = Find(id);
    return p && p->type == AnimParameterType::Trigger && p->value != 0;
}

void AnimController::SetEnabled(bool enabled) {
    // Pushed directly, because Record would look up a parameter name for id 0.
    calls_.push_back({GetWorld().GetTime().FrameCount(), AnimOp::SetEnabled, 0, "", enabled ? "true" : "false"});
    Component::SetEnabled(enabled);
}

const std::string& AnimController::CurrentState() const {
    return state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : kNone;
}

const std::string& AnimController::Pose() const {
    return state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].pose : kNone;
}

// With a duration of 0.5 and 1.25 seconds in the state, played is 2.5: a looping state gives 0.5,
// any other gives 1.
float AnimController::Progress() const {
    if (state_ < 0) return 0;
    const AnimStateSpec& s = controller_->states[static_cast<std::size_t>(state_)];
    float played = stateTime_ / s.duration;
    if (!s.loop) return played < 1 ? played : 1.0f;
    return played - std::floor(played);
}

bool AnimController::Holds(const AnimCondition& c) const {
    // Declared parameters sit at their declaration index (Bind keeps the order).
    float v = parameters_[c.parameter].value;
    switch (c.kind) {
        case AnimConditionKind::Equals: return v == c.value;
        case AnimConditionKind::Greater: return v > c.value;
        case AnimConditionKind::Less: return v < c.value;
        case AnimConditionKind::Set: return v != 0;
    }
    return false;
}

void AnimController::OnUpdate() {
    if (state_ < 0) return;
    const AnimControllerAsset& a = *controller_;
    stateTime_ += GetWorld().GetTime().DeltaTime();
    // This is not wrapped for looping states, so once an exit time of 0.5 is reached it stays
    // reached in later rounds.
    const float played = stateTime_ / a.states[static_cast<std::size_t>(state_)].duration;
    for (const AnimTransition& t : a.transitions) {
        // A transition from "any" is skipped only when its target is current; a named one is
        // skipped unless its source is current. A named transition from a state to itself
        // therefore can fire and restarts that state's time.
        if (t.from == AnimTransition::kAnyState ? t.to == state_ : t.from != state_) continue;
        if (t.exitTime && played < *t.exitTime) continue;
        bool holds = true;
        for (const AnimCondition& c : t.conditions) holds = holds && Holds(c);
        if (!holds) continue;
        // Triggers are cleared only after every condition has held, so a transition that fails on
        // another condition leaves them set for a later one or a later frame.
        for (const AnimCondition& c : t.conditions)
            if (c.kind == AnimConditionKind::Set) parameters_[c.parameter].value = 0;
        Enter(t.to);
        return;
    }
}

// Takes the old state's name before state_ changes. Time past the exit point is dropped: the new
// state starts at 0 and first advances in the next update.
void AnimController::Enter(int state) {
    const AnimControllerAsset& a = *controller_;
    const std::string& from = a.states[static_cast<std::size_t>(state_)].name;
    const AnimStateSpec& to = a.states[static_cast<std::size_t>(state)];
    World& w = GetWorld();
    calls_.push_back({w.GetTime().FrameCount(), AnimOp::EnterState, 0, to.name, to.pose});
    if (w.GetTrace().Enabled())
        w.GetTrace().Emit("anim", {{"object", Object().Path()}, {"from", from}, {"to", to.name}, {"pose", to.pose}});
    state_ = state;
    stateTime_ = 0;
}
