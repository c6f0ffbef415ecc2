// OrientedBox - slab ray test, Minkowski-sum sphere sweep and point distance for a world-space box.
#include "platform/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/ShapeIntersect.h"

std::optional<OrientedBox> OrientedBox::FromLocal(const Mat4& localToWorld, Vec3 localCenter, Vec3 localSize) {
    OrientedBox box;
    box.center_ = localToWorld.MultiplyPoint3x4(localCenter);
    const float half[3] = {std::abs(localSize.x) / 2, std::abs(localSize.y) / 2, std::abs(localSize.z) / 2};
    const Vec3 unit[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int i = 0; i < 3; ++i) box.halfEdge_[i] = localToWorld.MultiplyVector(unit[i]) * half[i];
    // The eight corners are the center plus and minus four diagonals.
    const Vec3* a = box.halfEdge_.data();
    float corner2 = 0;
    for (Vec3 diagonal : {a[0] + a[1] + a[2], a[0] + a[1] - a[2], a[0] - a[1] + a[2], a[0] - a[1] - a[2]})
        corner2 = std::max(corner2, diagonal.SqrLength());
    box.boundingRadius_ = std::sqrt(corner2);
    for (int i = 0; i < 3; ++i) {
        Vec3 n = Cross(box.halfEdge_[(i + 1) % 3], box.halfEdge_[(i + 2) % 3]);
        float len = n.Length();
        if (!(len > 0)) return std::nullopt;  // flat: two edges parallel or one of them zero
        n = n / len;
        float d = Dot(n, box.halfEdge_[i]);
        if (d < 0) {
            n = -n;
            d = -d;
        }
        if (!(d > 0)) return std::nullopt;  // flat: the third edge lies in the plane of the other two
        box.normal_[i] = n;
        box.faceDistance_[i] = d;
    }
    return box;
}

bool OrientedBox::WithinSlabs(Vec3 rel, int skip) const {
    for (int j = 0; j < 3; ++j)
        if (j != skip && std::abs(Dot(rel, normal_[j])) > faceDistance_[j]) return false;
    return true;
}

void OrientedBox::Edge(int axis, float sideB, float sideC, Vec3& from, Vec3& to) const {
    Vec3 mid = center_ + halfEdge_[(axis + 1) % 3] * sideB + halfEdge_[(axis + 2) % 3] * sideC;
    from = mid - halfEdge_[axis];
    to = mid + halfEdge_[axis];
}

std::optional<ShapeHit> OrientedBox::Raycast(Vec3 origin, Vec3 direction) const {
    Vec3 rel = origin - center_;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vec3 enterNormal;
    for (int i = 0; i < 3; ++i) {
        float s = Dot(rel, normal_[i]);
        float v = Dot(direction, normal_[i]);
        float d = faceDistance_[i];
        if (v == 0) {
            // Parallel to both faces: inside the slab for good (a ray along a face counts) or never.
            if (s < -d || s > d) return std::nullopt;
            continue;
        }
        // Heading toward +normal the ray comes in through the face at -d, otherwise through +d.
        float tNear = v > 0 ? (-d - s) / v : (d - s) / v;
        float tFar = v > 0 ? (d - s) / v : (-d - s) / v;
        if (tNear > enter) {
            enter = tNear;
            enterNormal = v > 0 ? -normal_[i] : normal_[i];
        }
        if (tFar < exit) exit = tFar;
    }
    // enter < 0: the origin is inside (no hit by rule) or the box lies behind the ray.
    if (enter > exit || enter < 0) return std::nullopt;
    return ShapeHit{enter, enterNormal};
}

std::optional<ShapeHit> OrientedBox::Sweep(Vec3 origin, Vec3 direction, float radius) const {
    Vec3 rel = origin - center_;

    // Faces pushed out by the radius. The grown box is convex, so a line enters it once: a front face
    // whose pushed-out rectangle the ray crosses is the entry, and nothing else needs testing. An origin
    // inside the grown box lies behind every front face, so such a crossing is then at t < 0.
    for (int i = 0; i < 3; ++i) {
        for (float side : {1.0f, -1.0f}) {
            Vec3 n = normal_[i] * side;
            float v = Dot(direction, n);
            if (v >= 0) continue;  // a back face or one the ray runs along
            float t = (faceDistance_[i] + radius - Dot(rel, n)) / v;
            Vec3 onFace = rel + direction * t - n * radius;
            if (!WithinSlabs(onFace, i)) continue;
            if (t < 0) return std::nullopt;  // the line entered before the origin and has left again
            return ShapeHit{t, n};
        }
    }

    // Otherwise the entry is on an edge capsule (its end spheres are the corners). The normal there lies
    // between the normals of the edge's two faces, so an edge between two back faces cannot be it.
    std::optional<ShapeHit> best;
    float facing[3];
    for (int i = 0; i < 3; ++i) facing[i] = Dot(direction, normal_[i]);
    for (int axis = 0; axis < 3; ++axis) {
        int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (float sideB : {1.0f, -1.0f}) {
            for (float sideC : {1.0f, -1.0f}) {
                if (sideB * facing[b] >= 0 && sideC * facing[c] >= 0) continue;
                Vec3 from, to;
                Edge(axis, sideB, sideC, from, to);
                auto hit = Intersect::RayCapsule(origin, direction, from, to, radius);
                if (hit && (!best || hit->distance < best->distance)) best = hit;
            }
        }
    }
    // An edge capsule can be entered from inside the grown box; that is only no entry of the whole.
    if (best && Overlaps(origin, radius)) return std::nullopt;
    return best;
}

bool OrientedBox::Overlaps(Vec3 point, float radius) const {
    Vec3 rel = point - center_;
    float s[3], excess[3];
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        s[i] = Dot(rel, normal_[i]);
        excess[i] = std::abs(s[i]) - faceDistance_[i];
        if (excess[i] > 0) inside = false;
    }
    if (inside) return radius > 0;

    // Nearest point inside a face: the point lies above that face's plane and drops onto the face.
    for (int i = 0; i < 3; ++i) {
        if (excess[i] <= 0) continue;
        Vec3 n = s[i] > 0 ? normal_[i] : -normal_[i];
        if (WithinSlabs(rel - n * excess[i], i)) return excess[i] < radius;
    }
    // Otherwise the nearest point is on an edge or a corner.
    float r2 = radius * radius;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sideB : {1.0f, -1.0f}) {
            for (float sideC : {1.0f, -1.0f}) {
                Vec3 from, to;
                Edge(axis, sideB, sideC, from, to);
                if ((point - Intersect::ClosestPointOnSegment(point, from, to)).SqrLength() < r2) return true;
            }
        }
    }
    return false;
}
