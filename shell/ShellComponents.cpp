// ShellComponents - start-up, frame rate, the multi-image button, the object hand-over, the read-out
// and the portion cycler, and the home screen with each mode's way back to it (the only ones with
// operations: their buttons').
#include "shell/ShellComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "shell/ButtonSounds.h"
#include "shell/Consumer.h"
#include "shell/FPSDisplay.h"
#include "shell/ForceFrameRate.h"
#include "shell/GAInit.h"
#include "shell/HomeScreen.h"
#include "shell/MultiImageButton.h"
#include "shell/MusicPlayer.h"
#include "shell/PauseMenu.h"
#include "shell/MultiImageTargetGraphics.h"
#include "shell/SetTransformOnAwake.h"
#include "shell/SettingsPanel.h"

void RegisterShellComponents(ComponentRegistry& registry) {
    registry.Register<ForceFrameRate>();
    registry.Register<GAInit>();
    registry.Register<MultiImageButton>();
    registry.Register<MultiImageTargetGraphics>();
    registry.Register<SetTransformOnAwake>();
    registry.Register<FPSDisplay>();
    registry.Register<Consumer>();
    // The home screen's mode buttons, and each mode's way back.
    registry.Register<HomeScreen>().Operation("PlayPuzzle", &HomeScreen::PlayPuzzle).Operation("PlayRun", &HomeScreen::PlayRun);
    registry.Register<ModeExit>().Operation("GoHome", &ModeExit::GoHome);
    registry.Register<SettingsPanel>()
        .Operation("Open", &SettingsPanel::Open)
        .Operation("Close", &SettingsPanel::Close)
        .Operation("ToggleEffects", &SettingsPanel::ToggleEffects)
        .Operation("ToggleVibration", &SettingsPanel::ToggleVibration)
        .Operation("ToggleReducedMotion", &SettingsPanel::ToggleReducedMotion)
        .Operation("ToggleMusic", &SettingsPanel::ToggleMusic);
    registry.Register<MusicPlayer>();
    registry.Register<ButtonSounds>();
    registry.Register<PauseMenu>().Operation("Pause", &PauseMenu::Pause).Operation("Resume", &PauseMenu::Resume);
}
