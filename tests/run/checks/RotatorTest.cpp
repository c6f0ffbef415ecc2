// RotatorTest - a trap's weapons: the object's children taken before the first frame, each turned about
// the world's up axis at rotateSpeed degrees per second, whatever the weapon's own tilt.
#include <cmath>

#include <gtest/gtest.h>

#include "CourseWorld.h"
#include "run/Rotator.h"

namespace {

// The heading of a direction in the ground plane, in degrees from +z towards +x.
float Heading(Vec3 v) { return std::atan2(v.x, v.z) * 180 / 3.14159265f; }

}  // namespace

TEST(Rotator, TakesTheChildrenAsWeaponsBeforeItsFirstFrame) {
    CourseWorld w;
    SceneObject& hub = w.world.CreateObject("Hub");
    SceneObject& stranger = w.world.CreateObject("Stranger");
    SceneObject& a = w.world.CreateObject("BladeA", &hub);
    SceneObject& b = w.world.CreateObject("BladeB", &hub);
    w.world.CreateObject("Tip", &a);  // a grandchild is not a weapon of its own
    auto& rotator = hub.AddComponent<Rotator>();
    rotator.weapons = {stranger.Handle()};  // an author's list is replaced
    w.Frames(1);
    ASSERT_EQ(rotator.weapons.size(), 2u);
    EXPECT_EQ(rotator.weapons[0].Get(), &a);
    EXPECT_EQ(rotator.weapons[1].Get(), &b);
    EXPECT_NEAR(stranger.Forward().z, 1, 1e-6f) << "the replaced entry is not turned";
}

TEST(Rotator, TurnsEachWeaponAboutTheWorldUpAxisAtItsSpeed) {
    struct Case {
        float rotateSpeed;
        int frames;
        float heading;  // degrees after the frames
    };
    for (const Case& c : {Case{100, 1, 2}, Case{100, 10, 20}, Case{-100, 5, -10}, Case{0, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << "rotateSpeed " << c.rotateSpeed << ", " << c.frames << " frames");
        CourseWorld w;
        SceneObject& hub = w.world.CreateObject("Hub");
        hub.SetRotation(Quat::Euler(30, 0, 0));  // a tilted hub: the turn is still about the world's up axis
        SceneObject& blade = w.world.CreateObject("Blade", &hub);
        SceneObject& level = w.world.CreateObject("Level", &hub);
        level.SetRotation(Quat::Identity());
        hub.AddComponent<Rotator>().rotateSpeed = c.rotateSpeed;
        const Quat bladeStart = blade.Rotation();
        w.Frames(1);  // the first frame turns too
        w.Frames(c.frames - 1);
        EXPECT_NEAR(Heading(level.Forward()), c.heading, 1e-3f);
        EXPECT_NEAR(level.Up().y, 1, 1e-5f) << "an upright weapon stays upright";
        const Vec3 expected = Quat::AngleAxis(c.heading, Vec3::Up()) * (bladeStart * Vec3::Forward());
        EXPECT_NEAR(blade.Forward().x, expected.x, 1e-4f);
        EXPECT_NEAR(blade.Forward().y, expected.y, 1e-4f);
        EXPECT_NEAR(blade.Forward().z, expected.z, 1e-4f);
        const Vec3 hubForward = Quat::Euler(30, 0, 0) * Vec3::Forward();
        EXPECT_NEAR(Distance(hub.Forward(), hubForward), 0, 1e-6f) << "the hub itself does not turn";
    }
}

TEST(Rotator, KeepsTurningAboutTheWorldUpAxisWhenItsHubTurnsAWeaponMovesOrTheFrameTimeChanges) {
    CourseWorld w;
    SceneObject& hub = w.world.CreateObject("Hub");
    hub.SetRotation(Quat::Euler(30, 0, 0));
    SceneObject& stays = w.world.CreateObject("Stays", &hub);
    SceneObject& moves = w.world.CreateObject("Moves", &hub);
    stays.SetRotation(Quat::Identity());
    moves.SetRotation(Quat::Identity());
    SceneObject& elsewhere = w.world.CreateObject("Elsewhere");
    elsewhere.SetRotation(Quat::Euler(0, 0, 40));
    hub.AddComponent<Rotator>().rotateSpeed = 100;
    w.Frames(1);  // 2 degrees
    moves.SetParent(&elsewhere);  // still a weapon, now under a parent of its own tilt
    hub.SetRotation(Quat::Euler(0, 0, -25));  // tilted another way, carrying the weapon under it along
    const Quat staysFrom = stays.Rotation();
    w.Frames(1);         // 2 degrees again
    w.Frames(3, 0.03f);  // 3 degrees a frame
    struct Case {
        const SceneObject& weapon;
        Quat expected;
    };
    const Quat turn = Quat::AngleAxis(2 + 9, Vec3::Up());
    for (const Case& c : {Case{stays, turn * staysFrom}, Case{moves, turn * Quat::AngleAxis(2, Vec3::Up())}}) {
        SCOPED_TRACE(c.weapon.Name());
        EXPECT_NEAR(Distance(c.weapon.Forward(), c.expected * Vec3::Forward()), 0, 1e-5f);
        EXPECT_NEAR(Distance(c.weapon.Up(), c.expected * Vec3::Up()), 0, 1e-5f);
    }
}

TEST(Rotator, WithoutChildrenOrWithADestroyedWeaponTurnsWhatIsLeft) {
    CourseWorld w;
    SceneObject& bare = w.world.CreateObject("Bare");
    auto& idle = bare.AddComponent<Rotator>();
    SceneObject& hub = w.world.CreateObject("Hub");
    SceneObject& gone = w.world.CreateObject("Gone", &hub);
    SceneObject& kept = w.world.CreateObject("Kept", &hub);
    hub.AddComponent<Rotator>();
    w.Frames(1);
    EXPECT_TRUE(idle.weapons.empty());
    w.world.Destroy(gone);
    w.Frames(9);
    EXPECT_NEAR(Heading(kept.Forward()), 20, 1e-3f);
    EXPECT_NEAR(bare.Forward().z, 1, 1e-6f);
}
