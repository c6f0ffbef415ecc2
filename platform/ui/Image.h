// Image - a coloured rectangle, optionally showing a named picture, filled in part from one edge.
//
// The colour drawn is the authored colour times a tint. The tint starts white and is what cross-fades
// move (buttons tint their image per state), so an authored colour survives any number of fades.
// Fades advance at the end of each frame while the image is active; one started on an inactive image
// takes its target at once, since no frame would show the way there.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Rgba.h"
#include "platform/ui/ColorFade.h"
#include "platform/ui/FillOrigin.h"
#include "platform/ui/PixelRect.h"

class Image : public Component {
public:
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

    // The colour drawn now: the authored colour times the current (possibly fading) tint.
    Rgba Color() const { return color_ * tint_.Current(); }
    Rgba BaseColor() const { return color_; }
    void SetColor(Rgba color) { color_ = color; }
    Rgba Tint() const { return tint_.Current(); }

    // Fades the tint to `target` over `duration` seconds (0: at once), in real time when
    // `ignoreTimeScale`, else in game time; with `useAlpha` false the alpha is left as it is.
    void CrossFadeColor(Rgba target, float duration, bool ignoreTimeScale, bool useAlpha);
    bool IsFading() const { return tint_.IsRunning(); }
    // One frame of the running fade; UiService calls it at the end of every frame.
    void AdvanceFade(float scaledSeconds, float unscaledSeconds) { tint_.Advance(scaledSeconds, unscaledSeconds); }

    float FillAmount() const { return fillAmount_; }
    // Kept within 0..1 (a value that is not a number reads as 0).
    void SetFillAmount(float amount);
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }

    // Name of the picture in the picture atlas; empty for a plain coloured rectangle.
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string name) { picture_ = std::move(name); }

    PixelRect ScreenRect() const;
    // The part of ScreenRect that the fill covers.
    PixelRect FilledRect() const { return FilledPart(ScreenRect(), fillAmount_, fillOrigin_); }

private:
    Rgba color_ = Rgba::White();
    std::string picture_;
    float fillAmount_ = 1;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    ColorFade tint_;
};
