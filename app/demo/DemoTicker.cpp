// DemoTicker - the ticking and the scene hand-over.
#include "app/demo/DemoTicker.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"

// Starts one sequence that ticks without end and, if a next scene is set, another that waits once
// and loads it. The tick count is read from the store each time, so tickers of one world add to
// the same number.
void DemoTicker::OnStart() {
    StartSequence(Tick());
    if (nextScene >= 0) StartSequence(SwitchLater());
}

FrameSequence DemoTicker::Tick() {
    for (;;) {
        co_await WaitSeconds{interval};
        KeyValueStore& store = GetWorld().Store();
        int ticks = store.GetInt(TICKS_KEY, 0) + 1;
        store.SetInt(TICKS_KEY, ticks);
        GetWorld().Log().Write("DEMO: " + Object().Name() + " tick " + std::to_string(ticks));
    }
}

FrameSequence DemoTicker::SwitchLater() {
    co_await WaitSeconds{switchAfter};
    GetWorld().Scenes().LoadScene(nextScene);
}
