// Material - how a renderer colours its shape: a colour, an optional picture, an optional glyph drawn on
// it, and named float properties ("_OutlineWidth") that the renderer's shader reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/NameHash.h"
#include "platform/math/Rgba.h"

class Material {
public:
    struct FloatProperty {
        int id = 0;
        std::string name;  // empty when the property was only ever set by id
        float value = 0;
    };

    // The id of a property name: the same hash as animation parameters, stable across runs.
    static int PropertyToId(std::string_view name) { return NameHash(name); }

    Rgba Color() const { return color_; }
    void SetColor(Rgba c) { color_ = c; }
    // The name of an image in the content's picture atlas; empty for none.
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string picture) { picture_ = std::move(picture); }
    // A character drawn on the shape (a letter tile's letter); 0 for none.
    char32_t Glyph() const { return glyph_; }
    void SetGlyph(char32_t glyph) { glyph_ = glyph; }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    // The property's value, 0 when the material has no such property.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    bool HasFloat(int id) const { return Find(id) != nullptr; }
    bool HasFloat(std::string_view name) const { return HasFloat(PropertyToId(name)); }
    const std::vector<FloatProperty>& Floats() const { return floats_; }

    // Same colour, picture, glyph and float values (in any order).
    bool operator==(const Material& other) const;

private:
    const FloatProperty* Find(int id) const;

    Rgba color_ = Rgba::White();
    std::string picture_;
    char32_t glyph_ = 0;
    std::vector<FloatProperty> floats_;
};
