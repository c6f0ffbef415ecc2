// MaterialSettings - a material as a renderer's settings spell it:
//   "material": { "color": "#FFCC00", "picture": "wood", "glyph": "A",
//                 "floats": [ { "name": "_OutlineWidth", "value": 0 } ] }
// (float properties are a list of records because settings records have fixed keys).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/visual/Material.h"

struct MaterialFloatSetting {
    std::string name;
    float value = 0;

    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("value", value);
    }
};

struct MaterialSettings {
    Rgba color = Rgba::White();
    std::string picture;
    std::string glyph;  // one character (UTF-8), or empty
    std::vector<MaterialFloatSetting> floats;

    void Fields(FieldVisitor& v) {
        v.Field("color", color);
        v.Field("picture", picture);
        v.Field("glyph", glyph, {.tooltip = "One character drawn on the shape, or empty"});
        v.Field("floats", floats);
    }
};

// The material these settings describe. Throws SettingError naming the field at fault below `prefix`
// ("material.glyph"): a glyph that is not exactly one character, a float
// property without a name or named twice.
Material MakeMaterial(const MaterialSettings& settings, std::string_view prefix);
