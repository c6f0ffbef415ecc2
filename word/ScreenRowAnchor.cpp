// ScreenRowAnchor - a world object held at a row of the screen.
#include "word/ScreenRowAnchor.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiService.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

void ScreenRowAnchor::Fields(FieldVisitor& v) {
    v.Field("anchorY", anchorY, {.tooltip = "Fraction of the screen's height, from the bottom", .hasRange = true,
                                 .rangeMin = 0, .rangeMax = 1});
    v.Field("offsetY", offsetY, {.tooltip = "Layout pixels added to the anchor, up positive"});
    v.Field("keepLayoutSize", keepLayoutSize, {.tooltip = "Also scale the object so that it keeps its size against the interface"});
}

void ScreenRowAnchor::OnStart() {
    World& world = GetWorld();
    const Vec3 p = Object().Position();
    Object().SetPosition({p.x, WorldYAtRow(world, p, RowPixels(world, anchorY, offsetY)), p.z});
    if (keepLayoutSize) Object().SetLocalScale(Object().LocalScale() * LayoutShrink(world));
}

float ScreenRowAnchor::LayoutShrink(World& world) {
    const float height = world.Service<Screen>().Size().y;
    if (height <= 0) return 1;
    return world.Service<UiService>().LayoutScale() / (height / UiService::kReferenceHeight);
}

float ScreenRowAnchor::RowPixels(World& world, float anchorY, float offsetY) {
    return world.Service<Screen>().Size().y * anchorY + offsetY * world.Service<UiService>().LayoutScale();
}

float ScreenRowAnchor::WorldYAtRow(World& world, Vec3 point, float screenY) {
    const Camera* camera = Camera::Main(world);
    if (!camera) return point.y;
    const float depth = camera->WorldToScreenPoint(point).z;
    if (depth <= 0) return point.y;  // behind the camera: no row of the screen shows it
    const float middle = world.Service<Screen>().Size().x / 2;
    // The camera may look slightly up or down; the row's y is read where the ray meets the point's depth.
    const Vec3 at = camera->ScreenToWorldPoint({middle, screenY, depth});
    return at.y;
}
