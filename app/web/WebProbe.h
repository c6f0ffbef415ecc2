// WebProbe - what a browser test reads of the running game (only in a page opened with ?trace=1): the
// puzzle's tiles (letter, centre, the radius around it that picks it), the level's words, the shown
// panel's buttons, the runner's place and the side its steering asks for, whether the world is paused
// (and its game time) and the shown pause panel's buttons.
#pragma once

#include <functional>
#include <string>

#include "platform/math/Vec.h"

class World;

// One JSON text; screen points go through `toPage` (screen pixels to the page's CSS pixels).
std::string ProbeJson(World& world, const std::function<Vec2(Vec2)>& toPage);
