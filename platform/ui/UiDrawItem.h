// UiDrawItem - one thing the interface asks the front-end to draw this frame: an image or a text.
// The list of them (UiService::DrawList) is the recording backend that tests read and that the
// window renderer paints, first to last.
#pragma once

#include <string>

#include "platform/math/Rgba.h"
#include "platform/ui/FillOrigin.h"
#include "platform/ui/PixelRect.h"
#include "platform/ui/TextAlignment.h"

struct UiDrawItem {
    enum class Kind { Image, Label };

    Kind kind = Kind::Label;
    PixelRect rect;             // screen pixels; for an image the whole rectangle, before the fill
    Rgba color = Rgba::White();
    // Images
    std::string picture;        // empty: a plain rectangle
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Labels
    std::string text;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float fontSize = 0;         // screen pixels
    float outlineWidth = 0;     // screen pixels round the glyphs; 0: no outline
    Rgba outlineColor = Rgba::Black();
};
