// Label - a text in the rectangle of its object, with a font size, a colour, an alignment and an optional
// outline: a rim of another colour round every glyph, drawn with the text in one pass (a halo that keeps
// the text readable over any background). A width of 0, the default, draws none.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Rgba.h"
#include "platform/ui/PixelRect.h"
#include "platform/ui/TextAlignment.h"

class Label : public Component {
public:
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // In layout pixels, scaled with the layout like the offsets of a UiRect.
    int FontSize() const { return fontSize_; }
    // Sizes below 1 read as 1.
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    Rgba Color() const { return color_; }
    void SetColor(Rgba color) { color_ = color; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // The outline's width in layout pixels out from the glyphs' edges, scaled like the font size.
    float OutlineWidth() const { return outlineWidth_; }
    // Widths below 0 read as 0 (no outline).
    void SetOutlineWidth(float width) { outlineWidth_ = width < 0 ? 0 : width; }
    Rgba OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(Rgba color) { outlineColor_ = color; }

    PixelRect ScreenRect() const;
    // The font size in screen pixels on this screen.
    float ScreenFontSize() const;
    // The outline's width in screen pixels on this screen.
    float ScreenOutlineWidth() const;

private:
    std::string text_;
    int fontSize_ = 36;
    Rgba color_ = Rgba::Black();
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    float outlineWidth_ = 0;
    Rgba outlineColor_ = Rgba::Black();
};
