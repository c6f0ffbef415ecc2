// CourseSteer - steering for a runner that keeps to a course: the runner runs forward along the course's
// centre line and slides sideways under the finger, held inside the course's width.
//
// It sits on the course object, whose direct children, in order, are the points of the centre line
// (their heights are ignored; each corner is rounded off over bendRadius on either side). Before every move of the runner it turns the runner along the centre line
// (looking `lookAhead` units ahead, so it turns with the course) and, while the runner walks, slides it
// toward the side offset that the finger asks for. The finger's drag moves that offset by
// `slidePerScreen` units per shorter screen side dragged, however many frames the drag takes, and the
// runner follows at up to `slideSpeed` units per second, so the same drag gives the same slide at every
// frame rate. During a climb or a jump the drag is kept and followed once the runner walks again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

class ComponentRegistry;
class Finger;
class SceneObject;

class CourseSteer : public Component {
public:
    // Where a point stands relative to the centre line.
    struct Placement {
        float along = 0;  // distance along the centre line from its first point to the nearest point
        float side = 0;   // signed distance to its right (the centre line's right, looking ahead)
        Vec3 centre;      // the nearest point of the centre line, at height 0
        Vec3 forward;     // the centre line's direction there, flat and of length 1
    };

    // --- Settings ---------------------------------------------------------------------------------
    ObjectRef runner;             // the object the mover moves
    float halfWidth = 1.5f;       // the most the runner strays from the centre line to either side
    float slidePerScreen = 3.6f;  // units of slide per shorter screen side dragged
    float slideSpeed = 12;        // the fastest the runner slides, units per second
    float lookAhead = 2;          // how far ahead on the centre line the runner looks, units
    float bendRadius = 3;         // a corner of the centre line is rounded from this far before to after it

    void Fields(FieldVisitor& v) override;
    // Refuses a course of fewer than two points, a negative width, a slide speed or look-ahead below 0.
    void OnSettingsLoaded(const ComponentRegistry&) override;
    // Takes the centre line and the runner's starting side; listens to the finger and the mover.
    void OnStart() override;
    void OnDestroy() override;

    // `point` relative to the centre line (the nearest point of it, measured flat).
    Placement PlaceOnCourse(Vec3 point) const;
    // The centre line as steered along: flat, its corners rounded (empty before the first frame).
    const std::vector<Vec3>& CentreLine() const { return line_; }
    // The point of the centre line `along` units from its start, at height 0 (clamped to its ends).
    Vec3 CentreAt(float along) const;
    // The side offset the finger asks for.
    float TargetSide() const { return targetSide_; }

private:
    void TouchInput_OnFingerUpdate(Finger& finger);
    void Movement_OnMoveEarly(SceneObject& obj);

    std::vector<Vec3> line_;  // the centre line, flat
    std::vector<float> lengths_;  // distance along the line at each point
    std::vector<Vec3> directions_;  // of each segment (from point i to i + 1), unit length
    // Runs of segments with a ball around their points, so a placement skips runs that cannot hold the
    // nearest point. The first and last segments reach on beyond their points and are in no run.
    struct SegmentRun {
        std::size_t first = 0, end = 0;  // segments first..end-1
        Vec3 centre;
        float radius = 0;
    };
    std::vector<SegmentRun> runs_;
    // Each segment's middle and half length: inside a run, a segment whose nearest point cannot be
    // nearer than the best so far is skipped without finding that point.
    std::vector<Vec3> middles_;
    std::vector<float> halfLengths_;
    mutable std::size_t lastNearest_ = 0;  // where the last placement found the nearest point: tried first
    // The last placement and the flat point it was made for, bit for bit: the bot and the step before
    // each move ask about the same spot in one frame.
    mutable bool lastKnown_ = false;
    mutable std::uint32_t lastBits_[2] = {0, 0};
    mutable Placement lastPlacement_;
    float targetSide_ = 0;
};
