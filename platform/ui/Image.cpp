// Image - colour, tint fades and fill of an interface picture.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

// Holds an authored colour, a separate tint that fades, and a fill amount, and adds itself to
// UiService on creation. CrossFadeColor starts the fade in the tint and reports the image to
// UiService, which then steps it frame by frame.
void Image::Fields(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("picture", picture_, {.tooltip = "Picture name in the atlas; empty for a plain rectangle"});
    v.Field("fillAmount", fillAmount_, {.tooltip = "Share of the rectangle shown", .hasRange = true, .rangeMin = 0, .rangeMax = 1});
    v.Field("fillOrigin", fillOrigin_, {.tooltip = "Edge the fill grows from"});
}

void Image::OnCreate() { GetWorld().Service<UiService>().Add(*this); }

void Image::CrossFadeColor(Rgba target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!IsActiveAndEnabled()) duration = 0;
    tint_.Start(target, duration, ignoreTimeScale, useAlpha);
    // A duration of 0 has already set the tint, so there is nothing to step.
    if (tint_.IsRunning()) GetWorld().Service<UiService>().Fading(*this);
}

// Not-a-number is tested first because std::clamp would hand it back unchanged.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

PixelRect Image::ScreenRect() const { return UiRect::RectOf(Object()); }
