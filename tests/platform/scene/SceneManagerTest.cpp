// SceneManagerTest - loading scenes of a build: kept objects survive, the old scene's objects go with
// their destroy calls, listeners hear of the change, and a broken scene leaves the current one in place.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../content/ContentFixture.h"
#include "platform/scene/BuildManifest.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

namespace {

using namespace content_fixture;

// Loads scenes and builds through World::Scenes() and checks what survives, what is destroyed and
// what is reported. LoadNow acts at once and returns whether it worked, while LoadScene and
// LoadBuild leave a request that the next world.Step carries out at the end of its frame. A build
// has to be set first, because scene indexes count into its scene list. Outcomes are read from
// root names, handles, the log, the trace and the stores, so tests that check the log clear it
// shortly before the action they examine. The tests outside this fixture build their own content
// world, two of them from files written to a scratch folder.
class Scenes : public ::testing::Test {
protected:
    // Sets the build without loading a scene, so the first load afterwards is reported as a change
    // from -1.
    void UseBuild(const std::string& name) { world.Scenes().SetBuild(BuildManifest::Load(*content.assets, name)); }
    // Lists roots only, in the world's order, so comparisons check the order as well, and children
    // such as the crate's lid do not appear.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (SceneObject* r : world.Roots()) out.push_back(r->Name());
        return out;
    }

    // Must stay declared before the reference below, which refers into it; members are initialised
    // in declaration order.
    ContentWorld content;
    World& world = content.world;
};

TEST_F(Scenes, LoadSceneReplacesTheSceneAtTheEndOfTheFrameKeepingKeptObjects) {
    UseBuild("pair");
    std::vector<std::pair<int, int>> changes;
    int owner = 0;
    // Subscribed before the first load so that the change from -1 to 0 is recorded too.
    world.Scenes().OnActiveSceneChanged.Subscribe(&owner, [&](int from, int to) { changes.emplace_back(from, to); });

    ASSERT_TRUE(world.Scenes().LoadNow(0));
    EXPECT_EQ(world.Scenes().ActiveIndex(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ground", "Crate"}));
    SceneObject* crate = world.Find("Crate");
    ASSERT_NE(crate, nullptr);
    // A reference from one object to another in the scene file is already resolved when LoadNow
    // returns.
    EXPECT_EQ(crate->GetComponent<Pointer>()->target.Get(), crate->FindChild("Lid"));
    // A handle, not a pointer, because it is asked whether the object is alive after the object
    // has been destroyed.
    ObjectRef ground = world.Find("Ground")->Handle();

    SceneObject& keeper = world.CreateObject("Keeper");
    world.CreateObject("KeptChild", &keeper).AddComponent<Probe>().label = "kept";
    // Only the root is marked; its child has to survive by belonging to it.
    world.KeepAcrossLoads(keeper);
    // A kept object under a scene object leaves its parent, where it was.
    SceneObject* pebble = world.Find("Pebble");
    ASSERT_NE(pebble, nullptr);
    pebble->SetLocalPosition({0, 2, 0});
    // Moving the parent makes the local and world positions differ: (1, 0, 0) + (0, 2, 0) = (1, 2,
    // 0), which the pebble must keep once it has no parent.
    world.Find("Ground")->SetPosition({1, 0, 0});
    world.KeepAcrossLoads(*pebble);
    EXPECT_EQ(pebble->ParentPtr(), nullptr);
    EXPECT_EQ(pebble->Position(), (Vec3{1, 2, 0}));
    world.Step(0.1f);

    world.Scenes().LoadScene(1);
    EXPECT_TRUE(ground.IsAlive()) << "the load waits for the end of the frame";
    world.Log().Clear();
    world.Step(0.1f);

    EXPECT_EQ(world.Scenes().ActiveIndex(), 1);
    EXPECT_FALSE(ground.IsAlive());
    EXPECT_TRUE(world.Log().Contains("PROBE destroyed ground"));
    EXPECT_FALSE(world.Log().Contains("PROBE destroyed pebble"));
    EXPECT_FALSE(world.Log().Contains("PROBE destroyed kept"));
    EXPECT_TRUE(keeper.Handle().IsAlive());
    EXPECT_TRUE(keeper.FindChild("KeptChild"));
    // The pebble became a root only when it was kept, after the keeper was made, so it comes
    // second; the new scene's root follows the kept ones.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Keeper", "Pebble", "Sky"}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 1}}));
}

TEST_F(Scenes, ABrokenSceneLeavesTheCurrentSceneAndLogsOneLine) {
    UseBuild("with_broken");
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    // Names() sees only roots, so the total count is needed to catch a child left over from the
    // failed load.
    const std::size_t objects = world.ObjectCount();
    int changes = 0;
    world.Scenes().OnActiveSceneChanged.Subscribe(&changes, [&](int, int) { ++changes; });
    world.Log().Clear();

    world.Scenes().LoadScene(1);
    world.Step(0.1f);

    // The single line has to carry the file, the object and the unknown component type, enough to
    // find the fault in the content.
    ASSERT_EQ(world.Log().Lines().size(), 1u);
    const std::string& line = world.Log().Lines().front();
    EXPECT_NE(line.find("scenes/broken.json"), std::string::npos) << line;
    EXPECT_NE(line.find("Bad"), std::string::npos) << line;
    EXPECT_NE(line.find("NoSuchComponent"), std::string::npos) << line;
    EXPECT_EQ(world.Scenes().ActiveIndex(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ground", "Crate"}));
    EXPECT_EQ(world.ObjectCount(), objects) << "nothing of the broken scene is left behind";
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(world.Find("Fine"), nullptr);
}

TEST_F(Scenes, AnIndexOutsideTheBuildIsRefused) {
    UseBuild("pair");
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    world.Log().Clear();
    // The build has two scenes, so 2 is the first index past the end. It is refused at the call
    // and leaves no request behind; with the -1 below, that makes two logged lines.
    world.Scenes().LoadScene(2);
    EXPECT_FALSE(world.Scenes().HasRequest());
    EXPECT_FALSE(world.Scenes().LoadNow(-1));
    EXPECT_EQ(world.Log().Lines().size(), 2u);
    EXPECT_EQ(world.Scenes().ActiveIndex(), 0);
}

TEST_F(Scenes, TraceRecordsSceneLoadsAndDestroyedObjects) {
    UseBuild("pair");
    // Recording must be on before the load, or there would be no scene_load entry to find.
    world.GetTrace().SetRecording(true);
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    world.Step(0.1f);
    // Read before Destroy and the step after it, since the trace entry must carry the frame in
    // which the object was destroyed.
    const std::int64_t frameOfDestroy = world.GetTime().FrameCount();
    world.Destroy(*world.Find("Crate"));
    world.Step(0.1f);

    const auto& lines = world.GetTrace().Lines();
    // Returns the first entry of that event whose key has that value, or null. The pointer refers
    // into the trace's own lines, so it is used here before the world steps again.
    auto find = [&](const std::string& event, const std::string& key, const nlohmann::json& value) {
        for (const auto& l : lines)
            if (l.value("event", "") == event && l.contains(key) && l[key] == value) return &l;
        // The cast gives both return statements the same type, which the lambda's deduced return
        // type requires.
        return static_cast<const nlohmann::json*>(nullptr);
    };
    const nlohmann::json* load = find("scene_load", "index", 0);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ((*load)["file"], "scenes/first.json");
    const nlohmann::json* destroyed = find("destroyed", "name", "Crate");
    ASSERT_NE(destroyed, nullptr);
    EXPECT_EQ((*destroyed)["frame"], frameOfDestroy);
    EXPECT_NE(find("destroyed", "name", "Lid"), nullptr) << "descendants are traced too";
    for (const auto& l : lines) {
        EXPECT_TRUE(l.contains("frame") && l.contains("time")) << l.dump();
        EXPECT_EQ(nlohmann::json::parse(l.dump()), l) << "each line is one JSON object";
    }
}

TEST(BuildManifests, BrokenBuildFilesNameTheFileAndField) {
    ContentWorld content;
    // The name passed to Load is turned into a path under builds/, and the error has to name that
    // path.
    ExpectContentError([&] { BuildManifest::Load(*content.assets, "missing"); }, {.file = "builds/missing.json"});
    BuildManifest pair = BuildManifest::Load(*content.assets, "pair");
    EXPECT_EQ(pair.scenes, (std::vector<std::string>{"scenes/first.json", "scenes/second.json"}));
}

}  // namespace

namespace {

// A build that names a save scope reads and writes its own namespace; switching builds mid-play
// happens at the end of the frame, and a build or scene that does not load leaves the old one playing.
TEST_F(Scenes, DestroyingManyRootsLeavesTheKeptOnesInTheirOrder) {
    // Kept and leaving roots interleaved, some already destroyed, one with children: only the kept ones
    // stay, in the order they were made, and every leaving object is gone.
    std::vector<std::string> kept, keptAcrossBuilds;
    std::vector<ObjectRef> leaving;
    for (int i = 0; i < 3000; ++i) {
        SceneObject& o = world.CreateObject("Root" + std::to_string(i));
        // The order of the tests matters: 35 divides by both 7 and 5 and counts as kept across
        // builds. Such a root goes into both lists because it outlives scene loads as well.
        if (i % 7 == 0) {
            world.KeepAcrossBuilds(o);
            keptAcrossBuilds.push_back(o.Name());
            kept.push_back(o.Name());
        } else if (i % 5 == 0) {
            world.KeepAcrossLoads(o);
            kept.push_back(o.Name());
        } else {
            leaving.push_back(world.CreateObject("Child", &o).Handle());
            leaving.push_back(o.Handle());
            // Destroys roots such as 11, 22 and 33, while 55 was already taken by the branch for
            // multiples of 5.
            if (i % 11 == 0) world.Destroy(o);
        }
    }
    // Finishes those destroys first, so the bulk removal below runs on a world that has already
    // lost some of its roots.
    world.Step(0.1f);

    world.DestroySceneObjects();
    EXPECT_EQ(Names(), kept);
    for (const ObjectRef& ref : leaving) EXPECT_FALSE(ref.IsAlive());

    // With true, roots kept only across loads go too, as happens when the build changes.
    world.DestroySceneObjects(true);
    EXPECT_EQ(Names(), keptAcrossBuilds);
}

TEST_F(Scenes, LoadBuildSwitchesBuildAndItsSaveNamespaceAtTheEndOfTheFrame) {
    UseBuild("pair");
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    // This build has no save scope, so the value lands in the shared store under the plain key,
    // where it is still 4 after the switch.
    world.Store().SetInt("LEVEL", 4);
    world.KeepAcrossLoads(world.CreateObject("KeptByTheOldBuild"));
    world.KeepAcrossBuilds(world.CreateObject("KeptBySession"));

    world.Scenes().LoadBuild("scoped", 0);
    EXPECT_EQ(world.Scenes().Build().name, "pair") << "not before the end of the frame";
    world.Step(0.1f);
    EXPECT_EQ(world.Scenes().Build().name, "scoped");
    EXPECT_EQ(Names(), (std::vector<std::string>{"KeptBySession", "Sky"})) << "a new build keeps nothing of the old one";
    // The second argument is the fallback: getting 1 and not 4 shows that the scoped store finds
    // no such key.
    EXPECT_EQ(world.Store().GetInt("LEVEL", 1), 1) << "the scoped build cannot reach the shared key";
    world.Store().Apply(StoreBatch().SetInt("LEVEL", 9).SetString("name", "x"));
    // The scoped store puts its scope and a slash before each key, for batched writes as well, and
    // the shared store sees the full key.
    EXPECT_EQ(world.SharedStore().GetInt("alpha/LEVEL"), 9);
    EXPECT_EQ(world.SharedStore().GetString("alpha/name"), "x");
    EXPECT_EQ(world.SharedStore().GetInt("LEVEL"), 4);

    const struct {
        const char* build;
        int index;
        const char* logged;
    } refused[] = {{"nosuchbuild", 0, "no build named"}, {"pair", 7, "no scene with build index 7"},
                   {"with_broken", 1, "scenes/broken.json"}};
    // The three cases fail at different stages: finding the build, finding the index, and loading
    // the scene. In the last the build itself is valid, so the switch must not take effect until
    // the scene has loaded.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.build);
        world.Log().Clear();
        world.Scenes().LoadBuild(r.build, r.index);
        world.Step(0.1f);
        ASSERT_FALSE(world.Log().Lines().empty());
        EXPECT_NE(world.Log().Lines().back().find(r.logged), std::string::npos) << world.Log().Lines().back();
        EXPECT_EQ(world.Scenes().Build().name, "scoped");
        EXPECT_EQ(Names(), (std::vector<std::string>{"KeptBySession", "Sky"}));
        EXPECT_EQ(world.Store().GetInt("LEVEL"), 9) << "the namespace stays with the build that plays";
    }
}

// Scene files are kept parsed between loads, but a file changed on disk is read again: an author's edit
// (or a break) shows at the next load.
TEST(SceneFileReload, AnEditedSceneIsReadAgainAtTheNextLoad) {
    ScratchFolder folder("scene-edit");
    folder.Write("builds/one.json", R"({"name": "one", "scenes": ["scenes/a.json"]})");
    folder.Write("scenes/a.json", R"({"objects": [{"name": "First"}]})");
    TestWorld test;
    World& world = test.world;
    AssetLoader& assets = test.UseContent(folder.Path());
    world.Scenes().SetBuild(BuildManifest::Load(assets, "one"));
    const auto names = [&] {
        std::vector<std::string> out;
        for (SceneObject* r : world.Roots()) out.push_back(r->Name());
        return out;
    };
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    // Loading the active scene again replaces its objects, so there is still one root and not two.
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    EXPECT_EQ(names(), std::vector<std::string>{"First"}) << "loaded twice from the kept file";

    folder.Write("scenes/a.json", R"({"objects": [{"name": "Second"}, {"name": "Third"}]})");
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    EXPECT_EQ(names(), (std::vector<std::string>{"Second", "Third"}));

    folder.Write("scenes/a.json", R"({"objects": [{"name": "Broken", "layer": "x"}]})");
    world.Log().Clear();
    // The layer is given as text, which is refused; the objects of the last good load stay in
    // place.
    EXPECT_FALSE(world.Scenes().LoadNow(0));
    EXPECT_TRUE(world.Log().Contains("scenes/a.json")) << "the broken edit is refused, naming the file";
    EXPECT_EQ(names(), (std::vector<std::string>{"Second", "Third"}));

    // Texts beyond plain ASCII JSON, or with a key written twice, load as the JSON library reads them.
    folder.Write("scenes/a.json", "{\"objects\": [{\"name\": \"Caf\xC3\xA9\"}, {\"name\": \"X\", \"name\": \"Last\"}]}");
    // The escaped bytes are an accented e in UTF-8 and must come through unchanged. For the
    // repeated key the later value, Last, wins. The load also shows that a refused edit does not
    // block the next good one.
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    EXPECT_EQ(names(), (std::vector<std::string>{"Caf\xC3\xA9", "Last"}));
}

TEST(BuildManifestScope, ABadSaveScopeNamesTheFileAndTheField) {
    ScratchFolder folder("bad-scope");
    // An ofstream does not create missing folders, so they have to exist before the files are
    // written.
    std::filesystem::create_directories(folder / "builds");
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes/a.json") << R"({"objects": []})";
    TestWorld test;
    AssetLoader& assets = test.UseContent(folder.Path());
    // Each entry is JSON text placed in the file as it stands, so 3 arrives as a number and a/b as
    // a string. A slash is refused because it separates the scope from the key, as in alpha/LEVEL.
    for (const char* scope : {"\"\"", "3", "\"a/b\""}) {
        SCOPED_TRACE(scope);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it, and each pass overwrites the previous one.
        std::ofstream(folder / "builds/bad.json")
            << R"({"name": "bad", "scenes": ["scenes/a.json"], "saveScope": )" << scope << "}";
        ExpectContentError([&] { BuildManifest::Load(assets, "bad"); },
                           {.file = "builds/bad.json", .field = "saveScope", .problem = "without \"/\""});
    }
}

}  // namespace
