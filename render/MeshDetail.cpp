// MeshDetail - the level table and the stray of each shape's coarsest cut.
#include "render/MeshDetail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Mathf.h"
#include "render/PrimitiveMeshes.h"

namespace {
// Each pair is roundSegments, then cornerSteps. The order must run from coarse to fine, as
// MeshDetailLevel takes the first level that fits.
constexpr std::array<MeshDetail, kMeshDetailLevels> kLevels{
    {{8, 1}, {12, 2}, {16, 2}, {24, 3}, {32, 4}}};
}  // namespace

// A level past the end gives the finest.
MeshDetail MeshDetailAt(std::size_t level) { return kLevels[std::min(level, kMeshDetailLevels - 1)]; }

// The radius less the distance from the centre to the chord's middle, which is radius * cos(angle
// / 2).
float ChordStray(float radius, float angle) { return radius * (1 - std::cos(angle / 2)); }

std::size_t MeshDetailLevel(MeshShape shape, float pixelsPerUnit) {
    constexpr std::size_t finest = kMeshDetailLevels - 1;
    // Written as a negated test so that NaN is caught too.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return finest;
    // At 40 pixels per unit a sphere's radius is 20 pixels; levels 0 to 3 stray about 1.52, 0.68,
    // 0.38 and 0.17, so level 3 is chosen.
    for (std::size_t level = 0; level < finest; ++level) {
        const MeshDetail d = kLevels[level];
        float stray = 0;
        switch (shape) {
            case MeshShape::Sphere:
            case MeshShape::Cylinder:
            case MeshShape::Capsule:
                // Radius 0.5, cut into segments around; a sphere's rings span the same angle.
                stray = ChordStray(0.5f * pixelsPerUnit, 2 * Mathf::kPi / static_cast<float>(d.roundSegments));
                break;
            // A rounded edge turns through a quarter circle, shared out among cornerSteps chords.
            case MeshShape::RoundedBox:
                stray = ChordStray(kRoundedBoxCornerRadius * pixelsPerUnit,
                                   0.5f * Mathf::kPi / static_cast<float>(d.cornerSteps));
                break;
            case MeshShape::Box:
            case MeshShape::Quad: return finest;
        }
        if (stray <= kMaxStrayPixels) return level;
    }
    return finest;
}
