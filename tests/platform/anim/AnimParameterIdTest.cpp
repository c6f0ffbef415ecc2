// Parameter ids: fixed values that other runs, machines and saved data can rely on.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/AnimController.h"
#include "platform/visual/Material.h"

namespace {

struct IdCase {
    const char* name;
    int id;
};

// 32-bit FNV-1a, read as a signed int; "", "a" and "foobar" are the published test vectors.
const IdCase kIds[] = {
    {"", -2128831035},       {"a", -468965076},
    {"foobar", -1080231576}, {"emotion", 1337504642},
    {"running", 343848780},  {"jump", -1489019891},
    {"win", 200788825},      {"fall", -128317600},
    {"die", -664627503},     {"_OutlineWidth", -483812564},
};

TEST(AnimParameterId, IsTheFixedHashOfTheName) {
    for (const IdCase& c : kIds) EXPECT_EQ(AnimController::StringToHash(c.name), c.id) << '"' << c.name << '"';
}

TEST(AnimParameterId, GameParameterNamesGetDistinctIds) {
    const std::vector<std::string> names = {"emotion", "running", "jump", "win", "fall", "die"};
    std::set<int> ids;
    for (const auto& n : names) ids.insert(AnimController::StringToHash(n));
    EXPECT_EQ(ids.size(), names.size());
}

TEST(AnimParameterId, MaterialPropertiesUseTheSameHash) {
    EXPECT_EQ(Material::PropertyToId("_OutlineWidth"), AnimController::StringToHash("_OutlineWidth"));
    static_assert(NameHash("a") == -468965076, "ids can be compile-time constants");
}

}  // namespace
