// Rope - the rope parts of a letter tile: the loop shown around a selected tile, the line that leaves
// it, and the two points where ropes are tied. Sits on a child of the tile; the tile's Letter finds it.
//
// All four are objects inside the tile template, so each copy of a tile points at its own parts:
//
//        PointLeft o---[  tile  ]---o PointRight       RopeLoop: a ring around the tile
//                          |
//                          +--- RopeLine: centred on its origin, lying along its local z axis
//
// The line is stretched by its local z scale (1, 1, d * RopeLinker::ScaleMultiplier) to span a
// distance d, so its mesh should be 1 / ScaleMultiplier long along z (0.364 with the default 2.75).
//
// Two optional knots (KnotStart, KnotEnd: objects outside the line, so its stretch leaves them round)
// sit on the line's two ends and show with it, so a rope reads as tied there and nowhere between.
// The depth of the tie points is the depth the ropes run at: in front of the tile's face, a rope
// passes over the tiles it crosses instead of vanishing into them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Rope final : public Component {
public:
    ObjectRef RopeLoop;    // shown around a selected tile
    ObjectRef RopeLine;    // the line leaving the tile, stretched along its local z axis
    ObjectRef PointLeft;   // the left tie point
    ObjectRef PointRight;  // the right tie point
    ObjectRef KnotStart;   // optional: placed on the line's start (the own tie point) while it shows
    ObjectRef KnotEnd;     // optional: placed on the line's far end (the next tile's point or the finger)

    void Fields(FieldVisitor& v) override;
};
