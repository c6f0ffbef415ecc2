// PoseTransform - the draw-time offset that an animation pose gives the renderers of an animated object,
// in that object's own axes, as a function of the state's progress p (0..1):
//   idle  nothing
//   bob   up and down: y = 0.12 sin(2 pi p)
//   squash  flattened and widened, most at p = 0.5: y scale 1 - 0.25 s, x and z 1 + 0.2 s, s = sin(pi p)
//   spin  a full turn about y
//   lean  a tilt about z easing in to 20 degrees (the top toward -x)
//   fall  tipping over about x, accelerating to 90 degrees
//   hop   two little jumps, face kept to the camera: y = 0.2 |sin(2 pi p)|
//   gape  stretched up as a mouth opens wide, easing in: y scale 1 + 0.08 e, x and z 1 - 0.04 e,
//         e = sin(pi p / 2)
#pragma once

#include <optional>
#include <string_view>

#include "platform/math/Mat4.h"

// With an amplitude below 1 (reduced motion) the bob, squash, lean, hop and gape are that much smaller;
// a spin and a fall still turn all the way, as their end is what they show.
//
// The pose's offset, or nullopt for a pose this renderer does not know. An empty pose is "idle".
std::optional<Mat4> PoseOffset(std::string_view pose, float progress, float amplitude = 1);
