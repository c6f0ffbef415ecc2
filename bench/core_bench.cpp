// core_bench - the engine core's frame cost and template spawning.
#include <benchmark/benchmark.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

// A component with a little per-frame work, so the loop cost is measured, not optimised away.
class Mover : public Component {
public:
    float speed = 1;
    ObjectRef buddy;
    void Fields(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("buddy", buddy);
    }
    void OnUpdate() override {
        SceneObject& o = Object();
        o.SetLocalPosition(o.LocalPosition() + Vec3{0, 0, speed * GetWorld().GetTime().DeltaTime()});
    }
};

void BM_FrameWith1000Components(benchmark::State& state) {
    World world;
    world.Log().SetEcho(false);
    for (int i = 0; i < 100; ++i) {
        SceneObject& root = world.CreateObject("root");
        for (int k = 0; k < 9; ++k) world.CreateObject("child", &root).AddComponent<Mover>();
        root.AddComponent<Mover>();
    }
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Components);

// A 20-object template: a root, four branches of three leaves, three extras, references into the tree.
Template MakeTemplate() {
    TemplateNode root;
    root.name = "Crate";
    root.components.push_back({"Mover", true, {{"speed", 2}, {"buddy", "Branch2/Leaf2"}}});
    for (int b = 0; b < 4; ++b) {
        TemplateNode branch;
        branch.name = "Branch" + std::to_string(b);
        for (int l = 0; l < 3; ++l) {
            TemplateNode leaf;
            leaf.name = "Leaf" + std::to_string(l);
            leaf.components.push_back({"Mover", true, {{"buddy", "."}}});
            branch.children.push_back(std::move(leaf));
        }
        root.children.push_back(std::move(branch));
    }
    for (int e = 0; e < 3; ++e) {
        TemplateNode extra;
        extra.name = "Extra" + std::to_string(e);
        root.children.push_back(std::move(extra));
    }
    return Template("Crate", "bench", std::move(root));
}

void BM_SpawnAndDestroy20ObjectTemplate(benchmark::State& state) {
    ComponentRegistry registry;
    registry.Register<Mover>();
    World world;
    world.Log().SetEcho(false);
    world.SetRegistry(&registry);
    Template tmpl = MakeTemplate();
    for (auto _ : state) {
        SceneObject& copy = world.Spawn(tmpl, Vec3{1, 2, 3}, Quat{});
        world.Destroy(copy);
        world.Step(1.0f / 60);  // the memory of destroyed objects goes at the end of the frame
    }
}
BENCHMARK(BM_SpawnAndDestroy20ObjectTemplate);

// A scene of many roots going at a load: the goal is time linear in the roots (100,000 in well under a
// second), where unlinking them one at a time was quadratic.
void BM_DestroySceneObjects(benchmark::State& state) {
    World world;
    world.Log().SetEcho(false);
    const auto roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        world.Step(1.0f / 60);  // frees the last round's objects
        for (int i = 0; i < roots; ++i) world.CreateObject("Scenery", nullptr);
        state.ResumeTiming();
        world.DestroySceneObjects();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroySceneObjects)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
