// ParallelogramTest - the half is picked before the triangle's draws and about half the time each, the
// halves and readiness, a record without two halves, and the settings as content gives them.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "morestuff/MoreMaths.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonFields.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "support/ExpectThrown.h"

namespace {

using Orvane::MoreStuff::MoreMaths;
using Parallelogram = MoreMaths::Parallelogram;
using Triangle = MoreMaths::Triangle;

// The unit square split along its diagonal: half A below it (x > z), half B above it, both on the floor.
//
//   z=1  D ------- C
//        |  B    / |
//        |    /  A |
//   z=0  O ------- R     (x from 0 to 1)
struct Square {
    // Must stay the first member: the initialisers below run in declaration order and each calls
    // Make, which creates its object in this world.
    World world;
    SceneObject& o = Make("O", {0, 0, 0});
    SceneObject& r = Make("R", {1, 0, 0});
    SceneObject& c = Make("C", {1, 0, 1});
    SceneObject& d = Make("D", {0, 0, 1});

    SceneObject& Make(const char* name, Vec3 at) {
        SceneObject& obj = world.CreateObject(name);
        obj.SetPosition(at);
        return obj;
    }
    Triangle HalfA() const { return Triangle({o.Handle(), r.Handle(), c.Handle()}); }
    Triangle HalfB() const { return Triangle({o.Handle(), c.Handle(), d.Handle()}); }
    // Half A goes in first, so a draw of 0 means A and 1 means B. The tests that index halves[k]
    // or read TriangleA and TriangleB depend on this order.
    Parallelogram Area() const { return Parallelogram(HalfA(), HalfB()); }
};

TEST(Parallelogram, PicksTheHalfWithOneIntegerDrawBeforeTheTrianglesTwo) {
    Square s;
    const Parallelogram area = s.Area();
    const Triangle halves[] = {s.HalfA(), s.HalfB()};
    Random random(31);
    for (int i = 0; i < 50; ++i) {
        // The copy starts from the same state as random, so it can repeat by hand what the area
        // should do: one Range(0, 2) giving index 0 or 1, then the chosen triangle's own draws.
        // Drawing in another order would give a different point.
        Random replay = random;
        const Vec3 got = area.GetRandomXZPointWithY(2, random);
        const int k = replay.Range(0, 2);
        EXPECT_EQ(got, halves[k].GetRandomXZPointWithY(2, replay));
        const Vec3 gotXY = area.GetRandomXYPointWithZ(-1, random);
        const int k2 = replay.Range(0, 2);
        EXPECT_EQ(gotXY, halves[k2].GetRandomXYPointWithZ(-1, replay));
        // Equal next values show that both generators have advanced by the same amount, which
        // equal points alone would not prove. The call also moves both on, and the next round
        // copies random afresh.
        EXPECT_EQ(random.NextU64(), replay.NextU64());
    }
}

TEST(Parallelogram, PicksEachHalfAboutHalfTheTimeAndCoversTheSquare) {
    Square s;
    const Parallelogram area = s.Area();
    Random random(4);
    constexpr int kDraws = 20000;
    int inA = 0;
    Vec3 sum;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 p = area.GetRandomXZPointWithY(0.5f, random);
        // ASSERT rather than EXPECT ends the test at the first point outside the square, instead
        // of reporting up to 20000 failures.
        ASSERT_GE(p.x, 0);
        ASSERT_LE(p.x, 1);
        ASSERT_GE(p.z, 0);
        ASSERT_LE(p.z, 1);
        if (p.x > p.z) ++inA;
        sum += p;
    }
    // An even pick is right here because the halves have equal areas. Over 20000 draws the share
    // in A has a standard deviation of about 0.0035, so 0.02 leaves wide room. Drawing from half A
    // alone would also move the means to its centroid, x = 2/3 and z = 1/3.
    EXPECT_NEAR(static_cast<double>(inA) / kDraws, 0.5, 0.02);
    EXPECT_NEAR(sum.x / kDraws, 0.5f, 0.02f);
    EXPECT_NEAR(sum.z / kDraws, 0.5f, 0.02f);
}

TEST(Parallelogram, HalvesAndReadiness) {
    Square s;
    const Parallelogram area = s.Area();
    EXPECT_TRUE(area.Ready());
    EXPECT_EQ(area.TriangleA().B(), Vec3(1, 0, 0));
    EXPECT_EQ(area.TriangleB().C(), Vec3(0, 0, 1));
    EXPECT_FALSE(Parallelogram().Ready());
    EXPECT_FALSE(Parallelogram(std::vector<Triangle>{s.HalfA()}).Ready());
    EXPECT_FALSE(Parallelogram().TriangleA().Ready()) << "an absent half reads as an empty triangle";
    // The area was built before this and holds handles, not copied positions, so losing D reaches
    // it without rebuilding. This has to come last, since the checks above need all four corners.
    s.world.Destroy(s.d);
    EXPECT_FALSE(area.Ready()) << "a destroyed corner of half B";
}

TEST(Parallelogram, WithoutTwoHalvesGivesTheNeutralPointAndDrawsNothing) {
    Square s;
    Random random(8);
    const Random before = random;
    const Parallelogram oneHalf(std::vector<Triangle>{s.HalfA()});
    // The neutral point is zero on the two random axes and keeps the fixed coordinate that was
    // passed: y = 3 here, z = 3 in the next check.
    EXPECT_EQ(oneHalf.GetRandomXZPointWithY(3, random), Vec3(0, 3, 0));
    EXPECT_EQ(oneHalf.GetRandomXYPointWithZ(3, random), Vec3(0, 0, 3));
    EXPECT_EQ(Parallelogram().GetRandomXZPointWithY(3), Vec3(0, 3, 0));
    // NextU64 changes its generator, so the const snapshot is copied before it is asked for a
    // value.
    Random untouched = before;
    EXPECT_EQ(random.NextU64(), untouched.NextU64());
}

TEST(Parallelogram, DrawsFromTheCornersWorldGenerator) {
    Square s;
    s.world.GetRandom().Seed(12);
    // This has to be a copy. A reference would share the world's state, and the two sides of each
    // comparison would then take successive draws instead of the same one. The second comparison
    // also relies on the first having advanced both generators equally.
    Random replay = s.world.GetRandom();
    const Parallelogram area = s.Area();
    EXPECT_EQ(area.GetRandomXZPointWithY(0), area.GetRandomXZPointWithY(0, replay));
    EXPECT_EQ(area.GetRandomXYPointWithZ(0), area.GetRandomXYPointWithZ(0, replay));
}

// References by name, the way a scene names objects by path.
class NamedObjects final : public RefResolver {
public:
    explicit NamedObjects(std::map<std::string, ObjectRef> objects) : objects_(std::move(objects)) {}
    // An unknown name makes at() throw std::out_of_range, and a value that is not a string makes
    // get throw, so a wrong reference cannot turn into an empty handle unnoticed.
    ObjectRef ResolveObject(const nlohmann::json& value) override { return objects_.at(value.get<std::string>()); }
    bool ResolveComponent(const nlohmann::json&, ComponentRefAccess&) override { return false; }

private:
    std::map<std::string, ObjectRef> objects_;
};

TEST(ParallelogramSettings, ReadTheHalvesAndTheirCornersFromContent) {
    Square s;
    NamedObjects names({{"O", s.o.Handle()}, {"R", s.r.Handle()}, {"C", s.c.Handle()}, {"D", s.d.Handle()}});
    const auto json = nlohmann::json::parse(
        R"({ "tris": [ { "points": ["O", "R", "C"] }, { "points": ["O", "C", "D"] } ] })");
    JsonReader reader(json, "scenes/park.json", "Spawner", "area", names, nullptr);
    Parallelogram area;
    area.Fields(reader);
    // Comes after Fields, because a key counts as used only once it has been read. It proves that
    // "tris" and "points" are the names the settings ask for.
    reader.CheckAllKeysUsed();
    ASSERT_TRUE(area.Ready());
    EXPECT_EQ(area.TriangleA().B(), Vec3(1, 0, 0));
    EXPECT_EQ(area.TriangleB().C(), Vec3(0, 0, 1));

    const auto misspelt = nlohmann::json::parse(R"({ "tris": [ { "corners": ["O", "R", "C"] } ] })");
    JsonReader bad(misspelt, "scenes/park.json", "Spawner", "area", names, nullptr);
    Parallelogram other;
    const auto error = ExpectContentError(
        [&] {
            other.Fields(bad);
            bad.CheckAllKeysUsed();
        },
        {.file = "scenes/park.json"});
    // The result is empty when no matching error was caught, so it is tested before being
    // dereferenced.
    if (error) {
        EXPECT_NE(error->FieldName().find("corners"), std::string::npos) << error->what();
    }
}

}  // namespace
