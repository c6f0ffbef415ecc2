// UiTestWorld - a quiet world with the interface types registered, scenes built from JSON text the way
// the scene manager builds them, and a Counter component whose operations buttons can bind to.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiator.h"
#include "platform/content/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Rgba.h"
#include "platform/ui/UiComponents.h"
#include "support/ExpectNear.h"

// Counts the calls of its operations.
class Counter : public Component {
public:
    int bumps = 0;
    void Bump() { ++bumps; }
    void Reset() { bumps = 0; }
};

struct UiTestWorld {
    static constexpr float kFrame = 0.05f;
    static constexpr const char* kFile = "test.scene";

    ComponentRegistry registry;
    World world;

    UiTestWorld() {
        RegisterUiComponents(registry);
        registry.Register<Counter>("Counter").Operation("Bump", &Counter::Bump).Operation("Reset", &Counter::Reset);
        world.SetRegistry(&registry);
        world.Log().SetEcho(false);
        world.GetTrace().SetRecording(true);
    }

    // Builds and activates the root objects listed in `objectsJson` (a JSON array); throws ContentError.
    std::vector<SceneObject*> Load(const std::string& objectsJson) {
        nlohmann::json j = ParseJsonText(objectsJson, kFile);
        std::vector<TemplateNode> nodes;
        for (const auto& n : j) nodes.push_back(ParseTemplateNode(n, kFile, ""));
        std::vector<SceneObject*> roots = Instantiator(world).BuildScene(nodes, kFile);
        world.Activate(roots);
        return roots;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

