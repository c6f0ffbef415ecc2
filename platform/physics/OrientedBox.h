// OrientedBox - a box collider as it stands in the world, with exact ray, sweep and overlap tests.
//
// The box is the local box (center +- size/2) carried through the object's full local-to-world matrix:
// rotated, and scaled along its own axes, so non-uniform scale is exact. Under a rotated parent with
// non-uniform scale the matrix shears and the box becomes a parallelepiped; every test below works on
// that shape too, because it is written in terms of the three half-edge vectors and the three face
// normals rather than assuming they are perpendicular.
//
//        +------------+        half-edge vectors A0, A1, A2 from the center C;
//       /|     A1    /|        face i lies at distance D_i from C along its unit normal N_i;
//      +------------+ |        a point is inside when |N_i . (p - C)| <= D_i for all three i.
//      | +-------A0-|-+
//      |/  C  A2    |/
//      +------------+
#pragma once

#include <array>
#include <optional>

#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"
#include "platform/physics/ShapeHit.h"

class OrientedBox {
public:
    // The world box of a local box; none when it has no volume (a zero size or scale on some axis).
    static std::optional<OrientedBox> FromLocal(const Mat4& localToWorld, Vec3 localCenter, Vec3 localSize);

    Vec3 Center() const { return center_; }
    Vec3 HalfEdge(int axis) const { return halfEdge_[axis]; }
    // The distance from the center to the farthest corner.
    float BoundingRadius() const { return boundingRadius_; }

    // Ray entry by the slab method: the ray's interval between each pair of opposite faces, measured
    // along the face normal in world units, so no distance needs converting back from local space.
    std::optional<ShapeHit> Raycast(Vec3 origin, Vec3 direction) const;
    // Entry of a sphere's center into the box grown by `radius` (box + edge capsules + corner spheres).
    std::optional<ShapeHit> Sweep(Vec3 origin, Vec3 direction, float radius) const;
    // Whether the sphere overlaps the box: the distance from `point` to the box is less than `radius`.
    bool Overlaps(Vec3 point, float radius) const;

private:
    OrientedBox() = default;
    // Whether `rel` (relative to the center) lies between the faces of every axis except `skip`.
    bool WithinSlabs(Vec3 rel, int skip) const;
    // The edge along `axis` on the sides `sideB`, `sideC` (+-1) of the two other axes.
    void Edge(int axis, float sideB, float sideC, Vec3& from, Vec3& to) const;

    Vec3 center_;
    std::array<Vec3, 3> halfEdge_;
    std::array<Vec3, 3> normal_;  // unit, pointing toward the face at +halfEdge_
    std::array<float, 3> faceDistance_{};
    float boundingRadius_ = 0;
};
