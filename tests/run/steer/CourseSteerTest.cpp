// CourseSteerTest - the sideways slide under the finger: the same drag gives the same slide at 30, 60
// and 120 frames per second, the runner stays inside the course, turns with a bend, and slides only
// while it is alive and on the ground.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../movement/RunnerWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouch.h"
#include "run/CourseSteer.h"
#include "run/Movement.h"
#include "support/ExpectThrown.h"

namespace {

// A course object with the centre line `points` (a JSON array of positions) and a CourseSteer with
// `settings`, created before a runner at the origin that runs along its forward at 5 units per second.
std::string Course(const std::string& points, const std::string& settings = "") {
    const std::string course = R"({ "name": "Course", "components": [ { "type": "CourseSteer", "runner": "Runner")" +
                               (settings.empty() ? "" : ", " + settings) + R"( } ], "children": )" + points + " }";
    const std::string runner = R"({ "name": "Runner", "position": [0, 0.5, 0], "components": [ { "type": "Movement",
        "doMove": true, "moveType": "Automatic", "moveAxis": "LocalZ", "runSpeed": 5 } ] })";
    return "[ " + course + ", " + runner + " ]";
}

const char* kStraight = R"([ { "name": "A", "position": [0, 0, 0] }, { "name": "B", "position": [0, 0, 100] } ])";

struct SteeredRun {
    RunnerWorld t;
    SceneObject* runner = nullptr;
    CourseSteer* steer = nullptr;
    ScriptedTouch finger{t.world};

    explicit SteeredRun(const std::string& points = kStraight, const std::string& settings = "") {
        auto roots = t.Load(Course(points, settings));
        steer = roots[0]->GetComponent<CourseSteer>();
        runner = roots[1];
        t.SetPlaying(true);
        t.Frames(1, 1.0f / 60);
    }
    float Side() const { return steer->PlaceOnCourse(runner->Position()).side; }

    // Drags `pixels` to the right over `seconds` in equal steps, one per frame of `frame` seconds, then
    // lifts the finger; the screen is 100 pixels wide, so 100 pixels are one screen side.
    void Drag(float pixels, float seconds, float frame) {
        finger.Press({50, 50});
        t.Frames(1, frame);
        const int steps = static_cast<int>(std::lround(seconds / frame));
        for (int i = 1; i <= steps; ++i) {
            finger.MoveTo({50 + pixels * static_cast<float>(i) / static_cast<float>(steps), 50});
            t.Frames(1, frame);
        }
        finger.Release();
        t.Frames(1, frame);
    }
};

// The nearest point of `line` by walking every segment in order, keeping the first of equal distances.
CourseSteer::Placement NearestByWalk(const std::vector<Vec3>& line, Vec3 point) {
    std::vector<float> lengths{0};
    for (std::size_t i = 1; i < line.size(); ++i) lengths.push_back(lengths.back() + (line[i] - line[i - 1]).Length());
    const Vec3 p{point.x, 0, point.z};
    CourseSteer::Placement best;
    float bestDistance = -1;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float length = lengths[i + 1] - lengths[i];
        const Vec3 dir = (line[i + 1] - line[i]) * (1 / length);
        float t = Dot(p - line[i], dir);
        if (i > 0) t = std::max(t, 0.0f);
        if (i + 2 < line.size()) t = std::min(t, length);
        const Vec3 c = line[i] + dir * t;
        const float d = (p - c).Length();
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = {lengths[i] + t, Dot(p - c, Vec3{dir.z, 0, -dir.x}), c, dir};
        }
    }
    return best;
}

// The course's placement of `q` is exactly the walk's, field by field.
void ExpectTheWalksPlacement(const CourseSteer& steer, const std::vector<Vec3>& line, Vec3 q) {
    const CourseSteer::Placement got = steer.PlaceOnCourse(q);
    const CourseSteer::Placement want = NearestByWalk(line, q);
    EXPECT_EQ(got.along, want.along) << q.x << ", " << q.z;
    EXPECT_EQ(got.side, want.side) << q.x << ", " << q.z;
    EXPECT_EQ(got.centre, want.centre) << q.x << ", " << q.z;
    EXPECT_EQ(got.forward, want.forward) << q.x << ", " << q.z;
}

// The point `along` units along `line` by walking its segments from the start.
Vec3 PointByWalk(const std::vector<Vec3>& line, float along) {
    if (along <= 0) return line.front();
    float start = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float end = start + (line[i + 1] - line[i]).Length();
        if (along <= end) return line[i] + (line[i + 1] - line[i]) * ((along - start) / (end - start));
        start = end;
    }
    return line.back();
}

// A long winding course: many rounded corners, a hairpin, a loop back past itself.
std::string WindingCourse() {
    std::string points = "[";
    const float corners[][2] = {{0, 0}, {0, 30}, {20, 50}, {20, 80}, {-10, 90}, {-12, 60}, {-30, 40}, {10, 35},
                                {40, 60}, {45, 120}, {0, 130}, {-40, 100}, {-5, 99}, {30, 140}, {30, 200}};
    for (std::size_t i = 0; i < std::size(corners); ++i)
        points += (i ? ", " : "") + std::string(R"({ "name": "P)") + std::to_string(i) + R"(", "position": [)" +
                  std::to_string(corners[i][0]) + ", 0, " + std::to_string(corners[i][1]) + "] }";
    return points + "]";
}

// Wherever the point is (on the course, beside it, far off, before its start or past its end, jumping
// about or moving along), the placement is exactly the nearest point a walk over every segment finds.
TEST(CourseSteer, PlacementIsExactlyTheNearestPointOfAWindingLine) {
    SteeredRun run(WindingCourse(), R"("bendRadius": 6)");
    const std::vector<Vec3>& line = run.steer->CentreLine();
    ASSERT_GT(line.size(), 60u) << "the corners are rounded into many segments";

    std::vector<Vec3> queries;
    for (int i = 0; i <= 400; ++i) queries.push_back({std::sin(static_cast<float>(i) * 0.05f) * 30, 2, static_cast<float>(i) * 0.55f - 10});
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 400; ++i) queries.push_back({next() * 200 - 100, 0, next() * 400 - 100});
    queries.push_back({5000, 0, -5000});
    queries.push_back({0, 0, -50});
    queries.push_back({30, 0, 260});
    for (const Vec3& q : queries) {
        ExpectTheWalksPlacement(*run.steer, line, q);
    }
}

// One point asked about again and again, and points that share one coordinate with the point before
// them (a runner running straight along x or z, its height changing): each is placed on its own.
TEST(CourseSteer, APlacementAskedAgainOrOfAPointSharingACoordinateIsTheWalksAnswer) {
    SteeredRun run(WindingCourse(), R"("bendRadius": 6)");
    const std::vector<Vec3>& line = run.steer->CentreLine();
    const Vec3 queries[] = {{3, 0, 40}, {3, 0, 40}, {3, 7, 40}, {3, 0, 41}, {-2, 0, 41}, {-2, 0, 41},
                            {0.0f, 0, 20}, {-0.0f, 0, 20}, {-0.0f, 0, 20}, {3, 0, 40}};
    for (const Vec3& q : queries) {
        ExpectTheWalksPlacement(*run.steer, line, q);
    }
}

// Before the start, along the whole line in small steps, at every point's own distance (where one segment
// ends and the next begins) and past the end: exactly the point a walk from the start finds.
TEST(CourseSteer, CentreAtIsExactlyThePointAWalkAlongTheLineFinds) {
    SteeredRun run(WindingCourse(), R"("bendRadius": 6)");
    const std::vector<Vec3>& line = run.steer->CentreLine();
    std::vector<float> alongs{-3, 0, 1e9f};
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) alongs.push_back(total += (line[i] - line[i - 1]).Length());
    for (int i = 0; i < 4000; ++i) alongs.push_back(static_cast<float>(i) * 0.123f);
    for (float along : alongs) EXPECT_EQ(run.steer->CentreAt(along), PointByWalk(line, along)) << along;
}

TEST(CourseSteer, TheSameDragSlidesTheSameAtEveryFrameRate) {
    // A third of the screen is 1.2 units with slidePerScreen 3.6; the slide at 12 units per second is
    // over before the second is up, however the drag was cut into frames.
    for (const float fps : {30.0f, 60.0f, 120.0f}) {
        SteeredRun run;
        const float frame = 1 / fps;
        const float z0 = run.runner->Position().z;
        run.Drag(100.0f / 3, 0.2f, frame);
        const float dragged = run.runner->Position().z - z0;
        run.t.Frames(static_cast<int>(std::lround(fps)), frame);
        EXPECT_NEAR(run.Side(), 1.2f, 1e-3f) << fps << " fps";
        EXPECT_NEAR(run.runner->Position().x, 1.2f, 1e-3f) << fps << " fps";
        // It kept running forward at its own speed all the while.
        EXPECT_NEAR(run.runner->Position().z - z0 - dragged, 5.0f, 0.01f) << fps << " fps";
        EXPECT_NEAR(run.runner->Forward().z, 1.0f, 1e-5f) << fps << " fps";
    }
}

TEST(CourseSteer, TheSlideFollowsTheFingerAtItsSpeedAndStaysInsideTheCourse) {
    struct Case {
        const char* what;
        float pixels;
        float expectedSide;
    };
    const Case cases[] = {
        {"a small nudge to the left", -10, -0.36f},
        {"a drag beyond the course's right edge stops at the edge", 200, 1.5f},
        {"a drag beyond the left edge stops there", -300, -1.5f},
    };
    for (const Case& c : cases) {
        SteeredRun run;
        run.Drag(c.pixels, 0.05f, 1.0f / 60);
        EXPECT_NEAR(run.steer->TargetSide(), c.expectedSide, 1e-3f) << c.what;
        run.t.Frames(60, 1.0f / 60);
        EXPECT_NEAR(run.Side(), c.expectedSide, 1e-3f) << c.what;
    }

    // Right after a quick full-width drag the runner has slid at most slideSpeed x the time since.
    SteeredRun run;
    run.Drag(100, 1.0f / 60, 1.0f / 60);
    EXPECT_LE(run.Side(), 12.0f * 3 / 60 + 1e-3f);
    EXPECT_GT(run.Side(), 0.1f);
}

TEST(CourseSteer, TheRunnerTurnsWithTheCourseAndKeepsItsSide) {
    // A right-hand bend of 90 degrees at (0, 0, 10), taken on its inside and on its outside.
    for (const float side : {0.6f, -0.9f}) {
        SteeredRun run(R"([ { "name": "A", "position": [0, 0, 0] }, { "name": "B", "position": [0, 0, 10] },
                            { "name": "C", "position": [40, 0, 10] } ])");
        run.Drag(100.0f * side / 3.6f, 0.1f, 1.0f / 60);
        run.t.Frames(60 * 5, 1.0f / 60);  // 25 units: well past the bend
        EXPECT_NEAR(run.runner->Forward().x, 1.0f, 1e-3f) << side;
        EXPECT_NEAR(run.runner->Position().z, 10 - side, 0.05f) << side;  // right of a line heading +x is -z
        EXPECT_GT(run.runner->Position().x, 10.0f) << "it went on round the bend, " << side;
        EXPECT_NEAR(run.Side(), side, 0.05f);
    }
}

TEST(CourseSteer, NoSlideAfterTheRunEndedOrOffTheGround) {
    {
        SteeredRun run;
        Movement::IsAlive.In(run.t.world) = false;
        run.Drag(30, 0.1f, 1.0f / 60);
        EXPECT_EQ(run.steer->TargetSide(), 0) << "a drag after the run ended is not kept";
        EXPECT_EQ(run.runner->Position().x, 0);
    }
    {
        // While climbing or jumping the drag is kept, and followed as soon as the runner walks again.
        SteeredRun run;
        Movement::SetCurrentState(run.t.world, Movement::MoveState::Jumping);
        run.Drag(30, 0.1f, 1.0f / 60);
        run.t.Frames(30, 1.0f / 60);
        EXPECT_EQ(run.runner->Position().x, 0);
        EXPECT_NEAR(run.steer->TargetSide(), 1.08f, 1e-4f);
        Movement::SetCurrentState(run.t.world, Movement::MoveState::Walking);
        run.t.Frames(30, 1.0f / 60);
        EXPECT_NEAR(run.runner->Position().x, 1.08f, 1e-3f);
    }
}

TEST(CourseSteer, BrokenSettingsAreRefusedNamingTheField) {
    struct Case {
        const char* points;
        const char* settings;
        const char* field;
    };
    const Case cases[] = {
        {R"([ { "name": "A" } ])", "", "children"},
        {kStraight, R"("halfWidth": -1)", "halfWidth"},
        {kStraight, R"("slideSpeed": 0)", "slideSpeed"},
        {kStraight, R"("lookAhead": 0)", "lookAhead"},
        {kStraight, R"("bendRadius": -1)", "bendRadius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        RunnerWorld t;
        ExpectContentError([&] { t.Load(Course(c.points, c.settings)); }, {.mentions = {c.field}});
    }
}

}  // namespace
