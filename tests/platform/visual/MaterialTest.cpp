// Material float properties: one property whether named or addressed by id; the world's library of
// shared materials: one object per value in use.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/visual/Material.h"
#include "platform/visual/MaterialLibrary.h"

namespace {

// Treats Material as a plain value and MaterialLibrary as a pool that hands out one shared object
// per value. The Material tests set floats by name and by id in different orders and compare the
// results. The library tests pass such values to Intern and keep or drop the returned shared
// pointers. Those pointers alone keep a material alive, so Count follows what the test still
// holds.
TEST(Material, NameAndIdAddressTheSameFloat) {
    Material m;
    const int outline = Material::PropertyToId("_OutlineWidth");
    EXPECT_FALSE(m.HasFloat(outline));
    EXPECT_EQ(m.GetFloat(outline), 0.0f) << "an absent property reads as 0";
    m.SetFloat(outline, 10);
    m.SetFloat("_OutlineWidth", 4);
    ASSERT_EQ(m.Floats().size(), 1u);
    EXPECT_EQ(m.GetFloat(outline), 4.0f);
    EXPECT_TRUE(m.HasFloat("_OutlineWidth"));
    EXPECT_EQ(m.Floats()[0].name, "_OutlineWidth") << "the name is learnt once it is used";
}

TEST(Material, EqualityIgnoresTheOrderOfFloats) {
    Material a, b;
    a.SetFloat("x", 1);
    a.SetFloat("y", 2);
    b.SetFloat("y", 2);
    b.SetFloat("x", 1);
    EXPECT_EQ(a, b);
    b.SetFloat("x", 1.5f);
    EXPECT_FALSE(a == b);
}

Material Tinted(float red, char32_t glyph = 0) {
    Material m;
    m.SetColor({red, 0.5f, 0.25f, 1});
    m.SetGlyph(glyph);
    return m;
}

TEST(MaterialLibrary, EqualValuesShareOneObjectAndOthersDoNot) {
    World world;
    MaterialLibrary library(world);
    // The two differ in the sign of a zero red and, below, in float order. 0 and -0 compare equal
    // but have different bits, so a lookup going by raw bytes would split them.
    Material a = Tinted(0), b = Tinted(-0.0f);
    a.SetFloat("x", 1);
    a.SetFloat("y", 2);
    b.SetFloat("y", 2);
    b.SetFloat("x", 1);
    const auto shared = library.Intern(a);
    EXPECT_EQ(library.Intern(b), shared) << "floats in another order and -0 for 0 are the same value";
    EXPECT_EQ(*shared, a);
    Material other = a;
    other.SetFloat("y", 3);
    // Each result lives only until the end of its check, while `shared` is held throughout, which
    // is why the count below is 1.
    for (const Material& m : {other, Tinted(0, U'A'), Tinted(0.5f)})
        EXPECT_NE(library.Intern(m), shared) << "a different value is a material of its own";
    EXPECT_EQ(library.Count(), 1u) << "the others were released at once";
}

TEST(MaterialLibrary, ReleasedMaterialsGoAndComeBackAsNewOnes) {
    World world;
    MaterialLibrary library(world);
    // More than the library keeps before it sweeps its released entries.
    std::vector<std::shared_ptr<const Material>> held;
    // The glyph repeats after 26 steps, but red is i / 300 and differs each time, so these are 300
    // distinct values.
    for (int i = 0; i < 300; ++i) held.push_back(library.Intern(Tinted(static_cast<float>(i) / 300, static_cast<char32_t>(U'a' + i % 26))));
    EXPECT_EQ(library.Count(), 300u);
    // Index 7 lies in the half erased next, and a weak pointer does not keep the material alive.
    const std::weak_ptr<const Material> released = held[7];
    held.erase(held.begin(), held.begin() + 150);
    EXPECT_EQ(library.Count(), 150u);
    EXPECT_TRUE(released.expired());
    for (int i = 0; i < 300; ++i) {
        const auto again = library.Intern(Tinted(static_cast<float>(i) / 300, static_cast<char32_t>(U'a' + i % 26)));
        // The erase moved the survivors down by 150, so value 150 is now held[0] and value 299 is
        // held[149]. Lower values are made anew and dropped within their own turn.
        if (i >= 150) {
            EXPECT_EQ(again, held[static_cast<std::size_t>(i - 150)]) << i;
        }
    }
    EXPECT_EQ(library.Count(), 150u) << "the ones made again were released again";
}

}  // namespace
