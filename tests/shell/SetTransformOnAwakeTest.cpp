// SetTransformOnAwake: at creation the named active object goes to every component of the target's
// object that declares the operation; an unknown operation is one log line; no such object, no call.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTestWorld.h"

namespace {

// Keeps the names of the objects it was handed.
class Catcher : public Component {
public:
    std::vector<std::string> caught;
    void Catch(SceneObject& object) { caught.push_back(object.Name()); }
};

struct HandOverCase {
    const char* objectName;
    const char* methodName;
    std::vector<std::string> caught;  // by each of the two catchers
    std::vector<std::string> log;
};

TEST(SetTransformOnAwake, HandsTheNamedObjectToEveryComponentThatDeclaresTheOperation) {
    const HandOverCase cases[] = {
        {"Wanted", "Catch", {"Wanted"}, {}},
        {"Wanted", "Grab", {},
         {R"(SHELL: SetTransformOnAwake on "Caller": no component of "Holder" takes the operation "Grab" with a scene object; nothing was called)"}},
        {"Nobody", "Catch", {}, {}},
        {"Hidden", "Catch", {}, {}},  // inactive objects are not found
    };
    for (const HandOverCase& c : cases) {
        ShellTestWorld t;
        t.registry.Register<Catcher>("Catcher").ObjectOperation("Catch", &Catcher::Catch);
        t.Load(std::string(R"([
            { "name": "Holder", "components": [{ "type": "Catcher" }, { "type": "Label" }, { "type": "Catcher" }] },
            { "name": "Wanted" },
            { "name": "Hidden", "active": false },
            { "name": "Caller", "components": [{ "type": "SetTransformOnAwake", "target": "Holder",
                                                 "objectName": ")") + c.objectName + R"(", "methodName": ")" +
               c.methodName + R"(" }] }
        ])");
        const std::vector<Catcher*> catchers = t.world.Find("Holder")->GetComponents<Catcher>();
        ASSERT_EQ(catchers.size(), 2u);
        for (const Catcher* catcher : catchers) EXPECT_EQ(catcher->caught, c.caught) << c.objectName << " " << c.methodName;
        EXPECT_EQ(t.world.Log().Lines(), c.log) << c.objectName << " " << c.methodName;
    }
}

}  // namespace
