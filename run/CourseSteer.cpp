// CourseSteer - the runner's heading along the course and its sideways slide under the finger.
#include "run/CourseSteer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/content/SettingError.h"
#include "platform/core/BitCast.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Finger.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Quat.h"
#include "run/LevelManager.h"
#include "run/Movement.h"

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// The right of a flat direction in the left-handed, y-up frame: (0, 0, 1) has (1, 0, 0) on its right.
Vec3 RightOf(Vec3 forward) { return {forward.z, 0, -forward.x}; }

// The line with each corner replaced by a curve that leaves and meets the straights `radius` (or, on
// short straights, half their length) from the corner. Outside a sharp corner every point is nearest
// the corner itself and has no sideways direction of its own; on a curve it always has one.
std::vector<Vec3> RoundCorners(const std::vector<Vec3>& points, float radius) {
    if (points.size() < 3 || radius <= 0) return points;
    std::vector<Vec3> out{points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec3 v = points[i];
        const Vec3 in = v - points[i - 1], on = points[i + 1] - v;
        const float cosine = Dot(in.Normalized(), on.Normalized());
        if (cosine > 0.9999f) {
            out.push_back(v);
            continue;
        }
        const float reach = std::min({radius, in.Length() / 2, on.Length() / 2});
        const Vec3 from = v - in.Normalized() * reach, to = v + on.Normalized() * reach;
        const float degrees = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180 / 3.14159265f;
        const int steps = std::max(2, static_cast<int>(std::ceil(degrees / 5)));
        for (int k = 0; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps);
            out.push_back(from * ((1 - u) * (1 - u)) + v * (2 * u * (1 - u)) + to * (u * u));
        }
    }
    out.push_back(points.back());
    return out;
}

}  // namespace

void CourseSteer::Fields(FieldVisitor& v) {
    v.Field("runner", runner, {.tooltip = "The object the mover moves"});
    v.Field("halfWidth", halfWidth, {.tooltip = "The most the runner strays from the centre line to either side"});
    v.Field("slidePerScreen", slidePerScreen,
            {.tooltip = "Units of sideways slide per shorter screen side dragged; negative slides against the finger"});
    v.Field("slideSpeed", slideSpeed, {.tooltip = "The fastest the runner slides, units per second"});
    v.Field("lookAhead", lookAhead, {.tooltip = "How far ahead on the centre line the runner looks, units"});
    v.Field("bendRadius", bendRadius,
            {.tooltip = "How far before and after a corner of the centre line the runner starts and ends its turn, units"});
}

void CourseSteer::OnSettingsLoaded(const ComponentRegistry&) {
    if (!runner.IsSet()) throw SettingError("runner", "name the object that the course steers");
    if (Object().ChildCount() < 2)
        throw SettingError("children", "the centre line needs at least two points (the course object's children), got " +
                                 std::to_string(Object().ChildCount()));
    if (!(halfWidth >= 0)) throw SettingError("halfWidth", "must be 0 or more, got " + std::to_string(halfWidth));
    if (!(slideSpeed > 0)) throw SettingError("slideSpeed", "must be above 0, got " + std::to_string(slideSpeed));
    if (!(lookAhead > 0)) throw SettingError("lookAhead", "must be above 0, got " + std::to_string(lookAhead));
    if (!(bendRadius >= 0)) throw SettingError("bendRadius", "must be 0 or more, got " + std::to_string(bendRadius));
}

void CourseSteer::OnStart() {
    std::vector<Vec3> points;
    for (const ObjectRef& child : Object().Children()) {
        const SceneObject* point = child.Get();
        if (!point) continue;
        const Vec3 p = Flat(point->Position());
        // Repeated points would give a segment without a direction.
        if (!points.empty() && (p - points.back()).Length() < 1e-4f) continue;
        points.push_back(p);
    }
    line_ = RoundCorners(points, bendRadius);
    lengths_.clear();
    for (std::size_t i = 0; i < line_.size(); ++i)
        lengths_.push_back(i == 0 ? 0 : lengths_.back() + (line_[i] - line_[i - 1]).Length());
    directions_.clear();
    middles_.clear();
    halfLengths_.clear();
    for (std::size_t i = 0; i + 1 < line_.size(); ++i) {
        directions_.push_back((line_[i + 1] - line_[i]) * (1 / (lengths_[i + 1] - lengths_[i])));
        middles_.push_back((line_[i] + line_[i + 1]) * 0.5f);
        halfLengths_.push_back((line_[i + 1] - line_[i]).Length() / 2);
    }
    runs_.clear();
    lastNearest_ = 0;
    lastKnown_ = false;
    constexpr std::size_t kRunLength = 8;
    for (std::size_t first = 1; first + 2 < line_.size(); first += kRunLength) {
        SegmentRun run{first, std::min(first + kRunLength, line_.size() - 2), {}, 0};
        for (std::size_t i = run.first; i <= run.end; ++i) run.centre = run.centre + line_[i];
        run.centre = run.centre * (1.0f / static_cast<float>(run.end - run.first + 1));
        for (std::size_t i = run.first; i <= run.end; ++i) run.radius = std::max(run.radius, (line_[i] - run.centre).Length());
        runs_.push_back(run);
    }
    if (const SceneObject* r = runner.Get(); r && line_.size() >= 2)
        targetSide_ = std::clamp(PlaceOnCourse(r->Position()).side, -halfWidth, halfWidth);
    TouchInput::OnFingerUpdate.Subscribe(this, &CourseSteer::TouchInput_OnFingerUpdate);
    Movement::OnMoveEarly.Subscribe(this, &CourseSteer::Movement_OnMoveEarly);
}

void CourseSteer::OnDestroy() {
    TouchInput::OnFingerUpdate.Unsubscribe(this, &CourseSteer::TouchInput_OnFingerUpdate);
    Movement::OnMoveEarly.Unsubscribe(this, &CourseSteer::Movement_OnMoveEarly);
}

CourseSteer::Placement CourseSteer::PlaceOnCourse(Vec3 point) const {
    Placement best;
    if (line_.size() < 2) return best;
    const Vec3 p = Flat(point);
    const std::uint32_t bits[2] = {BitCast<std::uint32_t>(p.x), BitCast<std::uint32_t>(p.z)};
    if (lastKnown_ && bits[0] == lastBits_[0] && bits[1] == lastBits_[1]) return lastPlacement_;
    // The nearest point of the line: the least distance, and of equal ones the first segment's, as a
    // walk through every segment in order would find it.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t bestSegment = kNone;
    float bestDistance = 0;
    float bestSquared = 0;
    const auto consider = [&](std::size_t i) {
        const Vec3 a = line_[i];
        const float length = lengths_[i + 1] - lengths_[i];
        const Vec3 dir = directions_[i];
        // The ends of the line reach on beyond its first and last points, so a runner before the start
        // or past the end still has a side.
        float t = Dot(p - a, dir);
        if (i > 0) t = std::max(t, 0.0f);
        if (i + 2 < line_.size()) t = std::min(t, length);
        const Vec3 c = a + dir * t;
        // The square root keeps the order of squares, so a farther square is never nearer.
        const float squared = (p - c).SqrLength();
        if (bestSegment != kNone && squared > bestSquared) return;
        const float d = std::sqrt(squared);
        if (bestSegment == kNone || d < bestDistance || (d == bestDistance && i < bestSegment)) {
            bestSegment = i;
            bestDistance = d;
            bestSquared = squared;
            best.along = lengths_[i] + t;
            best.centre = c;
            best.forward = dir;
            best.side = Dot(p - c, RightOf(dir));
        }
    };
    const std::size_t segments = line_.size() - 1;
    const std::size_t hint = lastNearest_ < segments ? lastNearest_ : 0;
    consider(hint);
    if (hint != 0) consider(0);
    if (segments - 1 != hint && segments > 1) consider(segments - 1);
    for (const SegmentRun& run : runs_) {
        // No point of the run is nearer than its ball allows (with room for rounding).
        const float reach = (p - run.centre).Length() - run.radius;
        if (reach > bestDistance * 1.001f + 0.01f) continue;
        for (std::size_t i = run.first; i < run.end; ++i) {
            if (i == hint) continue;
            // The same room for rounding, compared in squares: a segment's points lie within half its
            // length of its middle.
            const float room = bestDistance * 1.001f + 0.01f + halfLengths_[i];
            if ((p - middles_[i]).SqrLength() > room * room) continue;
            consider(i);
        }
    }
    lastNearest_ = bestSegment;
    lastKnown_ = true;
    lastBits_[0] = bits[0];
    lastBits_[1] = bits[1];
    lastPlacement_ = best;
    return best;
}

Vec3 CourseSteer::CentreAt(float along) const {
    if (line_.empty()) return {};
    if (along <= 0 || line_.size() < 2) return line_.front();
    // The first segment whose end is not before `along`, found by halving: the lengths only grow.
    const auto end = std::lower_bound(lengths_.begin() + 1, lengths_.end(), along);
    if (end == lengths_.end()) return line_.back();
    const std::size_t i = static_cast<std::size_t>(end - lengths_.begin()) - 1;
    const float t = (along - lengths_[i]) / (lengths_[i + 1] - lengths_[i]);
    return line_[i] + (line_[i + 1] - line_[i]) * t;
}

void CourseSteer::TouchInput_OnFingerUpdate(Finger& finger) {
    const LevelManager* level = LevelManager::Instance.In(GetWorld()).Get();
    if (!level || !level->IsPlaying || !Movement::IsAlive.In(GetWorld())) return;
    // The drag is a distance, not a speed: summed over frames it is the same at every frame rate.
    targetSide_ = std::clamp(targetSide_ + finger.ScaledDelta().x * slidePerScreen, -halfWidth, halfWidth);
}

void CourseSteer::Movement_OnMoveEarly(SceneObject& obj) {
    if (line_.size() < 2 || !Movement::IsAlive.In(GetWorld()) || !(obj.Handle() == runner)) return;
    const Placement here = PlaceOnCourse(obj.Position());

    // Turn along the course: toward the centre line a little ahead, measured from the runner's own
    // point of it, so a bend is taken smoothly and a straight leaves the heading as it is.
    Vec3 ahead = CentreAt(here.along + lookAhead) - here.centre;
    if (ahead.Length() < 1e-4f) ahead = here.forward;
    const Vec3 forward = ahead.Normalized();
    obj.SetRotation(Quat::LookRotation(forward));

    // Climbs and jumps carry the runner along their own curves; the slide waits for the ground.
    if (Movement::CurrentState(GetWorld()) != Movement::MoveState::Walking) return;
    // Only the sideways part moves: the runner's place along the course is the mover's, and snapping it
    // onto the line would pull it back at the outside of a bend.
    const float dt = GetWorld().GetTime().DeltaTime();
    const float step = std::clamp(targetSide_ - here.side, -slideSpeed * dt, slideSpeed * dt);
    obj.SetPosition(obj.Position() + RightOf(here.forward) * step);
}
