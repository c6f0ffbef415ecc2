// Rope - the settings of a tile's rope parts.
#include "word/Rope.h"

// Publishes the six part references of a tile's rope under their field names and does nothing
// else; showing, stretching and placing the parts is left to the code that reads this component.
void Rope::Fields(FieldVisitor& v) {
    v.Field("RopeLoop", RopeLoop, {.tooltip = "The loop shown around the tile while it is selected"});
    v.Field("RopeLine", RopeLine, {.tooltip = "The line that leaves the tile; stretched along its local z axis"});
    v.Field("PointLeft", PointLeft, {.tooltip = "The left tie point"});
    v.Field("PointRight", PointRight, {.tooltip = "The right tie point"});
    v.Field("KnotStart", KnotStart, {.tooltip = "Optional knot placed on the line's start while it is shown"});
    v.Field("KnotEnd", KnotEnd, {.tooltip = "Optional knot placed on the line's far end while it is shown"});
}
