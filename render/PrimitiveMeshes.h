// PrimitiveMeshes - the built-in shapes of MeshRenderer, made in code at unit size:
//   Box and RoundedBox 1 x 1 x 1; Sphere of diameter 1; Cylinder and Capsule of height 2 (along y) and
//   radius 0.5; Quad 1 x 1 in the x-y plane, facing -z (toward a camera that looks along +z).
// All are centred on the origin.
#pragma once

#include "platform/visual/MeshRenderer.h"
#include "render/MeshData.h"
#include "render/MeshDetail.h"

inline constexpr float kRoundedBoxCornerRadius = 0.12f;  // of the unit box's edge

// The curves cut as `detail` says (Box and Quad have none, and ignore it).
MeshData MakePrimitiveMesh(MeshShape shape, MeshDetail detail = {});
