// GameSettings - the player's switches, kept in the whole save (shared by both modes) under
// "settings/...": sound effects, music, vibration (with the window's edge glows) and reduced motion;
// sound, music and vibration are on and reduced motion off unless switched. Apply hands them to the
// world's audio, haptics and motion services.
#pragma once

#include <string_view>

class KeyValueStore;
class World;

struct GameSettings {
    static constexpr std::string_view EFFECTS_KEY = "settings/effects";
    static constexpr std::string_view VIBRATION_KEY = "settings/vibration";
    static constexpr std::string_view REDUCED_MOTION_KEY = "settings/reduced_motion";
    static constexpr std::string_view MUSIC_KEY = "settings/music";

    bool effects = true;
    bool vibration = true;
    bool reducedMotion = false;
    bool music = true;

    // Reads the switches; an absent or damaged value reads as the default.
    static GameSettings Read(const KeyValueStore& save);
    void Write(KeyValueStore& save) const;
    void Apply(World& world) const;
};
