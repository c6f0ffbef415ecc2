// AnimControllerParser - strict reading of controller files: unknown keys, wrong types and dangling names
// are refused with the file and the path of the field.
#include "platform/anim/AnimControllerParser.h"

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/anim/NameHash.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonFields.h"

using nlohmann::json;

namespace {

// Turns a controller's JSON into an AnimControllerAsset and stops at the first problem by throwing
// ContentError. Reader knows the file name and makes the typed checks; the Read functions each
// take one record and its path, so an error can point at a spot such as "states[1].duration".
// Parameters and states must be read before the default state and the transitions, which turn
// names into indexes by searching the asset filled so far. AnimController uses those indexes
// without a range check and relies on the checks made here.
constexpr const char* kAny = "any";

std::string Item(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Typed access to JSON values: a method returns the converted value or throws through Fail, so
// callers carry on without testing for errors. Its only state is the file name, which lets one
// const Reader serve the whole parse.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // The noreturn mark lets a function with a result, such as Enum, end in a call to Fail with no
    // return after it.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file_, "", field, problem);
    }

    // Refuses keys outside `allowed` (a misspelt key would otherwise be ignored without a word).
    void CheckKeys(const json& j, const std::string& path, const std::set<std::string>& allowed) const {
        // Testing this first reports the real cause. A look-up by key in a list finds nothing, so
        // Required would otherwise call the first field missing.
        if (!j.is_object()) Fail(path, "expected a record {...}, found " + Describe(j));
        for (const auto& [key, _] : j.items())
            if (!allowed.count(key)) Fail(Join(path, key), "no such field (check the spelling)");
    }

    // At the top level the path is empty and the key stands alone, giving "states" and not
    // ".states".
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    // Null means the key is absent. A key whose value is a JSON null counts as present and is then
    // refused by the typed methods. The pointer leads into `j` and lives no longer than it.
    const json* Optional(const json& j, const std::string& key) const {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    const json& Required(const json& j, const std::string& path, const std::string& key) const {
        const json* v = Optional(j, key);
        if (!v) Fail(Join(path, key), "missing");
        return *v;
    }

    std::string Text(const json& v, const std::string& field) const {
        if (!v.is_string() || v.get<std::string>().empty())
            Fail(field, "expected a non-empty text, found " + Describe(v));
        return v.get<std::string>();
    }
    bool Bool(const json& v, const std::string& field) const {
        if (!v.is_boolean()) Fail(field, "expected true or false, found " + Describe(v));
        return v.get<bool>();
    }
    int Int(const json& v, const std::string& field) const {
        // The test goes by how the number is written: 2 passes, while 2.0 is a floating-point
        // value and is refused.
        if (!v.is_number_integer()) Fail(field, "expected a whole number, found " + Describe(v));
        // Read wider than int so that the range can be tested before narrowing: 3000000000 is
        // refused here and does not wrap to a negative number.
        auto i = v.get<long long>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            Fail(field, "number out of range");
        return static_cast<int>(i);
    }
    float Number(const json& v, const std::string& field) const {
        if (!v.is_number()) Fail(field, "expected a number, found " + Describe(v));
        double d = v.get<double>();
        if (!std::isfinite(d)) Fail(field, "expected a finite number");
        return static_cast<float>(d);
    }
    const json& List(const json& v, const std::string& field) const {
        if (!v.is_array()) Fail(field, "expected a list [...], found " + Describe(v));
        return v;
    }
    template <class E>
    E Enum(const json& v, const std::string& field) const {
        // E{} only picks the EnumNames overload. The position of the matching name becomes the
        // enum value, and a value that is not text falls through to the same error as an unknown
        // name.
        auto names = EnumNames(E{});
        if (v.is_string())
            for (std::size_t i = 0; i < names.size(); ++i)
                if (v.get<std::string>() == names[i]) return static_cast<E>(i);
        std::string choices;
        // Puts " or " before the last name and commas between the others, as in "bool, int, float
        // or trigger".
        for (std::size_t i = 0; i < names.size(); ++i)
            choices += std::string(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
        Fail(field, "unknown " + std::string(std::is_same_v<E, AnimConditionKind> ? "condition kind " : "type ") +
                        Describe(v) + "; expected " + choices);
    }

private:
    std::string file_;
};

AnimParameterSpec ReadParameter(const Reader& r, const json& j, const std::string& path) {
    r.CheckKeys(j, path, {"name", "type", "default"});
    AnimParameterSpec p;
    p.name = r.Text(r.Required(j, path, "name"), path + ".name");
    p.id = NameHash(p.name);
    p.type = r.Enum<AnimParameterType>(r.Required(j, path, "type"), path + ".type");
    // Read after the type, which decides what JSON value is accepted. Without a default the value
    // stays 0: false, zero or unset.
    if (const json* d = r.Optional(j, "default")) {
        const std::string field = path + ".default";
        switch (p.type) {
            case AnimParameterType::Bool: p.defaultValue = r.Bool(*d, field) ? 1.0f : 0.0f; break;
            case AnimParameterType::Int: p.defaultValue = static_cast<float>(r.Int(*d, field)); break;
            case AnimParameterType::Float: p.defaultValue = r.Number(*d, field); break;
            case AnimParameterType::Trigger: r.Fail(field, "a trigger starts unset; remove the default");
        }
    }
    return p;
}

AnimStateSpec ReadState(const Reader& r, const json& j, const std::string& path) {
    r.CheckKeys(j, path, {"name", "pose", "duration", "loop"});
    AnimStateSpec s;
    s.name = r.Text(r.Required(j, path, "name"), path + ".name");
    // ReadTransition takes this word as every state before it looks at state names, so a state
    // called that could not be given as a source.
    if (s.name == kAny)
        r.Fail(path + ".name", "\"any\" is reserved for transitions from every state; rename the state");
    s.pose = r.Text(r.Required(j, path, "pose"), path + ".pose");
    s.duration = r.Number(r.Required(j, path, "duration"), path + ".duration");
    // AnimController divides the time in the state by this duration, so 0 must not get through.
    if (s.duration <= 0) r.Fail(path + ".duration", "must be more than 0 seconds");
    if (const json* l = r.Optional(j, "loop")) s.loop = r.Bool(*l, path + ".loop");
    return s;
}

// Searches the states read so far, so it gives right answers only once the whole states list is in
// the asset.
int StateIndex(const Reader& r, const AnimControllerAsset& a, const json& v, const std::string& field) {
    std::string stateName = r.Text(v, field);
    int i = a.FindState(stateName);
    if (i < 0) r.Fail(field, "no state named \"" + stateName + "\"");
    return i;
}

// Resolves the parameter first, because its type decides which kinds are allowed and how the value
// is read.
AnimCondition ReadCondition(const Reader& r, const AnimControllerAsset& a, const json& j, const std::string& path) {
    r.CheckKeys(j, path, {"parameter", "kind", "value"});
    AnimCondition c;
    const std::string paramField = path + ".parameter";
    std::string paramName = r.Text(r.Required(j, path, "parameter"), paramField);
    int p = a.FindParameter(NameHash(paramName));
    // The search goes by hash, so an undeclared name could hit the id of a declared parameter.
    // Comparing the names as well refuses it, where the condition would otherwise test the wrong
    // parameter.
    if (p < 0 || a.parameters[static_cast<std::size_t>(p)].name != paramName)
        r.Fail(paramField, "no parameter named \"" + paramName + "\" (declare it under parameters)");
    c.parameter = static_cast<std::size_t>(p);
    const AnimParameterSpec& param = a.parameters[c.parameter];
    const std::string kindField = path + ".kind";
    c.kind = r.Enum<AnimConditionKind>(r.Required(j, path, "kind"), kindField);

    using K = AnimConditionKind;
    bool allowed = false;
    // Spells out for the message what `allowed` tests in each case below; the two have to be
    // changed together.
    const char* choices = "";
    switch (param.type) {
        case AnimParameterType::Bool:
            allowed = c.kind == K::Equals;
            choices = "equals";
            break;
        case AnimParameterType::Int:
            allowed = c.kind == K::Equals || c.kind == K::Greater || c.kind == K::Less;
            choices = "equals, greater or less";
            break;
        case AnimParameterType::Float:
            allowed = c.kind == K::Greater || c.kind == K::Less;
            choices = "greater or less";
            break;
        case AnimParameterType::Trigger:
            allowed = c.kind == K::Set;
            choices = "set";
            break;
    }
    const std::string typeName = EnumNames(param.type)[static_cast<std::size_t>(param.type)];
    if (!allowed)
        r.Fail(kindField, "\"" + std::string(EnumNames(c.kind)[static_cast<std::size_t>(c.kind)]) +
                              "\" does not apply to the " + typeName + " parameter \"" + param.name + "\" (use " +
                              choices + ")");

    const std::string valueField = path + ".value";
    const json* v = r.Optional(j, "value");
    if (param.type == AnimParameterType::Trigger) {
        // Holds ignores the value for the kind `set`, so a value written here would have no
        // effect.
        if (v) r.Fail(valueField, "a trigger condition takes no value");
        return c;
    }
    if (!v) r.Fail(valueField, "missing");
    switch (param.type) {
        case AnimParameterType::Bool: c.value = r.Bool(*v, valueField) ? 1.0f : 0.0f; break;
        case AnimParameterType::Int: c.value = static_cast<float>(r.Int(*v, valueField)); break;
        // Only Float gets here, since triggers have already returned.
        default: c.value = r.Number(*v, valueField); break;
    }
    return c;
}

AnimTransition ReadTransition(const Reader& r, const AnimControllerAsset& a, const json& j, const std::string& path) {
    r.CheckKeys(j, path, {"from", "to", "conditions", "exitTime"});
    AnimTransition t;
    const json& from = r.Required(j, path, "from");
    // Only the source may be "any". As a target the word goes to StateIndex and fails, because no
    // state can bear that name.
    t.from = from.is_string() && from.get<std::string>() == kAny ? AnimTransition::kAnyState
                                                                 : StateIndex(r, a, from, path + ".from");
    t.to = StateIndex(r, a, r.Required(j, path, "to"), path + ".to");
    if (const json* list = r.Optional(j, "conditions")) {
        const std::string listPath = path + ".conditions";
        r.List(*list, listPath);
        for (std::size_t i = 0; i < list->size(); ++i)
            t.conditions.push_back(ReadCondition(r, a, (*list)[i], Item(listPath, i)));
    }
    if (const json* e = r.Optional(j, "exitTime")) {
        float exit = r.Number(*e, path + ".exitTime");
        if (exit < 0 || exit > 1) r.Fail(path + ".exitTime", "must be between 0 and 1 (a fraction of the state)");
        t.exitTime = exit;
    }
    // OnUpdate counts an empty condition list as holding, so without conditions the exit time is
    // all that holds a transition back. A missing list and an empty one are treated alike.
    if (t.conditions.empty() && !t.exitTime)
        r.Fail(path, "needs at least one condition or an exitTime, or it would fire every frame");
    return t;
}

}  // namespace

// Parameters and transitions may be left out, while states and defaultState are required. The
// caller gets a complete asset or an exception, never a partly read one.
AnimControllerAsset ParseAnimController(const json& j, const std::string& name, const std::string& file) {
    Reader r(file);
    r.CheckKeys(j, "", {"parameters", "states", "defaultState", "transitions"});
    AnimControllerAsset a;
    a.name = name;
    a.file = file;

    if (const json* list = r.Optional(j, "parameters")) {
        r.List(*list, "parameters");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = Item("parameters", i);
            AnimParameterSpec p = ReadParameter(r, (*list)[i], path);
            // Searching by id catches a repeated name as well as two names with the same hash. Ids
            // must be unique because AnimController::Find stops at the first match, which would
            // leave the second parameter out of a setter's reach.
            int clash = a.FindParameter(p.id);
            if (clash >= 0) {
                const std::string& other = a.parameters[static_cast<std::size_t>(clash)].name;
                r.Fail(path + ".name",
                       other == p.name ? "a second parameter named \"" + p.name + "\""
                                       : "\"" + p.name + "\" has the same id as \"" + other + "\"; rename one of them");
            }
            a.parameters.push_back(std::move(p));
        }
    }

    const json& states = r.List(r.Required(j, "", "states"), "states");
    if (states.empty()) r.Fail("states", "a controller needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string path = Item("states", i);
        AnimStateSpec s = ReadState(r, states[i], path);
        // Tested before the state is added, or it would find itself.
        if (a.FindState(s.name) >= 0) r.Fail(path + ".name", "a second state named \"" + s.name + "\"");
        a.states.push_back(std::move(s));
    }
    a.defaultState = StateIndex(r, a, r.Required(j, "", "defaultState"), "defaultState");

    if (const json* list = r.Optional(j, "transitions")) {
        r.List(*list, "transitions");
        // File order is kept because it is the priority: OnUpdate fires the first transition that
        // qualifies.
        for (std::size_t i = 0; i < list->size(); ++i)
            a.transitions.push_back(ReadTransition(r, a, (*list)[i], Item("transitions", i)));
    }
    return a;
}
