// PauseMenu - the pause button's panel: pausing stops the world's steps (game time, per-frame calls,
// sequences) and shows the panel; its buttons resume, restart the level, or go home (the scene file
// binds restart and home to the mode's own operations). Losing the window's focus pauses too.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldInstance.h"

class PauseMenu : public Component {
public:
    // Each world's pause menu, for the front-end to pause on focus loss.
    static inline WorldInstance<PauseMenu> Instance;

    ObjectRef panel;  // shown while paused

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    // Leaves the world unpaused when the menu goes (a scene load, the end of the game).
    void OnDestroy() override;

    void Pause();
    void Resume();
    bool IsPaused() const;
};
