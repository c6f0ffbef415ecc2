// CurvePath - control points of a climb or jump path and its points through MoreMaths.Blerp.
#include "run/CurvePath.h"

#include "morestuff/MoreMaths.h"
#include "platform/math/Mathf.h"

CurvePath CurvePath::Between(Vec3 start, Vec3 end, float cp1Progress, Vec3 cp1Offset, float cp2Progress,
                             Vec3 cp2Offset) {
    CurvePath path;
    path.start = start;
    path.end = end;
    path.cp1 = start + (end - start) * Mathf::Clamp01(cp1Progress) + cp1Offset;
    path.cp2 = start + (end - start) * Mathf::Clamp01(cp2Progress) + cp2Offset;
    return path;
}

Vec3 CurvePath::At(float t) const { return Orvane::MoreStuff::MoreMaths::Blerp(start, end, cp1, cp2, t); }
