// UiRect - where an interface element sits: anchors in the parent's rectangle plus offsets.
//
//   parent rect (or the screen)            anchorMin/anchorMax pick two points of the parent, as
//   +-------------------------+            fractions 0..1 of its width and height; offsetMin and
//   |        o---------o max  |            offsetMax move those two corners by layout pixels.
//   |        |  this   |      |            Equal anchors pin a fixed-size box to one point of the
//   |    min o---------o      |            parent; anchors 0 and 1 stretch the element with it.
//   +-------------------------+
//
// Offsets are in layout pixels: the 1080 x 1920 design layout is scaled uniformly to fit the screen
// (UiService::LayoutScale), so fixed margins and sizes shrink on small screens and never overflow;
// anchors absorb the difference in aspect. An object without a UiRect fills its parent's rectangle.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/ui/PixelRect.h"

class UiRect : public Component {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};  // layout pixels added to the lower-left corner
    Vec2 offsetMax{0, 0};  // layout pixels added to the upper-right corner

    void Fields(FieldVisitor& v) override;
    // Anchors outside 0..1 or crossed (min above max) are refused.
    void OnSettingsLoaded(const ComponentRegistry&) override;

    // This element's rectangle in screen pixels, composed through the UiRects of its ancestors.
    PixelRect ScreenRect() const;
    // A fixed-size box of `size` layout pixels centred on the anchor point `anchor`.
    void PlaceAt(Vec2 anchor, Vec2 size);

    // The rectangle `object` occupies: its own UiRect's, else its parent's, else the whole screen.
    static PixelRect RectOf(const SceneObject& object);
};
