// SettingsPanel - the settings panel's buttons: each switch flips one setting, saves it at once,
// applies it to the world and shows its state on its label.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Label;
struct GameSettings;

class SettingsPanel : public Component {
public:
    ObjectRef panel;           // the panel this component opens and closes
    Ref<Label> effectsLabel;   // "Sound effects: On"
    Ref<Label> vibrationLabel; // "Vibration: On"
    Ref<Label> motionLabel;    // "Reduced motion: Off"
    Ref<Label> musicLabel;     // "Music: On"

    void Fields(FieldVisitor& v) override;
    // Applies the stored settings and shows them.
    void OnStart() override;

    void Open();
    void Close();
    void ToggleEffects();
    void ToggleVibration();
    void ToggleReducedMotion();
    void ToggleMusic();

private:
    // Flips one switch of the stored settings, saves and applies them, and shows them.
    void Toggle(bool GameSettings::*setting);
    void Show();
};
