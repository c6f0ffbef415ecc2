// touch_bench - the cost of a frame's touch delivery: ten fingers down, a subscriber on each event.
#include <benchmark/benchmark.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/TouchInput.h"
#include "platform/view/Camera.h"

namespace {

constexpr int kFingers = 10;

// Sums what the handlers read, so the work is not optimised away.
struct TouchSink {
    float sum = 0;
    void Down(Finger& f) { sum += f.ScreenPosition().x; }
    void Update(Finger& f) { sum += f.ScaledDelta().x; }
    void Up(Finger& f) { sum += f.ScreenPosition().y; }
    // The handler the game mostly has: where in the world the finger points.
    void UpdateWithRay(Finger& f) { sum += f.GetRay().direction.x; }
};

// The subscriptions live in the world and go with it.
void Subscribe(World& world, TouchSink& sink, bool castRays) {
    TouchInput::OnFingerDown.In(world).Subscribe(&sink, &TouchSink::Down);
    TouchInput::OnFingerUpdate.In(world).Subscribe(&sink, castRays ? &TouchSink::UpdateWithRay : &TouchSink::Update);
    TouchInput::OnFingerUp.In(world).Subscribe(&sink, &TouchSink::Up);
}

// One World::Step with ten fingers held and each moved a little; the world holds nothing else.
void RunTenFingerFrames(benchmark::State& state, bool castRays) {
    World world;
    world.Log().SetEcho(false);
    if (castRays) {
        SceneObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        cam.SetPosition({0, 8, -12});
        cam.LookAt({0, 0, 0});
    }
    TouchSink sink;
    Subscribe(world, sink, castRays);
    TouchInput& touch = world.Service<TouchInput>();
    for (int i = 0; i < kFingers; ++i) touch.PressRaw(i, {100.0f * float(i), 500});
    world.Step(1.0f / 60);

    float y = 500;
    for (auto _ : state) {
        y = y > 1500 ? 500 : y + 1;
        for (int i = 0; i < kFingers; ++i) touch.MoveRaw(i, {100.0f * float(i), y});
        world.Step(1.0f / 60);
    }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kFingers);
}

void BM_FrameWithTenFingers(benchmark::State& state) { RunTenFingerFrames(state, false); }
BENCHMARK(BM_FrameWithTenFingers);

void BM_FrameWithTenFingersCastingRays(benchmark::State& state) { RunTenFingerFrames(state, true); }
BENCHMARK(BM_FrameWithTenFingersCastingRays);

// Ten fingers that go down and up within each frame: down, update and up for every one of them.
void BM_FrameWithTenTaps(benchmark::State& state) {
    World world;
    world.Log().SetEcho(false);
    TouchSink sink;
    Subscribe(world, sink, false);
    TouchInput& touch = world.Service<TouchInput>();
    for (auto _ : state) {
        for (int i = 0; i < kFingers; ++i) {
            touch.PressRaw(i, {100.0f * float(i), 500});
            touch.ReleaseRaw(i, {100.0f * float(i), 520});
        }
        world.Step(1.0f / 60);
    }
    benchmark::DoNotOptimize(sink.sum);
    state.SetItemsProcessed(state.iterations() * kFingers);
}
BENCHMARK(BM_FrameWithTenTaps);

}  // namespace
