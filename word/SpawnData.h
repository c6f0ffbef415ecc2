// SpawnData - one letter tile waiting to be made: its template, where it goes, and its grid cell.
#pragma once

#include <memory>

#include "platform/content/Template.h"
#include "platform/math/Vec.h"

struct SpawnData {
    std::shared_ptr<const Template> prefab;  // the tile template to copy
    Vec3 position;                           // world position of the new tile
    Vec2 gridPosition;                       // (column, row) of its cell
};
