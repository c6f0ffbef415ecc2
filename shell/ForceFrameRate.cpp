// ForceFrameRate - the screen's presentation settings, set once.
#include "shell/ForceFrameRate.h"

#include "platform/core/World.h"
#include "platform/view/Screen.h"

void ForceFrameRate::OnStart() {
    Screen& screen = GetWorld().Service<Screen>();
    // With vertical sync on, the display's refresh would decide the frame rate, not the target.
    screen.SetVSyncCount(0);
    screen.SetTargetFrameRate(_fpsTarget);
}
