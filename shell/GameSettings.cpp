// GameSettings - reading, writing and applying the player's switches.
#include "shell/GameSettings.h"

#include "platform/anim/Motion.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Only a stored 0 switches off: a damaged value must not silence the game.
bool On(const KeyValueStore& save, std::string_view key) { return save.GetInt(key, 1) != 0; }
// Only a stored 1 switches on: a damaged value leaves the default.
bool SwitchedOn(const KeyValueStore& save, std::string_view key) { return save.GetInt(key, 0) == 1; }
}  // namespace

GameSettings GameSettings::Read(const KeyValueStore& save) {
    return {.effects = On(save, EFFECTS_KEY),
            .vibration = On(save, VIBRATION_KEY),
            .reducedMotion = SwitchedOn(save, REDUCED_MOTION_KEY),
            .music = On(save, MUSIC_KEY)};
}

void GameSettings::Write(KeyValueStore& save) const {
    save.Apply(StoreBatch()
                   .SetInt(EFFECTS_KEY, effects ? 1 : 0)
                   .SetInt(VIBRATION_KEY, vibration ? 1 : 0)
                   .SetInt(REDUCED_MOTION_KEY, reducedMotion ? 1 : 0)
                   .SetInt(MUSIC_KEY, music ? 1 : 0));
}

void GameSettings::Apply(World& world) const {
    world.Service<Audio>().SetEffectsMuted(!effects);
    world.Service<Audio>().SetMusicMuted(!music);
    world.Service<Haptics>().SetEnabled(vibration);
    world.Service<Motion>().SetReduced(reducedMotion);
}
