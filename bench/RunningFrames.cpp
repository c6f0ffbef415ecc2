// RunningFrames - a run level's first platform lasts about 100 frames of running, so 60 frames between
// restarts keep every timed frame on a moving runner.
#include "RunningFrames.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Screen.h"
#include "run/LevelManager.h"

RunningFrames::RunningFrames()
    : run_(Session::Setup{.content = WORDRUN_CONTENT_DIR, .generated = WORDRUN_GENERATED_DIR}), finger_(run_.GetWorld()) {
    // A failure is kept in error_, not thrown, and the start scene is loaded only once the build
    // is in use.
    if (!run_.UseBuild("run")) error_ = run_.Error();
    else if (!run_.GetWorld().Scenes().LoadNow(0)) error_ = "the start scene did not load";
}

bool RunningFrames::Start(int level, const std::function<bool(World&)>& prepare) {
    World& world = run_.GetWorld();
    if (!world.Scenes().LoadNow(level)) return false;
    // `prepare` changes the freshly loaded world before its first step; an empty function is
    // skipped.
    if (prepare && !prepare(world)) return false;
    const Screen& screen = world.Service<Screen>();
    run_.Step();
    // A tap at the screen's centre, spread over steps so that one step sees the finger down and
    // the next sees it lifted.
    finger_.Press({static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2});
    run_.Step();
    finger_.Release();
    run_.Step();
    const Ref<LevelManager> manager = LevelManager::Instance.In(world);
    return manager.IsAlive() && manager->IsPlaying;
}

void RunningFrames::StepFrames(benchmark::State& state, int level, const std::function<bool(World&)>& prepare) {
    if (!Start(level, prepare)) return state.SkipWithError("the level did not start");
    int frames = 0;
    for (auto _ : state) {
        // The count rises before the test, so the first restart comes after 59 timed steps and
        // later ones after 60 each. Start's scene load and its three steps stay outside the
        // timing.
        if (++frames % 60 == 0) {
            state.PauseTiming();
            if (!Start(level, prepare)) return state.SkipWithError("the level did not start");
            state.ResumeTiming();
        }
        run_.Step();
    }
}
