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
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Rope : public Component {
public:
    ObjectRef RopeLoop;    // shown around a selected tile
    ObjectRef RopeLine;    // the line leaving the tile, stretched along its local z axis
    ObjectRef PointLeft;   // the left tie point
    ObjectRef PointRight;  // the right tie point

    void Fields(FieldVisitor& v) override;
};
