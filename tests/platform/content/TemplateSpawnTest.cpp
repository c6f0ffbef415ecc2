// TemplateSpawnTest - templates loaded from content and spawned: each copy's references point into the
// copy itself, and the copy is named and placed as asked.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/Template.h"
#include "platform/math/Quat.h"
#include "support/ExpectNear.h"

namespace {

using namespace content_fixture;

// The Pointer on `holder` points at `lid` and at the Marker on `lid/Knob`.
void ExpectPointsInto(SceneObject& holder, SceneObject* lid) {
    // A failed ASSERT returns from this helper only, and the calling test carries on; the checks
    // here protect the dereferences that follow.
    ASSERT_NE(lid, nullptr);
    SceneObject* knob = lid->FindChild("Knob");
    ASSERT_NE(knob, nullptr);
    auto* pointer = holder.GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->target.Get(), lid) << holder.Path();
    EXPECT_EQ(pointer->marker.Get(), knob->GetComponent<Marker>()) << holder.Path();
    // The flag is written once, in OnCreate, and is true only if both references were alive at
    // that moment. So the children and their components must exist before the holder's OnCreate
    // runs.
    EXPECT_TRUE(pointer->targetSetAtCreate) << "settings are in place before OnCreate";
}

class TemplateSpawn : public ::testing::Test {
protected:
    ContentWorld content;
    // Binds to a part of content, so it has to stay declared after it.
    World& world = content.world;
};

TEST_F(TemplateSpawn, EachCopyPointsAtItsOwnChildrenAndComponents) {
    auto crate = content.assets->LoadTemplate("Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(content.assets->LoadTemplate("Crate"), crate) << "loaded once, then shared";

    SceneObject& first = world.Spawn(*crate, {1, 0, 0}, Quat{});
    SceneObject& second = world.Spawn(*crate, {-1, 0, 0}, Quat{});
    EXPECT_EQ(first.Name(), "Crate(Clone)");
    EXPECT_EQ(second.Name(), "Crate(Clone)");
    ExpectPointsInto(first, first.FindChild("Lid"));
    ExpectPointsInto(second, second.FindChild("Lid"));
    // Shows that the two copies do not share a target, which checking each copy by itself could
    // miss.
    EXPECT_NE(first.GetComponent<Pointer>()->target, second.GetComponent<Pointer>()->target);
    EXPECT_EQ(first.GetComponent<Pointer>()->speed, 2.5f);
    EXPECT_EQ(first.FindChild("Lid/Knob")->GetComponent<Marker>()->id, 7);
    // Each copy is three objects, Crate, Lid and Knob, so two copies make six; the loaded template
    // adds none to the world.
    EXPECT_EQ(world.ObjectCount(), 6u);

    // Destroying one copy leaves the other's references alive.
    world.Destroy(first);
    // Runs a frame after Destroy, so the second copy is checked in a world that has moved on
    // without the first.
    world.Step(0.1f);
    ExpectPointsInto(second, second.FindChild("Lid"));
}

TEST_F(TemplateSpawn, NestedTemplatesResolveInTheirOwnCopy) {
    auto shelf = content.assets->LoadTemplate("Shelf");
    ASSERT_TRUE(shelf);
    SceneObject& a = world.Spawn(*shelf);
    SceneObject& b = world.Spawn(*shelf);
    for (SceneObject* copy : {&a, &b}) {
        EXPECT_EQ(copy->Name(), "Shelf(Clone)");
        SceneObject* box = copy->FindChild("Box");
        ASSERT_NE(box, nullptr) << "an instance takes the name given in the file";
        // The outer Pointer reaches into the nested Box while the Box has a Pointer of its own,
        // and both must find the same Lid within this copy.
        ExpectPointsInto(*copy, box->FindChild("Lid"));
        ExpectPointsInto(*box, box->FindChild("Lid"));
        ExpectNear(box->LocalPosition(), {1, 0, 0});
    }
    EXPECT_NE(a.GetComponent<Pointer>()->marker, b.GetComponent<Pointer>()->marker);
}

TEST_F(TemplateSpawn, PlacesTheCopyInWorldSpaceUnderAParent) {
    auto crate = content.assets->LoadTemplate("Crate");
    SceneObject& parent = world.CreateObject("parent");
    // The parent is moved and turned so that world and local placement differ; if the position
    // given to Spawn were taken as local, the copy would not end up at {0, 0, 5}.
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    const Quat turn = Quat::Euler(0, 0, 45);
    SceneObject& copy = world.Spawn(*crate, {0, 0, 5}, turn, &parent);
    EXPECT_EQ(copy.ParentPtr(), &parent);
    ExpectNear(copy.Position(), {0, 0, 5});
    EXPECT_LT(Angle(copy.Rotation(), turn), 0.01f);
    // The Lid sits 0.5 above the crate's origin, and only the requested turn may carry that
    // offset. At 45 degrees it becomes about 0.35 upwards and 0.35 sideways; the parent's own turn
    // must not show.
    ExpectNear(copy.FindChild("Lid")->Position(), Vec3{0, 0, 5} + turn * Vec3{0, 0.5f, 0});
    // The parent is the only root, so the copy was attached beneath it and not also left at the
    // top level.
    EXPECT_EQ(world.Roots().size(), 1u);
}

// A Marker of another class, registered later under the same name.
class LoudMarker : public Marker {};

TEST_F(TemplateSpawn, ATypeRegisteredAgainAfterLoadingIsTheOneBuilt) {
    auto crate = content.assets->LoadTemplate("Crate");
    ASSERT_TRUE(crate);
    SceneObject& before = world.Spawn(*crate);
    ASSERT_NE(before.FindChild("Lid/Knob"), nullptr);
    // A LoudMarker is also a Marker, so finding the component is not enough; the cast tells which
    // class was really built.
    EXPECT_EQ(dynamic_cast<LoudMarker*>(before.FindChild("Lid/Knob")->GetComponent<Marker>()), nullptr);
    // The template found its types when it was loaded; the one it found is gone now.
    content.registry.Register<LoudMarker>("Marker");
    // Spawns from the same loaded template without loading it again, so the new class can come
    // only from looking at the registry again.
    SceneObject& after = world.Spawn(*crate);
    ASSERT_NE(after.FindChild("Lid/Knob"), nullptr);
    EXPECT_NE(dynamic_cast<LoudMarker*>(after.FindChild("Lid/Knob")->GetComponent<Marker>()), nullptr);
    // The reference is typed as Marker and must also resolve when the component is of the derived
    // class.
    ExpectPointsInto(after, after.FindChild("Lid"));
}

}  // namespace
