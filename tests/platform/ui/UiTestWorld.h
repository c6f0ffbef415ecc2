// UiTestWorld - a quiet world with the interface types registered, scenes built from JSON text the way
// the scene manager builds them, and a Counter component whose operations buttons can bind to.
#pragma once

#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Rgba.h"
#include "platform/ui/UiComponents.h"
#include "support/ExpectNear.h"
#include "support/TestWorld.h"

// Counts the calls of its operations.
class Counter : public Component {
public:
    int bumps = 0;
    void Bump() { ++bumps; }
    void Reset() { bumps = 0; }
};

struct UiTestWorld : TestWorld {
    static constexpr float kFrame = 0.05f;

    UiTestWorld() {
        RegisterUiComponents(registry);
        registry.Register<Counter>("Counter").Operation("Bump", &Counter::Bump).Operation("Reset", &Counter::Reset);
        world.GetTrace().SetRecording(true);
    }

    void Frames(int n) { TestWorld::Frames(n, kFrame); }
};

