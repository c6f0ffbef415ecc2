// Animation controller files: broken ones are refused naming the file and the field; good ones load
// through the asset loader and drive controllers made from templates.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ContentFolder.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/AnimControllerParser.h"
#include "platform/content/Template.h"
#include "platform/core/World.h"
#include "support/ExpectThrown.h"

using nlohmann::json;

namespace {

// A fragment without outer braces, to be joined into a whole file. Run leaves out "loop", so the
// key is optional.
const char* kStates = R"("states": [ { "name": "Idle", "pose": "idle", "duration": 1, "loop": true },
                                     { "name": "Run", "pose": "bob", "duration": 0.5 } ], "defaultState": "Idle")";
// One parameter each of bool, trigger and int, so that the cases below can pair a condition with a
// type it does not fit.
const char* kParams = R"("parameters": [ { "name": "running", "type": "bool" }, { "name": "jump", "type": "trigger" },
                                         { "name": "emotion", "type": "int" } ])";

// Wraps one transition in an otherwise valid controller, so a refusal can be put down to that
// transition, and its path starts with transitions[0].
std::string WithTransition(const std::string& transition) {
    return std::string("{ ") + kParams + ", " + kStates + R"(, "transitions": [ )" + transition + " ] }";
}

// The text is a std::string because WithTransition builds many of the cases at run time; the
// remaining members point to literals.
struct BrokenCase {
    const char* what;
    std::string text;
    const char* field;
    const char* problem;  // a fragment of the message
};

// Each text is well-formed JSON with one flaw. The cases with a wrong state name carry an
// exitTime, since a transition with neither a condition nor an exit time is refused for that
// reason instead. Indices in field paths count from zero: a repeated name is reported at the later
// state, states[1].name, not at the first.
const BrokenCase kBroken[] = {
    {"unknown target state", WithTransition(R"({ "from": "Idle", "to": "Fly", "exitTime": 1 })"), "transitions[0].to",
     "no state named \"Fly\""},
    {"unknown source state", WithTransition(R"({ "from": "Walk", "to": "Run", "exitTime": 1 })"), "transitions[0].from",
     "no state named \"Walk\""},
    {"unknown condition kind",
     WithTransition(
         R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "emotion", "kind": "bigger", "value": 1 } ] })"),
     "transitions[0].conditions[0].kind", "unknown condition kind \"bigger\""},
    {"kind that does not fit the type",
     WithTransition(
         R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "running", "kind": "greater", "value": 1 } ] })"),
     "transitions[0].conditions[0].kind", "does not apply to the bool parameter"},
    {"value of the wrong type",
     WithTransition(
         R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "emotion", "kind": "equals", "value": "two" } ] })"),
     "transitions[0].conditions[0].value", "expected a whole number"},
    {"bool compared with a number",
     WithTransition(
         R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "running", "kind": "equals", "value": 1 } ] })"),
     "transitions[0].conditions[0].value", "expected true or false"},
    {"missing value",
     WithTransition(R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "emotion", "kind": "less" } ] })"),
     "transitions[0].conditions[0].value", "missing"},
    {"trigger with a value",
     WithTransition(
         R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "jump", "kind": "set", "value": true } ] })"),
     "transitions[0].conditions[0].value", "takes no value"},
    {"undeclared parameter",
     WithTransition(R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "fly", "kind": "set" } ] })"),
     "transitions[0].conditions[0].parameter", "no parameter named \"fly\""},
    {"exit time above 1", WithTransition(R"({ "from": "Idle", "to": "Run", "exitTime": 1.5 })"),
     "transitions[0].exitTime", "between 0 and 1"},
    {"transition that would fire every frame", WithTransition(R"({ "from": "Idle", "to": "Run" })"), "transitions[0]",
     "at least one condition or an exitTime"},
    {"misspelt key", WithTransition(R"({ "from": "Idle", "to": "Run", "exitTime": 1, "exit": 1 })"),
     "transitions[0].exit", "no such field"},
    {"zero duration", R"({ "states": [ { "name": "A", "pose": "idle", "duration": 0 } ], "defaultState": "A" })",
     "states[0].duration", "more than 0"},
    {"duration as text", R"({ "states": [ { "name": "A", "pose": "idle", "duration": "1s" } ], "defaultState": "A" })",
     "states[0].duration", "expected a number"},
    {"state without a pose", R"({ "states": [ { "name": "A", "duration": 1 } ], "defaultState": "A" })",
     "states[0].pose", "missing"},
    {"two states of one name",
     R"({ "states": [ { "name": "A", "pose": "idle", "duration": 1 }, { "name": "A", "pose": "bob", "duration": 1 } ], "defaultState": "A" })",
     "states[1].name", "a second state"},
    {"no states", R"({ "states": [], "defaultState": "A" })", "states", "at least one state"},
    {"unknown default state",
     R"({ "states": [ { "name": "A", "pose": "idle", "duration": 1 } ], "defaultState": "B" })", "defaultState",
     "no state named \"B\""},
    {"unknown parameter type",
     R"({ "parameters": [ { "name": "p", "type": "double" } ], "states": [ { "name": "A", "pose": "idle", "duration": 1 } ], "defaultState": "A" })",
     "parameters[0].type", "unknown type \"double\""},
    {"default of the wrong type",
     R"({ "parameters": [ { "name": "p", "type": "int", "default": 0.5 } ], "states": [ { "name": "A", "pose": "idle", "duration": 1 } ], "defaultState": "A" })",
     "parameters[0].default", "expected a whole number"},
};

TEST(AnimControllerFile, BrokenFilesNameTheFileAndTheField) {
    for (const BrokenCase& c : kBroken) {
        // Adds the case's description to a failure message, which would otherwise point at the
        // same line for the whole table.
        SCOPED_TRACE(c.what);
        // Nothing is read from disk: the path is just an argument, and the parser must repeat it
        // in its error. The texts all get through json::parse, so the error comes from the
        // controller rules and not from JSON syntax.
        ExpectContentError([&] { ParseAnimController(json::parse(c.text), "bad", "anims/bad.json"); },
                           {.file = "anims/bad.json", .field = c.field, .problem = c.problem});
    }
}

TEST(AnimControllerFile, LoaderNamesTheFileForMissingAndUnreadableControllers) {
    ContentFolder content;
    // Cut off inside the states array, so the file exists but fails as JSON, whereas "absent" is
    // never written. The two fail at different stages and must both name the file.
    content.Write("anims/cut.json", R"({ "states": [ )");
    for (const char* name : {"absent", "cut"}) {
        SCOPED_TRACE(name);
        // No field is expected, because neither failure gets as far as reading one.
        ExpectContentError([&] { content.Loader().LoadKind("anim", name); },
                           {.file = std::string("anims/") + name + ".json"});
    }
}

TEST(AnimControllerFile, TemplatesWithABrokenControllerAreRefusedNamingTheSetting) {
    ContentFolder content;
    // A negative duration breaks the same "more than 0" rule as the zero in the table above.
    content.Write("anims/bad.json",
                  R"({ "states": [ { "name": "A", "pose": "idle", "duration": -1 } ], "defaultState": "A" })");
    // The template refers to the controller by its bare name; the loader turns "bad" into
    // anims/bad.json.
    content.Write("templates/Npc.json",
                  R"({ "name": "Npc", "components": [ { "type": "AnimController", "controller": "bad" } ] })");
    // The refusal comes when the template loads, before anything is spawned. It has two levels:
    // file and field point to the template's setting, and the message carries the controller's own
    // path and field, so an author can follow the reference to the real mistake.
    ExpectContentError([&] { content.Loader().LoadTemplate("Npc"); },
                       {.file = "templates/Npc.json",
                        .field = "AnimController.controller",
                        .problem = "anims/bad.json: states[0].duration"});
}

TEST(AnimControllerFile, CopiesOfATemplateEachRunTheirOwnStateMachine) {
    ContentFolder content;
    // One transition suffices here: Idle to Run while running is true. It has no exit time, so it
    // can fire in the first frame after the bool is set.
    content.Write("anims/runner.json", std::string("{ ") + kParams + ", " + kStates + R"(,
        "transitions": [ { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "running", "kind": "equals", "value": true } ] } ] })");
    content.Write("templates/Runner.json",
                  R"({ "name": "Runner", "components": [ { "type": "AnimController", "controller": "runner" } ] })");
    World world;
    // The world is given the same loader that loads the template, so template and controller come
    // from one content folder.
    world.SetAssets(&content.Loader());
    auto tmpl = content.Loader().LoadTemplate("Runner");
    // GetComponent returns a pointer, so both results are checked before use; a template that lost
    // its component then fails the test instead of crashing it.
    auto* a = world.Spawn(*tmpl).GetComponent<AnimController>();
    auto* b = world.Spawn(*tmpl).GetComponent<AnimController>();
    ASSERT_TRUE(a && b);
    // Compares addresses, not contents: two equal but separately loaded assets would fail.
    EXPECT_EQ(a->Controller().Get(), b->Controller().Get()) << "the asset is loaded once";
    // Set on one copy alone. Both are then advanced by the same world step, so b staying in Idle
    // shows that parameter values and current state belong to the component, even though the asset
    // is shared.
    a->SetBool("running", true);
    world.Step(0.1f);
    EXPECT_EQ(a->CurrentState(), "Run");
    EXPECT_EQ(b->CurrentState(), "Idle");
}

}  // namespace
