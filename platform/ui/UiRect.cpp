// UiRect - anchored rectangles composed up the object tree.
#include "platform/ui/UiRect.h"

#include <string>

#include "platform/content/SettingError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiService.h"
#include "platform/view/Screen.h"

namespace {
// The limits are inclusive: 0 and 1 pass, which a stretched element needs.
void CheckAnchor(const char* name, Vec2 a) {
    if (a.x < 0 || a.x > 1 || a.y < 0 || a.y > 1)
        throw SettingError(name, "anchors are fractions of the parent, each within 0..1; found [" + std::to_string(a.x) + ", " + std::to_string(a.y) + "]");
}
}  // namespace

void UiRect::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin, {.tooltip = "Lower-left anchor, fractions 0..1 of the parent rectangle"});
    v.Field("anchorMax", anchorMax, {.tooltip = "Upper-right anchor, fractions 0..1 of the parent rectangle"});
    v.Field("offsetMin", offsetMin, {.tooltip = "Layout pixels added to the lower-left corner"});
    v.Field("offsetMax", offsetMax, {.tooltip = "Layout pixels added to the upper-right corner"});
}

// Each corner's range is checked before their order. Equal anchors pass, since they pin a
// fixed-size box to a point.
void UiRect::OnSettingsLoaded(const ComponentRegistry&) {
    CheckAnchor("anchorMin", anchorMin);
    CheckAnchor("anchorMax", anchorMax);
    if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y)
        throw SettingError("anchorMax", "must not lie left of or below anchorMin");
}

// Nothing is cached: each call climbs through RectOf to the screen, so a changed ancestor counts
// at once. On a 540 x 960 screen the scale is 0.5; a parentless element with both anchors at (0.5,
// 0.5) and offsets (-100, -50) and (100, 50) gets corners (220, 455) and (320, 505), so a size of
// 100 x 50.
PixelRect UiRect::ScreenRect() const {
    const SceneObject* parent = Object().ParentPtr();
    const PixelRect outer = parent ? RectOf(*parent) : GetWorld().Service<UiService>().ScreenRect();
    const float scale = GetWorld().Service<UiService>().LayoutScale();
    const Vec2 lo = Vec2{outer.x + outer.width * anchorMin.x, outer.y + outer.height * anchorMin.y} + offsetMin * scale;
    const Vec2 hi = Vec2{outer.x + outer.width * anchorMax.x, outer.y + outer.height * anchorMax.y} + offsetMax * scale;
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Overwrites both anchors and both offsets. Size (200, 100) gives offsets (-100, -50) and (100,
// 50).
void UiRect::PlaceAt(Vec2 anchor, Vec2 size) {
    anchorMin = anchorMax = anchor;
    offsetMin = size * -0.5f;
    offsetMax = size * 0.5f;
}

PixelRect UiRect::RectOf(const SceneObject& object) {
    if (const UiRect* own = object.GetComponent<UiRect>()) return own->ScreenRect();
    if (const SceneObject* parent = object.ParentPtr()) return RectOf(*parent);
    return object.GetWorld().Service<UiService>().ScreenRect();
}
