// JsonFields - strict reading of settings (every problem names file, object and field) and writing.
#include "platform/content/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/content/AssetLoader.h"
#include "platform/content/ContentError.h"

using nlohmann::json;

namespace {
// Gives 0 to 15, or -1 for a character that is no hex digit, so two results combine as hi * 16 +
// lo once both are known not to be negative.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// For callers without a place object: the reader owns the strings, and place_ and prefix_ refer to
// them. The owning members must therefore be initialised before the two that refer to them.
JsonReader::JsonReader(const json& settings, std::string file, std::string objectPath, std::string fieldPrefix,
                       RefResolver& resolver, AssetLoader* assets)
    : json_(settings), owned_(std::in_place, std::move(file), std::move(objectPath)), ownPrefix_(std::move(fieldPrefix)),
      place_(*owned_), prefix_(ownPrefix_), resolver_(resolver), assets_(assets) {
    MakeKeyTable();
}

// Copies nothing: the place, the text behind the prefix and the settings must outlive the reader.
JsonReader::JsonReader(const json& settings, const SettingsPlace& place, std::string_view fieldPrefix,
                       RefResolver& resolver, AssetLoader* assets)
    : json_(settings), place_(place), prefix_(fieldPrefix), resolver_(resolver), assets_(assets) {
    MakeKeyTable();
}

// For a record or list inside another reader's settings. It links to the outer reader instead of
// building a path, so the outer one must outlive it. The limit switch is copied here, so changing
// it on the outer reader later has no effect on this one.
JsonReader::JsonReader(const json& settings, const JsonReader& outer, std::string_view name)
    : json_(settings), place_(outer.place_), outer_(&outer), nameInOuter_(name), resolver_(outer.resolver_),
      assets_(outer.assets_), checkLimits_(outer.checkLimits_) {
    MakeKeyTable();
}

// Climbs the chain of outer readers, joining one name per level. This happens when a path is
// wanted for a message, not during normal reading.
std::string JsonReader::Prefix() const { return outer_ ? outer_->FieldPath(nameInOuter_) : std::string(prefix_); }

std::string JsonReader::FieldPath(std::string_view name) const {
    const std::string prefix = Prefix();
    if (prefix.empty()) return std::string(name);
    // A name that starts with a digit is a list index and gets brackets. Field "speed" of element
    // 2 in list "stops" under the prefix "Mover" becomes "Mover.stops[2].speed".
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) return prefix + "[" + std::string(name) + "]";
    return prefix + "." + std::string(name);
}

void JsonReader::Fail(std::string_view name, const std::string& problem) const {
    throw ContentError(place_.File(), place_.ObjectPath(), FieldPath(name), problem);
}

// Small objects get a flat table of pointers to their keys and values, so the settings must not
// change while the reader exists. Larger objects and lists stay untabled. Used keys are bits of a
// 32-bit mask, so kTableKeys must not exceed 32.
void JsonReader::MakeKeyTable() {
    if (!json_.is_object() || json_.size() > kTableKeys) return;
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        const std::string& key = it.key();
        keys_[keyCount_++] = {&key, &*it, key.size(), key.empty() ? '\0' : key.front()};
    }
    tabled_ = true;
}

// Returns the value and marks its key as used, or returns null if the setting is absent. The
// methods below then leave the variable untouched, which is how a component keeps its default.
const json* JsonReader::Find(std::string_view name) {
    if (json_.is_array()) {
        // List elements are visited by index.
        std::size_t i = std::stoul(std::string(name));
        return i < json_.size() ? &json_[i] : nullptr;
    }
    if (tabled_) {
        // Length and first character rule out most keys before the bytes are compared. An empty
        // name matches an empty key on length alone, without reading a first character that does
        // not exist.
        for (std::size_t i = 0; i < keyCount_; ++i)
            if (keys_[i].size == name.size() && (name.empty() || (keys_[i].first == name.front() &&
                                                                    std::memcmp(keys_[i].text->data(), name.data(), name.size()) == 0))) {
                usedKeys_ |= std::uint32_t{1} << i;
                return keys_[i].value;
            }
        return nullptr;
    }
    if (!json_.is_object()) return nullptr;
    auto it = json_.find(name);
    if (it == json_.end()) return nullptr;
    // Keys are remembered by address, which is enough because they stay in place inside the
    // settings. The search first keeps a field visited twice from being noted twice, as
    // CheckAllKeysUsed compares counts.
    if (std::find(usedMore_.begin(), usedMore_.end(), &it.key()) == usedMore_.end()) usedMore_.push_back(&it.key());
    return &*it;
}

// Catches misspelt settings, which would otherwise leave a default in place without a word. It
// must run after the fields have been visited; before that, every key looks unknown. Lists have no
// keys and pass.
void JsonReader::CheckAllKeysUsed() const {
    if (!json_.is_object()) return;
    if (tabled_) {
        for (std::size_t i = 0; i < keyCount_; ++i)
            if (!(usedKeys_ & (std::uint32_t{1} << i))) Fail(*keys_[i].text, "no such setting (check the spelling)");
        return;
    }
    // Each key is noted once, so a full count means every key named a field.
    if (usedMore_.size() == json_.size()) return;
    for (auto it = json_.begin(); it != json_.end(); ++it)
        if (std::find(usedMore_.begin(), usedMore_.end(), &it.key()) == usedMore_.end())
            Fail(it.key(), "no such setting (check the spelling)");
}

// Shared check for numeric fields and for the parts of vectors and colours. The limits themselves
// are allowed: with a range of 0 to 10, both 0 and 10 pass and 10.5 fails.
double JsonReader::Number(std::string_view name, const json& j, const FieldInfo& info) const {
    if (!j.is_number()) Fail(name, "expected a number, found " + Describe(j));
    double d = j.get<double>();
    // Comes before the range test because NaN compares false with both limits and would slip
    // through. Values from a live object can be NaN or infinite even though JSON text cannot
    // express them.
    if (!std::isfinite(d)) Fail(name, "expected a finite number");
    if (checkLimits_ && info.hasRange && (d < info.rangeMin || d > info.rangeMax))
        Fail(name, "must be between " + json(info.rangeMin).dump() + " and " + json(info.rangeMax).dump() +
                       ", found " + Describe(j));
    return d;
}

void JsonReader::Value(std::string_view name, bool& v, const FieldInfo&) {
    if (const json* j = Find(name)) {
        if (!j->is_boolean()) Fail(name, "expected true or false, found " + Describe(*j));
        v = j->get<bool>();
    }
}

void JsonReader::Value(std::string_view name, int& v, const FieldInfo& info) {
    if (const json* j = Find(name)) {
        // A number written with a fraction or exponent is refused even if its value is whole: 3
        // passes, 3.0 does not.
        if (!j->is_number_integer()) Fail(name, "expected a whole number, found " + Describe(*j));
        auto i = j->get<long long>();
        // Tested in the wider type before narrowing, so 3000000000 is reported instead of wrapping
        // to a negative int.
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) Fail(name, "number out of range");
        // Called for its range check alone; the result is dropped and the integer is stored.
        Number(name, *j, info);
        v = static_cast<int>(i);
    }
}

void JsonReader::Value(std::string_view name, float& v, const FieldInfo& info) {
    if (const json* j = Find(name)) v = static_cast<float>(Number(name, *j, info));
}

void JsonReader::Value(std::string_view name, double& v, const FieldInfo& info) {
    if (const json* j = Find(name)) v = Number(name, *j, info);
}

void JsonReader::Value(std::string_view name, std::string& v, const FieldInfo&) {
    if (const json* j = Find(name)) {
        if (!j->is_string()) Fail(name, "expected a text, found " + Describe(*j));
        v = j->get<std::string>();
    }
}

void JsonReader::Value(std::string_view name, Vec2& v, const FieldInfo&) {
    if (const json* j = Find(name)) {
        if (!j->is_array() || j->size() != 2) Fail(name, "expected [x, y], found " + Describe(*j));
        // An empty FieldInfo has no range, so the parts are checked for being finite numbers and a
        // range declared on the field is not applied to them.
        FieldInfo none;
        v = {static_cast<float>(Number(name, (*j)[0], none)), static_cast<float>(Number(name, (*j)[1], none))};
    }
}

void JsonReader::Value(std::string_view name, Vec2Int& v, const FieldInfo&) {
    if (const json* j = Find(name)) {
        if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number_integer() || !(*j)[1].is_number_integer())
            Fail(name, "expected [x, y] in whole numbers, found " + Describe(*j));
        v = {(*j)[0].get<int>(), (*j)[1].get<int>()};
    }
}

void JsonReader::Value(std::string_view name, Vec3& v, const FieldInfo&) {
    if (const json* j = Find(name)) {
        if (!j->is_array() || j->size() != 3) Fail(name, "expected [x, y, z], found " + Describe(*j));
        FieldInfo none;
        v = {static_cast<float>(Number(name, (*j)[0], none)), static_cast<float>(Number(name, (*j)[1], none)),
             static_cast<float>(Number(name, (*j)[2], none))};
    }
}

void JsonReader::Value(std::string_view name, Quat& v, const FieldInfo&) {
    if (const json* j = Find(name)) {
        FieldInfo none;
        // The number of elements decides the meaning: three are Euler angles in degrees, four a
        // quaternion. JsonWriter writes four, so a copied rotation does not pass through Euler
        // angles.
        if (j->is_array() && j->size() == 3) {
            v = Quat::Euler(static_cast<float>(Number(name, (*j)[0], none)), static_cast<float>(Number(name, (*j)[1], none)),
                            static_cast<float>(Number(name, (*j)[2], none)));
        } else if (j->is_array() && j->size() == 4) {
            // Components typed by hand or rounded in a file seldom have length 1 exactly, so they
            // are scaled to a unit quaternion.
            v = Quat(static_cast<float>(Number(name, (*j)[0], none)), static_cast<float>(Number(name, (*j)[1], none)),
                     static_cast<float>(Number(name, (*j)[2], none)), static_cast<float>(Number(name, (*j)[3], none)))
                    .Normalized();
        } else {
            Fail(name, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w], found " + Describe(*j));
        }
    }
}

void JsonReader::Value(std::string_view name, Rgba& v, const FieldInfo&) {
    const json* j = Find(name);
    if (!j) return;
    if (j->is_string()) {
        const std::string& s = j->get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 and keeps that value for the seven-character form, where the loop
            // ends after three pairs.
            float parts[4] = {0, 0, 0, 1};
            bool ok = true;
            // i steps over the digit pairs behind the '#': 0, 2, 4 and, with alpha, 6. "#FF8000"
            // gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                else parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {parts[0], parts[1], parts[2], parts[3]};
                return;
            }
        }
        Fail(name, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found " + Describe(*j));
    }
    if (!j->is_array() || (j->size() != 3 && j->size() != 4))
        Fail(name, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found " + Describe(*j));
    // Colour parts in a list must lie between 0 and 1. The test goes through Number, so it is off
    // along with other limits when a live object is copied, and a brighter colour survives the
    // copy.
    FieldInfo unit{.hasRange = true, .rangeMin = 0, .rangeMax = 1};
    v = {static_cast<float>(Number(name, (*j)[0], unit)), static_cast<float>(Number(name, (*j)[1], unit)),
         static_cast<float>(Number(name, (*j)[2], unit)),
         j->size() == 4 ? static_cast<float>(Number(name, (*j)[3], unit)) : 1.0f};
}

void JsonReader::Value(std::string_view name, ObjectRef& v, const FieldInfo&) {
    const json* j = Find(name);
    if (!j) return;
    // Null and an absent key differ: null empties the reference, while an absent key keeps what
    // the component had.
    if (j->is_null()) {
        v.Reset();
        return;
    }
    try {
        v = resolver_.ResolveObject(*j);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        Fail(name, e.what());
    }
}

void JsonReader::ComponentRef(std::string_view name, ComponentRefAccess& ref, const FieldInfo&) {
    const json* j = Find(name);
    if (!j) return;
    if (j->is_null()) {
        ref.Clear();
        return;
    }
    // Three outcomes: the resolver assigned something, which may be null; it threw, and the
    // message gets this field's name; or the object exists but holds no fitting component, which
    // is reported last.
    bool found = false;
    try {
        found = resolver_.ResolveComponent(*j, ref);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        Fail(name, e.what());
    }
    if (!found) Fail(name, "the object " + Describe(*j) + " has no component of the kind this setting needs");
}

void JsonReader::Asset(std::string_view name, AssetRefAccess& asset, const FieldInfo&) {
    const json* j = Find(name);
    if (!j) return;
    if (j->is_null()) {
        if (assets_) asset.Load(*assets_, "");
        return;
    }
    if (!j->is_string()) Fail(name, "expected the name of a " + std::string(asset.Kind()) + ", found " + Describe(*j));
    if (!assets_) Fail(name, "no content library to load " + Describe(*j) + " from");
    try {
        asset.Load(*assets_, j->get<std::string>());
    } catch (const ContentError& e) {
        // The asset's own file is at fault; say which setting led there too.
        Fail(name, "cannot load " + std::string(asset.Kind()) + " " + Describe(*j) + ": " + e.what());
    }
}

void JsonReader::Enum(std::string_view name, int& v, std::span<const char* const> names, const FieldInfo&) {
    const json* j = Find(name);
    if (!j) return;
    // Names are compared exactly, including case. A number is accepted as a position in the list:
    // with three names, 0 to 2 pass and 3 is refused with the choices listed.
    if (j->is_string()) {
        const std::string& text = j->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (text == names[i]) {
                v = static_cast<int>(i);
                return;
            }
    } else if (j->is_number_integer() && j->get<long long>() >= 0 &&
               j->get<long long>() < static_cast<long long>(names.size())) {
        v = j->get<int>();
        return;
    }
    std::string choices;
    for (const char* n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
    Fail(name, "expected one of " + choices + ", found " + Describe(*j));
}

void JsonReader::Record(std::string_view name, const std::function<void(FieldVisitor&)>& body, const FieldInfo&) {
    const json* j = Find(name);
    if (!j) return;
    if (!j->is_object()) Fail(name, "expected a record {...}, found " + Describe(*j));
    // The inner reader tracks its own used keys, so a misspelt key within the record is reported
    // with the full path. The outer reader just sees the record's name as used.
    JsonReader inner(*j, *this, name);
    body(inner);
    inner.CheckAllKeysUsed();
}

void JsonReader::List(std::string_view name, ListAccess& list, const FieldInfo&) {
    const json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected a list [...], found " + Describe(*j));
    // Resized first so that the elements exist when they are visited. The list takes the file's
    // length, and earlier elements beyond it are dropped.
    list.Resize(j->size());
    JsonReader inner(*j, *this, name);
    // The elements share one reader, which takes their index as the name. No check for unused keys
    // is needed here, as an element that is a record makes its own.
    for (std::size_t i = 0; i < j->size(); ++i) list.VisitElement(inner, i);
}

// --- Writer ----------------------------------------------------------------------------------------

void JsonWriter::Value(std::string_view name, Vec2& v, const FieldInfo&) { out_[std::string(name)] = {v.x, v.y}; }
void JsonWriter::Value(std::string_view name, Vec2Int& v, const FieldInfo&) { out_[std::string(name)] = {v.x, v.y}; }
void JsonWriter::Value(std::string_view name, Vec3& v, const FieldInfo&) { out_[std::string(name)] = {v.x, v.y, v.z}; }
void JsonWriter::Value(std::string_view name, Quat& v, const FieldInfo&) {
    out_[std::string(name)] = {v.x, v.y, v.z, v.w};
}
void JsonWriter::Value(std::string_view name, Rgba& v, const FieldInfo&) { out_[std::string(name)] = {v.r, v.g, v.b, v.a}; }
void JsonWriter::Value(std::string_view name, ObjectRef& v, const FieldInfo&) {
    // The encoder decides the form of a reference, so the writer need not know which objects
    // belong to the tree being copied.
    out_[std::string(name)] = encoder_.EncodeObject(v);
}
void JsonWriter::ComponentRef(std::string_view name, ComponentRefAccess& ref, const FieldInfo&) {
    out_[std::string(name)] = encoder_.EncodeComponent(ref.Get());
}
void JsonWriter::Asset(std::string_view name, AssetRefAccess& asset, const FieldInfo&) {
    // An asset is written by name and loaded again by that name on reading, so its contents are
    // not part of the settings. No name gives null.
    out_[std::string(name)] = asset.Name().empty() ? json(nullptr) : json(asset.Name());
}
void JsonWriter::Enum(std::string_view name, int& v, std::span<const char* const> names, const FieldInfo&) {
    // Stored by name when the value has one, which keeps its meaning if the order of the names
    // changes. A value outside the list is kept as its number.
    if (v >= 0 && static_cast<std::size_t>(v) < names.size()) out_[std::string(name)] = names[static_cast<std::size_t>(v)];
    else out_[std::string(name)] = v;
}
void JsonWriter::Record(std::string_view name, const std::function<void(FieldVisitor&)>& body, const FieldInfo&) {
    // Nested values need a writer of their own so that their names cannot collide with those of
    // the outer record. Sharing the encoder keeps references inside it numbered in the same way.
    JsonWriter inner(encoder_);
    body(inner);
    out_[std::string(name)] = std::move(inner.out_);
}
void JsonWriter::List(std::string_view name, ListAccess& list, const FieldInfo&) {
    json arr = json::array();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        JsonWriter inner(encoder_);
        list.VisitElement(inner, i);
        // The element was written under its index as a name, for instance "2" for the third.
        // Taking it out from under that name turns the entries into a plain array, which
        // JsonReader::Find reads by index again.
        arr.push_back(std::move(inner.out_[std::to_string(i)]));
    }
    out_[std::string(name)] = std::move(arr);
}

// Shortens a value for messages. Text of up to 60 bytes stays whole; longer text is cut to 57 plus
// three dots, so the result has at most 60.
std::string Describe(const json& value) {
    std::string s = value.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}
