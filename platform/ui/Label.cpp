// Label - text settings and where the text goes on the screen.
#include "platform/ui/Label.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

// Holds a text's settings, adds itself to UiService on creation and converts its sizes from layout
// pixels to screen pixels on request. The layout scale is read at each call rather than stored, so
// a changed scale shows in the next result.
void Label::Fields(FieldVisitor& v) {
    v.Field("text", text_);
    v.Field("fontSize", fontSize_, {.tooltip = "Layout pixels", .hasRange = true, .rangeMin = 1, .rangeMax = 1000});
    v.Field("color", color_);
    v.Field("alignment", alignment_);
    v.Field("outlineWidth", outlineWidth_,
            {.tooltip = "Layout pixels round the glyphs; 0 draws no outline", .hasRange = true, .rangeMin = 0, .rangeMax = 100});
    v.Field("outlineColor", outlineColor_);
}

void Label::OnCreate() { GetWorld().Service<UiService>().Add(*this); }

PixelRect Label::ScreenRect() const { return UiRect::RectOf(Object()); }

float Label::ScreenFontSize() const {
    // At a layout scale of 1.5 the default size of 36 gives 54 screen pixels; fractions are kept.
    return static_cast<float>(fontSize_) * GetWorld().Service<UiService>().LayoutScale();
}

float Label::ScreenOutlineWidth() const { return outlineWidth_ * GetWorld().Service<UiService>().LayoutScale(); }
