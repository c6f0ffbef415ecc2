// SoundMix - gain look-up and the checked reading of a mix file.
#include "platform/audio/SoundMix.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace {

// Turns a mix's JSON into a SoundMix and answers how loud a clip plays. ParseSoundMix starts from
// the struct's defaults and overwrites only the settings that are present, so an empty object is a
// valid mix. Numbers pass through Fraction, and the fixed key sets of the top level and of "duck"
// through RefuseUnknown; the keys under "gains" are free names. Gain then searches the map that
// parsing filled.
float Fraction(const nlohmann::json& value, const std::string& file, const std::string& field, float high) {
    if (!value.is_number()) throw ContentError(file, "", field, "must be a number, not " + value.dump());
    const double v = value.get<double>();
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(v >= 0 && v <= high))
        throw ContentError(file, "", field, "must lie in 0.." + nlohmann::json(high).dump() + ", not " + value.dump());
    return static_cast<float>(v);
}

void RefuseUnknown(const nlohmann::json& object, std::initializer_list<const char*> known, const std::string& file,
                   const std::string& prefix) {
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) throw ContentError(file, "", prefix + key, "is not a setting of a mix");
    }
}

}  // namespace

float SoundMix::Gain(const std::string& name) const {
    if (auto exact = gains.find(name); exact != gains.end()) return exact->second;
    float gain = 1;
    std::size_t longest = 0;
    // Only keys ending in "/" act as prefixes, so "link" does not reach "link2". Map order does
    // not matter because the longest match wins: with "words/" at 1 and "words/en/" at 0.5,
    // "words/en/cat" gets 0.5.
    for (const auto& [key, value] : gains)
        if (!key.empty() && key.back() == '/' && key.size() > longest && name.rfind(key, 0) == 0) {
            longest = key.size();
            gain = value;
        }
    return gain;
}

SoundMix ParseSoundMix(const nlohmann::json& j, const std::string& file) {
    if (!j.is_object()) throw ContentError(file, "", "", "a mix is a JSON object");
    RefuseUnknown(j, {"music", "duck", "gains"}, file, "");
    SoundMix mix;
    if (j.contains("music")) mix.music = Fraction(j["music"], file, "music", 1);
    if (j.contains("duck")) {
        const nlohmann::json& duck = j["duck"];
        if (!duck.is_object()) throw ContentError(file, "", "duck", "must be an object");
        RefuseUnknown(duck, {"under", "to", "fadeSeconds"}, file, "duck.");
        if (duck.contains("under")) {
            if (!duck["under"].is_string()) throw ContentError(file, "", "duck.under", "must be a clip name prefix");
            mix.duckUnder = duck["under"].get<std::string>();
        }
        if (duck.contains("to")) mix.duckTo = Fraction(duck["to"], file, "duck.to", 1);
        if (duck.contains("fadeSeconds")) mix.duckFadeSeconds = Fraction(duck["fadeSeconds"], file, "duck.fadeSeconds", 10);
    }
    if (j.contains("gains")) {
        if (!j["gains"].is_object()) throw ContentError(file, "", "gains", "must be an object of clip names and gains");
        for (const auto& [name, value] : j["gains"].items()) {
            // An empty key could neither name a clip nor end in "/", so it is refused rather than
            // kept without effect.
            if (name.empty()) throw ContentError(file, "", "gains", "a clip name is empty");
            mix.gains[name] = Fraction(value, file, "gains." + name, 1);
        }
    }
    return mix;
}
