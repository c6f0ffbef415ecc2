// WindowPlayer - the play command: a build in a window, with the mouse as the finger, sound and haptic
// cues, until the window closes (or a screenshot is taken).
#pragma once

struct Options;

// Returns the exit code: 0 after a normal close or a screenshot, 1 when no window, renderer or session
// could be had (one line on standard error says why).
int RunWindowPlayer(const Options& options);
