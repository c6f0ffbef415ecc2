// DebugLinePass - the world's debug lines (DebugDraw), drawn over everything so probes stay visible.
#pragma once

#include "render/FrameView.h"

class RenderResources;
class World;

void DrawDebugLines(World& world, const FrameView& view, RenderResources& resources);
