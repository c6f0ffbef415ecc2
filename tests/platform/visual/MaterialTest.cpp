// Material float properties: one property whether named or addressed by id.
#include <gtest/gtest.h>

#include "platform/visual/Material.h"

namespace {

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

}  // namespace
