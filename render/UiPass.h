// UiPass - the interface draw list (UiService::DrawList) painted first to last over the scene, in screen
// pixels with the origin at the lower left: images as coloured (optionally pictured) rectangles cut to
// their fill, labels as text laid out in their rectangles.
#pragma once

#include "platform/math/Vec.h"

class RenderResources;
class World;

// `screen` is the size in pixels that the draw list's rectangles refer to.
void DrawInterface(World& world, Vec2 screen, RenderResources& resources);
