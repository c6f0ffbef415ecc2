// SoundMix - how loud each sound plays: a gain per clip (or per folder of clips, such as the spoken
// words), the music's volume, and how far the music ducks while the spoken word plays. Loaded from
// content/sounds/NAME.json as the asset kind "mix":
//     { "music": 0.3,
//       "duck": { "under": "words/", "to": 0.35, "fadeSeconds": 0.2 },
//       "gains": { "words/": 1.0, "link": 0.5 } }
// A gain key ending in "/" stands for every clip in that folder; an exact name wins over a folder.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

struct SoundMix {
    static constexpr const char* kAssetKind = "mix";

    float music = 1;            // the music's volume, 0..1
    std::string duckUnder;      // clips whose names begin with this duck the music (empty: none do)
    float duckTo = 1;           // the music's share of its volume while they play, 0..1
    float duckFadeSeconds = 0;  // real seconds of the fade down and back up
    std::map<std::string, float> gains;

    // The gain of clip `name`: its own entry, else its longest listed folder, else 1.
    float Gain(const std::string& name) const;
    bool Ducks(const std::string& name) const { return !duckUnder.empty() && name.rfind(duckUnder, 0) == 0; }
};

// Reads a mix; throws ContentError naming `file` and the field ("gains.link") for a wrong type, a value
// outside its range or an unknown key.
SoundMix ParseSoundMix(const nlohmann::json& j, const std::string& file);
