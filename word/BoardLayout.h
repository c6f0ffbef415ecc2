// BoardLayout - fits the puzzle's 4 by 4 grid of tiles into a band of the screen before the tiles are
// laid out: it sets the WordManager's xSpacing and ySpacing (beside it on the same object) and moves
// the top-left cell (the manager's topLeftPoint, else this object) so that the grid is centred in the
// band (or, with alignTop, centred across it under its top), every tile and its jitter inside it. The band runs from `top` layout pixels under the screen's
// top to `bottom` layout pixels over its bottom, less `sideMargin` at each side; the spacings never
// exceed maxColumnSpacing and maxRowSpacing, so a roomy screen (a tablet, a tall phone) gets a
// comfortable grid in the band's middle rather than one stretched over all of it.
//
// With wordRow set it also sets that RopeLinker's rowSpan, so that the pulled word row of a long word
// stays on the screen, sideMargin in from its edges.
//
// It runs before the first frame; the WordManager lays its tiles out SET_UP_WAIT seconds later.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class RopeLinker;

class BoardLayout : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    float top = 940;                // layout pixels from the screen's top to the band's top
    float bottom = 170;             // layout pixels from the screen's bottom to the band's bottom
    float sideMargin = 40;          // layout pixels kept free at the left and right
    float tileSize = 0.9f;          // world units of a tile's face
    float maxColumnSpacing = 1.5f;  // world units
    float maxRowSpacing = 1.35f;    // world units
    // The grid's top row at the band's top instead of the grid in the band's middle, so that a grid
    // smaller than its band (a capped spacing, a level on a block of the top rows) sits right under
    // whatever is above the band.
    bool alignTop = false;
    Ref<RopeLinker> wordRow;        // its row span is fitted to the screen (optional)

    void Fields(FieldVisitor& v) override;
    void OnStart() override;

    // Sets the spacings and the top-left cell for the world's screen now.
    void Fit();
};
