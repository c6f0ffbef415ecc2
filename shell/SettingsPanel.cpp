// SettingsPanel - switches over GameSettings in the whole save.
#include "shell/SettingsPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "shell/GameSettings.h"

// Treats the save as the one source of truth: no switch state is kept in the component. Each
// toggle reads the stored settings, flips one, writes them back, applies them to the world and
// refreshes the labels from the save. Start applies and shows the same stored values.
void SettingsPanel::Fields(FieldVisitor& v) {
    v.Field("panel", panel, {.tooltip = "The settings panel"});
    v.Field("effectsLabel", effectsLabel, {.tooltip = "Label of the sound effects switch"});
    v.Field("vibrationLabel", vibrationLabel, {.tooltip = "Label of the vibration switch"});
    v.Field("motionLabel", motionLabel, {.tooltip = "Label of the reduced motion switch"});
    v.Field("musicLabel", musicLabel, {.tooltip = "Label of the music switch"});
}

void SettingsPanel::OnStart() {
    // Runs whether or not the panel is ever opened, so the stored switches take effect from the
    // scene's start.
    GameSettings::Read(GetWorld().SharedStore()).Apply(GetWorld());
    Show();
}

void SettingsPanel::Open() {
    // The labels are refreshed before the panel appears, so it does not open with old texts.
    Show();
    if (SceneObject* p = panel.Get()) p->SetActive(true);
}

void SettingsPanel::Close() {
    if (SceneObject* p = panel.Get()) p->SetActive(false);
}

void SettingsPanel::ToggleEffects() { Toggle(&GameSettings::effects); }
void SettingsPanel::ToggleVibration() { Toggle(&GameSettings::vibration); }
void SettingsPanel::ToggleMusic() { Toggle(&GameSettings::music); }
void SettingsPanel::ToggleReducedMotion() { Toggle(&GameSettings::reducedMotion); }

void SettingsPanel::Toggle(bool GameSettings::*setting) {
    World& world = GetWorld();
    GameSettings s = GameSettings::Read(world.SharedStore());
    // The member pointer picks the field, which lets the four switches share this one path.
    s.*setting = !(s.*setting);
    // Writes all four switches, so a damaged value of another switch is replaced by the default it
    // was read as.
    s.Write(world.SharedStore());
    s.Apply(world);
    Show();
}

void SettingsPanel::Show() {
    const GameSettings s = GameSettings::Read(GetWorld().SharedStore());
    // Each label is optional; a switch without one still works but shows no state.
    if (Label* l = effectsLabel.Get()) l->SetText(std::string("Sound effects: ") + (s.effects ? "On" : "Off"));
    if (Label* l = vibrationLabel.Get()) l->SetText(std::string("Vibration: ") + (s.vibration ? "On" : "Off"));
    if (Label* l = motionLabel.Get()) l->SetText(std::string("Reduced motion: ") + (s.reducedMotion ? "On" : "Off"));
    if (Label* l = musicLabel.Get()) l->SetText(std::string("Music: ") + (s.music ? "On" : "Off"));
}
