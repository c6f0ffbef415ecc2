// ScreenRowAnchor - keeps a world object at a chosen height of the screen, measured like an interface
// element: a fraction of the screen's height (anchorY, 0 bottom, 1 top) plus layout pixels (offsetY,
// up positive, scaled with UiService::LayoutScale). The object keeps its x and its depth; only its y
// is set (and with keepLayoutSize its scale), so that it appears at that row through the main camera.
//
// The puzzle's characters, the word row and the mouth target use it, so they stay between the hint bar
// and the tiles on every screen shape (a tall phone scales the interface by its width, a tablet by its
// height, while the camera's view always spans the same height of the world).
//
// NOTE: it places the object before its first frame only; a window resized during a level keeps the
// old placement until the scene loads again (the next level), as the tiles do.
#pragma once

#include "platform/core/Component.h"

class World;
struct Vec3;

class ScreenRowAnchor : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    float anchorY = 1;   // fraction of the screen's height, from the bottom
    float offsetY = 0;   // layout pixels added to it, up positive
    // Also scale the object with the interface: the camera's view spans a fixed height of the world,
    // so on a screen narrower than the 1080 x 1920 layout (a tall phone) the world looks larger against
    // the interface, which shrinks with the width; the object's scale then shrinks by as much.
    bool keepLayoutSize = false;

    void Fields(FieldVisitor& v) override;
    void OnStart() override;

    // The world y at which a point of depth `world.z` (straight ahead of the main camera) appears at
    // screen row `screenY` (pixels from the bottom); world.y when there is no main camera.
    static float WorldYAtRow(World& world, Vec3 point, float screenY);
    // Screen pixels from the bottom of the row anchorY / offsetY describe on the world's screen.
    static float RowPixels(World& world, float anchorY, float offsetY);
    // How much smaller the interface is against the world than on the 1080 x 1920 layout: 1 on a
    // screen of that shape or a wider one, less on a taller one.
    static float LayoutShrink(World& world);
};
