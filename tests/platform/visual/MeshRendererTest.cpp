// MeshRenderer materials: copies of a template share one material until one of them takes its own copy;
// broken material settings are refused naming the field.
#include <string>

#include <gtest/gtest.h>

#include "../anim/ContentFolder.h"
#include "platform/content/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/visual/MeshRenderer.h"
#include "support/ExpectThrown.h"

namespace {

// Templates are written as JSON into a content folder, loaded, and spawned into a world, and the
// tests then look at which material each MeshRenderer ends up with. A renderer has a shared
// material, which equal copies hold in common, and may take an own copy that then becomes its
// current one. Comparing pointers shows whether two renderers really share an object, and
// comparing values shows that a change to one does not reach the other. A file has to be written
// before it is spawned or loaded by name.
std::string TileTemplate(const std::string& name, const std::string& material) {
    return R"({ "name": ")" + name +
           R"(", "components": [ { "type": "MeshRenderer", "shape": "RoundedBox", "material": )" + material + " } ] }";
}

const char* kTileMaterial =
    R"({ "color": "#FFCC00", "glyph": "A", "floats": [ { "name": "_OutlineWidth", "value": 0 } ] })";

class MeshRendererTest : public testing::Test {
protected:
    MeshRendererTest() {
        world.Log().SetEcho(false);
        world.SetAssets(&content.Loader());
    }
    // The template must already be written and must have a MeshRenderer on its root, since the
    // component is dereferenced unchecked. The world owns the object, so the reference is good
    // only while that object lives.
    MeshRenderer& SpawnTile(const std::string& name) {
        return *world.Spawn(*content.Loader().LoadTemplate(name)).GetComponent<MeshRenderer>();
    }

    // Declared before the world so that it is destroyed after it: the world is given a pointer to
    // this folder's loader.
    ContentFolder content;
    World world;
};

TEST_F(MeshRendererTest, SettingsDescribeShapeAndMaterial) {
    content.Write("templates/TileA.json", TileTemplate("TileA", kTileMaterial));
    MeshRenderer& r = SpawnTile("TileA");
    EXPECT_EQ(r.shape, MeshShape::RoundedBox);
    const Material& m = r.CurrentMaterial();
    // CC is 204, and 204 / 255 = 0.8. The colour text gives no alpha, which reads as 1.
    EXPECT_EQ(m.Color(), Rgba(1, 0.8f, 0, 1));
    EXPECT_EQ(m.Glyph(), U'A');
    EXPECT_TRUE(m.HasFloat("_OutlineWidth"));
}

TEST_F(MeshRendererTest, CopiesShareOneMaterialUntilOneTakesItsOwn) {
    content.Write("templates/TileA.json", TileTemplate("TileA", kTileMaterial));
    MeshRenderer& a = SpawnTile("TileA");
    MeshRenderer& b = SpawnTile("TileA");
    ASSERT_EQ(a.SharedMaterial(), b.SharedMaterial());

    const int outline = Material::PropertyToId("_OutlineWidth");
    // The first call makes the copy and later ones return the same pointer, so changes made
    // through it accumulate on one object.
    a.OwnMaterial()->SetFloat(outline, 10);
    EXPECT_EQ(a.OwnMaterial(), a.OwnMaterial()) << "the own copy is made once";
    EXPECT_EQ(a.CurrentMaterial().GetFloat(outline), 10.0f);
    EXPECT_EQ(b.CurrentMaterial().GetFloat(outline), 0.0f);
    EXPECT_EQ(a.SharedMaterial()->GetFloat(outline), 0.0f) << "the shared material stays as it was";
    // Compared by address: without an own copy the current material is the shared object itself,
    // not an equal one.
    EXPECT_EQ(&b.CurrentMaterial(), b.SharedMaterial().get());
}

TEST_F(MeshRendererTest, DifferentMaterialsAreNotShared) {
    content.Write("templates/TileA.json", TileTemplate("TileA", kTileMaterial));
    content.Write("templates/TileB.json", TileTemplate("TileB", R"({ "color": "#FFCC00", "glyph": "B" })"));
    EXPECT_NE(SpawnTile("TileA").SharedMaterial(), SpawnTile("TileB").SharedMaterial());
}

TEST_F(MeshRendererTest, ACopyOfALiveObjectSharesTheTemplateMaterialNotTheOwnCopy) {
    content.Write("templates/TileA.json", TileTemplate("TileA", kTileMaterial));
    MeshRenderer& a = SpawnTile("TileA");
    // Makes the own copy differ from the template's material, so a spawn that took the current
    // material instead of the shared one would be noticed.
    a.OwnMaterial()->SetColor(Rgba::Black());
    MeshRenderer& copy = *world.Spawn(a.Object(), Vec3{}, Quat{}).GetComponent<MeshRenderer>();
    EXPECT_EQ(copy.SharedMaterial(), a.SharedMaterial());
    EXPECT_FALSE(copy.HasOwnMaterial());
}

// One refused material: its JSON text, and the words the error must contain to point at the faulty
// field.
struct BrokenMaterial {
    const char* material;
    const char* fieldFragment;
};

TEST_F(MeshRendererTest, BrokenMaterialSettingsNameTheField) {
    const BrokenMaterial cases[] = {
        {R"({ "glyph": "AB" })", "material.glyph: expected one character"},
        {R"({ "glyph": "\u00e9x" })", "material.glyph: expected one character"},
        {R"({ "floats": [ { "value": 1 } ] })", "material.floats[0].name: a float property needs a name"},
        {R"({ "floats": [ { "name": "w", "value": 1 }, { "name": "w", "value": 2 } ] })",
         "material.floats[1].name: \"w\" is listed twice"},
        {R"({ "colour": "#FFFFFF" })", "material.colour"},
    };
    int n = 0;
    for (const BrokenMaterial& c : cases) {
        // Each case gets a file of its own, Bad0 to Bad4, and the error has to name that file as
        // well as the field.
        const std::string name = "Bad" + std::to_string(n++);
        content.Write("templates/" + name + ".json", TileTemplate(name, c.material));
        SCOPED_TRACE(c.material);
        ExpectContentError([&] { content.Loader().LoadTemplate(name); },
                           {.file = "templates/" + name + ".json", .mentions = {c.fieldFragment}});
    }
}

TEST(MeshRendererInCode, AcceptsAGlyphBeyondAscii) {
    World world;
    auto& r = world.CreateObject("Tile").AddComponent<MeshRenderer>();
    Material m;
    m.SetGlyph(U'\u00c9');
    r.SetSharedMaterial(std::make_shared<const Material>(m));
    EXPECT_EQ(r.CurrentMaterial().Glyph(), U'\u00c9');
}

}  // namespace
