// GameSettings - the player's switches, kept in the whole save (shared by both modes) under
// "settings/...": sound effects and vibration (with the window's edge glows), both on unless switched
// off. Apply hands them to the world's audio and haptics services.
#pragma once

#include <string_view>

class KeyValueStore;
class World;

struct GameSettings {
    static constexpr std::string_view EFFECTS_KEY = "settings/effects";
    static constexpr std::string_view VIBRATION_KEY = "settings/vibration";

    bool effects = true;
    bool vibration = true;

    // Reads the switches; an absent or damaged value reads as on.
    static GameSettings Read(const KeyValueStore& save);
    void Write(KeyValueStore& save) const;
    void Apply(World& world) const;
};
