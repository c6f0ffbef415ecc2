// MeshDetail - how finely the curves of the built-in shapes are cut, in a few levels, and the choice of
// the coarsest level that still draws a shape within a fraction of a pixel of its true curve at the size
// it is drawn. A shape a few pixels across needs a tenth of the triangles of one filling the screen, and
// a software rasteriser pays for every triangle.
#pragma once

#include <cstddef>

#include "platform/visual/MeshRenderer.h"

struct MeshDetail {
    int roundSegments = 32;  // around a sphere, cylinder or capsule (a multiple of 4)
    int cornerSteps = 4;     // across each rounded edge of a rounded box
};

inline constexpr std::size_t kMeshDetailLevels = 5;
// How far a cut curve may stray inside the true one, in framebuffer pixels. The finest level keeps
// the stray under it for shapes up to about 70 pixels across their curve's radius.
inline constexpr float kMaxStrayPixels = 0.35f;

// Level 0 is the coarsest, kMeshDetailLevels - 1 the finest (used up close and for everything that has
// no curve).
MeshDetail MeshDetailAt(std::size_t level);

// The coarsest level at which `shape`, drawn at `pixelsPerUnit` framebuffer pixels per unit of its mesh
// (its largest scale over its distance's pixel spread), strays at most kMaxStrayPixels; the finest when
// none does or the size is not a positive number. Shapes without curves always get the finest, as
// they have one mesh.
std::size_t MeshDetailLevel(MeshShape shape, float pixelsPerUnit);

// The most a chord strays from its arc: on a circle of `radius`, a chord spanning `angle` radians.
float ChordStray(float radius, float angle);
