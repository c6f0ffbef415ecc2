// Material - float properties by id, and value comparison.
#include "platform/visual/Material.h"

// Keeps float properties in a small list searched by id; SetFloat overwrites a match before it
// appends, so an id occurs once.
const Material::FloatProperty* Material::Find(int id) const {
    for (const FloatProperty& f : floats_)
        if (f.id == id) return &f;
    return nullptr;
}

void Material::SetFloat(int id, float value) {
    for (FloatProperty& f : floats_)
        if (f.id == id) {
            f.value = value;
            return;
        }
    floats_.push_back({id, "", value});
}

void Material::SetFloat(std::string_view name, float value) {
    const int id = PropertyToId(name);
    SetFloat(id, value);
    // Names a property first set by id alone; a name already stored stays.
    for (FloatProperty& f : floats_)
        if (f.id == id && f.name.empty()) f.name = std::string(name);
}

float Material::GetFloat(int id) const {
    const FloatProperty* f = Find(id);
    return f ? f->value : 0.0f;
}

bool Material::operator==(const Material& other) const {
    if (!(color_ == other.color_) || picture_ != other.picture_ || glyph_ != other.glyph_ ||
        floats_.size() != other.floats_.size())
        return false;
    // Sizes match and ids are unique, so looking up one side's properties in the other is enough.
    // Names are not compared.
    for (const FloatProperty& f : floats_) {
        const FloatProperty* g = other.Find(f.id);
        if (!g || g->value != f.value) return false;
    }
    return true;
}
