// DebugLinePass - one GL line per debug line.
#include "render/DebugLinePass.h"

#include "platform/core/World.h"
#include "platform/debug/DebugDraw.h"
#include "render/RenderResources.h"

// Queues the debug lines as sprites, then sets the GL state and draws them with the frame's
// view-projection. With no lines it returns before changing any state.
void DrawDebugLines(World& world, const FrameView& view, RenderResources& resources) {
    const DebugDraw* debug = world.FindService<DebugDraw>();
    if (!debug || debug->Lines().empty()) return;
    for (const DebugLine& line : debug->Lines()) resources.sprites->AddLine(line.from, line.to, line.color);
    resources.gl.Set(GL_DEPTH_TEST, false);
    resources.gl.Set(GL_BLEND, true);
    // Source colour is added unscaled, so it must already be multiplied by its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    resources.DrawSprites(view.viewProjection);
}
