// GameSettings - reading, writing and applying the player's switches.
#include "shell/GameSettings.h"

#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/feedback/Haptics.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Only a stored 0 switches off: a damaged value must not silence the game.
bool On(const KeyValueStore& save, std::string_view key) { return save.GetInt(key, 1) != 0; }
}  // namespace

GameSettings GameSettings::Read(const KeyValueStore& save) {
    return {.effects = On(save, EFFECTS_KEY), .vibration = On(save, VIBRATION_KEY)};
}

void GameSettings::Write(KeyValueStore& save) const {
    save.Apply(StoreBatch().SetInt(EFFECTS_KEY, effects ? 1 : 0).SetInt(VIBRATION_KEY, vibration ? 1 : 0));
}

void GameSettings::Apply(World& world) const {
    world.Service<Audio>().SetEffectsMuted(!effects);
    world.Service<Haptics>().SetEnabled(vibration);
}
