// RunBot - scripted play of run levels through the same input paths a player's finger takes.
#include "app/bot/RunBot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/view/Screen.h"
#include "run/CourseSteer.h"
#include "run/FinishChecker.h"
#include "run/LevelManager.h"
#include "run/Movement.h"
#include "run/PlatformJump.h"
#include "run/StairClimb.h"
#include "run/TrapChecker.h"

namespace {

constexpr float kPi = 3.14159265f;

// Heading of a direction on the ground plane, in degrees from +z toward +x.
float HeadingOf(Vec3 d) { return std::atan2(d.x, d.z) * 180 / kPi; }

// `a` minus `b` wrapped to -180..180 degrees.
float AngleBetween(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return d;
}

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The racing line's waypoints in order, empty when the level has none.
std::vector<Vec3> RacingLine(World& world) {
    std::vector<Vec3> points;
    if (SceneObject* line = world.Find("RacingLine"))
        for (const ObjectRef& child : line->Children())
            if (SceneObject* c = child.Get()) points.push_back(c->Position());
    return points;
}

// The root object tagged "Trap" nearest to `from` that lies ahead along +`forward`, or nullptr.
SceneObject* TrapAhead(World& world, Vec3 from, Vec3 forward) {
    SceneObject* best = nullptr;
    float bestDistance = 0;
    for (SceneObject* root : world.Roots()) {
        SceneObject* trap = root->Tag() == "Trap" ? root : nullptr;
        if (!trap)
            for (const ObjectRef& child : root->Children())
                if (child.Get() && child.Get()->Tag() == "Trap") trap = child.Get();
        if (!trap) continue;
        const Vec3 to = trap->Position() - from;
        if (Dot(to, forward) < 2) continue;
        const float d = to.Length();
        if (!best || d < bestDistance) best = trap, bestDistance = d;
    }
    return best;
}

// Which waypoints of the racing line stand on a narrow bridge (their names start with "Edge").
std::vector<bool> EdgeWaypoints(World& world) {
    std::vector<bool> edges;
    if (SceneObject* line = world.Find("RacingLine"))
        for (const ObjectRef& child : line->Children())
            if (SceneObject* c = child.Get()) edges.push_back(c->Name().rfind("Edge", 0) == 0);
    return edges;
}

// The level's course steering, or nullptr when the runner is steered by turning.
const CourseSteer* FindCourse(World& world) {
    for (Component* c : world.AllComponents())
        if (auto* course = dynamic_cast<CourseSteer*>(c); course && course->Object().ActiveInHierarchy()) return course;
    return nullptr;
}

}  // namespace

RunBot::RunBot(World& world, std::function<void()> step)
    : ScriptedPlayer(world, std::move(step)) {
    StairClimb::OnClimbStart.In(world_).Subscribe(this, [this] { ++climbs_; });
    PlatformJump::OnJumpStart.In(world_).Subscribe(this, [this] { ++jumps_; });
    TrapChecker::OnTrapHit.In(world_).Subscribe(this, [this] { ++trapHits_; });
    FinishChecker::OnFinish.In(world_).Subscribe(this, [this] { finished_ = true; });
}

RunBot::~RunBot() {
    StairClimb::OnClimbStart.In(world_).Unsubscribe(this);
    PlatformJump::OnJumpStart.In(world_).Unsubscribe(this);
    TrapChecker::OnTrapHit.In(world_).Unsubscribe(this);
    FinishChecker::OnFinish.In(world_).Unsubscribe(this);
}

int RunBot::LastLevel() const {
    const LevelManager* level = LevelManager::Instance.In(world_).Get();
    return level ? level->lastLevel : 0;
}

bool RunBot::WaitForRunner() {
    const ObjectRef previous = runner_;
    const bool ready = WaitUntil([&] {
        if (!LevelManager::Instance.In(world_).IsAlive()) return false;
        for (Component* c : world_.AllComponents()) {
            auto* m = dynamic_cast<Movement*>(c);
            if (m && m->Object().ActiveInHierarchy() && !(m->Object().Handle() == previous)) {
                runner_ = m->Object().Handle();
                return true;
            }
        }
        return false;
    }, kMaxWaitFrames);
    if (!ready)
        return Fail(LevelManager::Instance.In(world_).IsAlive() ? "no runner (an object with Movement) came within " +
                                                           std::to_string(kMaxWaitFrames) + " frames"
                                                     : "no level controller (LevelManager) was loaded; see the log");
    return true;
}

void RunBot::SteerToward(Vec3 target) {
    SceneObject* runner = runner_.Get();
    const Movement* movement = runner ? runner->GetComponent<Movement>() : nullptr;
    if (!runner || !movement) return;
    const float turn = std::clamp(AngleBetween(HeadingOf(target - runner->Position()), HeadingOf(runner->Forward())),
                                  -kMaxTurnPerFrame, kMaxTurnPerFrame);
    // The runner turns by (drag / shorter screen side) x rotateSpeed x frame time degrees.
    const Screen& screen = world_.Service<Screen>();
    const float side = static_cast<float>(std::min(screen.Width(), screen.Height()));
    const float dt = world_.GetTime().DeltaTime() > 0 ? world_.GetTime().DeltaTime() : 1.0f / 60;
    if (std::abs(turn) < 0.05f || movement->rotateSpeed == 0) return;
    float dx = turn / (movement->rotateSpeed * dt) * side;
    Vec2 p = finger_.Position();
    // Keep the finger on the screen: lift it and put it down again in the middle when it nears an edge.
    if (p.x + dx < 1 || p.x + dx > static_cast<float>(screen.Width()) - 1) {
        finger_.Release();
        finger_.Press({static_cast<float>(screen.Width()) / 2, p.y});
        p = finger_.Position();
        Step();
    }
    finger_.MoveTo({p.x + dx, p.y});
}

void RunBot::SlideToward(const CourseSteer& course, float side) {
    const Screen& screen = world_.Service<Screen>();
    const Vec2 middle{static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) * 0.4f};
    if (dragFramesLeft_ > 0) {
        finger_.MoveTo({finger_.Position().x + dragStep_, middle.y});
        if (--dragFramesLeft_ == 0) dragStep_ = 0;
        return;
    }
    if (finger_.IsPressed()) {
        finger_.Release();
        return;
    }
    const float off = side - course.TargetSide();
    if (std::abs(off) < kSlideTolerance || course.slidePerScreen == 0) return;
    // A drag of one shorter screen side slides slidePerScreen units; spread it over a few frames as a
    // finger does, starting from the middle of the screen.
    const float shorter = static_cast<float>(std::min(screen.Width(), screen.Height()));
    const float pixels = off / course.slidePerScreen * shorter;
    finger_.Press(middle);
    dragFramesLeft_ = kDragFrames;
    dragStep_ = pixels / kDragFrames;
    ++drags_;
}

bool RunBot::Run(Ending ending) {
    LevelManager* level = LevelManager::Instance.In(world_).Get();
    if (!level) return Fail("the level controller is gone");
    const Screen& screen = world_.Service<Screen>();
    finger_.Press({static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) * 0.6f});
    Step();
    if (!level->IsPlaying) {
        // The controller starts on a finger coming down; one more frame for input read late.
        Step();
        const LevelManager* started = LevelManager::Instance.In(world_).Get();
        if (!started || !started->IsPlaying)
            return Fail("the first touch did not start the level");
    }

    trapHits_ = drags_ = 0;
    finished_ = false;
    dragFramesLeft_ = 0;
    std::vector<Vec3> line = RacingLine(world_);
    std::vector<bool> edges = EdgeWaypoints(world_);
    if (line.empty() && ending != Ending::NoSteer)
        return Fail("the level has no racing line (an object RacingLine with waypoints)");
    const CourseSteer* course = FindCourse(world_);
    if (ending == Ending::Edge && (!course || std::find(edges.begin(), edges.end(), true) == edges.end()))
        ending = Ending::Win;  // nowhere to fall off: play the level to the finish
    // A course-steered runner lifts the starting finger; each slide is a drag of its own.
    if (course || ending == Ending::NoSteer) {
        finger_.Release();
        Step();
    }
    SceneObject* runner = runner_.Get();
    Vec3 previous = runner ? runner->Position() : Vec3{};
    std::size_t next = 0;
    // The course and the waypoints stand still: each waypoint's place on the course is found once.
    std::vector<std::optional<CourseSteer::Placement>> waypointPlaces(line.size());
    const auto waypointOnCourse = [&](std::size_t i) -> const CourseSteer::Placement& {
        if (!waypointPlaces[i]) waypointPlaces[i] = course->PlaceOnCourse(line[i]);
        return *waypointPlaces[i];
    };
    SceneObject* trap = ending == Ending::Trap && runner && !course
                            ? TrapAhead(world_, runner->Position(), runner->Forward())
                            : nullptr;
    if (ending == Ending::Trap && !course && !trap) return Fail("no trap ahead of the runner to run into");
    const ObjectRef trapRef = trap ? trap->Handle() : ObjectRef{};
    const Vec3 side = runner ? runner->Right() : Vec3{1, 0, 0};

    for (int i = 0; i < kMaxRunFrames; ++i) {
        LevelManager* lm = LevelManager::Instance.In(world_).Get();
        if (!lm) return Fail("the level controller is gone");
        if (IsShown(lm->winPanel) || IsShown(lm->losePanel)) break;
        runner = runner_.Get();
        if (runner && Movement::IsAlive.In(world_) && ending != Ending::NoSteer) {
            const Vec3 at = runner->Position();
            if (course) {
                // Aim for the side of the first waypoint still ahead; on a course, Trap never steers
                // (every level's first obstacle stands in the starting lane).
                const float along = course->PlaceOnCourse(at).along;
                while (next < line.size() && waypointOnCourse(next).along <= along) ++next;
                if (ending == Ending::Edge && next < line.size() && edges[next])
                    SlideToward(*course, waypointOnCourse(next).side > 0 ? -course->halfWidth : course->halfWidth);
                else if (ending != Ending::Trap && next < line.size())
                    SlideToward(*course, waypointOnCourse(next).side);
                else if (finger_.IsPressed() && dragFramesLeft_ == 0)
                    finger_.Release();
            } else {
                while (next < line.size()) {
                    const Vec3 along = line[next] - previous;
                    if (FlatDistance(at, line[next]) > 0.8f && Dot(at - line[next], along) < 0) break;
                    previous = line[next++];
                }
                if (ending == Ending::Trap && trapRef.IsAlive()) SteerToward(trapRef.Get()->Position());
                else if (ending == Ending::Edge && i > 20) SteerToward(at + side * 10);
                else if (next < line.size()) SteerToward(line[next]);
            }
        }
        Step();
    }
    if (finger_.IsPressed()) {
        finger_.Release();
        Step();
    }
    LevelManager* lm = LevelManager::Instance.In(world_).Get();
    if (!lm) return Fail("the level controller is gone");
    if (!WaitUntil([&] { return IsShown(lm->winPanel) || IsShown(lm->losePanel); }, kMaxWaitFrames))
        return Fail(std::string("neither panel showed within ") + std::to_string(kMaxRunFrames + kMaxWaitFrames) +
                    " frames (runner at z " + (runner_.IsAlive() ? std::to_string(runner_.Get()->Position().z) : "?") +
                    ")");
    endedBy_ = finished_ ? "finish" : trapHits_ > 0 ? "trap" : "fall";
    if (ending == Ending::NoSteer) return true;
    const bool win = ending == Ending::Win;
    if (win && !IsShown(lm->winPanel)) {
        const Vec3 at = runner_.IsAlive() ? runner_.Get()->Position() : Vec3{};
        return Fail("the lose panel showed (" + endedBy_ + "); the runner ended at (" + std::to_string(at.x) + ", " +
                    std::to_string(at.y) + ", " + std::to_string(at.z) + "), waypoint " + std::to_string(next + 1) +
                    " of " + std::to_string(line.size()));
    }
    if (!win && !IsShown(lm->losePanel)) return Fail("the win panel showed where the run was to be lost");
    if (ending == Ending::Trap && trapHits_ == 0) return Fail("the run was lost without touching a trap");
    if (ending == Ending::Edge && trapHits_ > 0) return Fail("the run meant to fall off an edge hit a trap");
    lostBy_ = ending == Ending::Trap ? "trap" : ending == Ending::Edge ? "edge" : "";
    return true;
}

bool RunBot::PressPanelButton(const std::string& operation) {
    LevelManager* lm = LevelManager::Instance.In(world_).Get();
    if (!lm) return Fail("the level controller is gone");
    return TapPanelButton({&lm->winPanel, &lm->losePanel}, operation);
}

RunBot::LevelReport RunBot::PlayLevel(Ending first) {
    LevelReport report;
    problem_.clear();
    if (!WaitForRunner()) {
        report.problem = problem_;
        return report;
    }
    const std::int64_t start = frames_;
    climbs_ = jumps_ = 0;
    report.number = LevelManager::Level(world_);
    auto finish = [&](bool passed) {
        report.passed = passed;
        report.problem = passed ? "" : problem_;
        report.frames = frames_ - start;
        report.climbs = climbs_;
        report.jumps = jumps_;
        report.drags = drags_;
        report.endedBy = endedBy_;
        return report;
    };
    lostBy_.clear();
    if (first == Ending::NoSteer) {
        if (!Run(first)) return finish(false);
        LevelManager* lm = LevelManager::Instance.In(world_).Get();
        if (lm && IsShown(lm->winPanel)) return finish(PressPanelButton("NextLevel"));
        // Lost: go on as the next-level button of a won level would, so every level gets its try.
        finish(true);
        if (lm) lm->NextLevel();
        return report;
    }
    if (first != Ending::Win) {
        if (!Run(first)) return finish(false);
        report.lostBy = lostBy_;
        if (lostBy_.empty()) return finish(PressPanelButton("NextLevel"));  // nowhere to lose that way: won
        if (!PressPanelButton("RestartLevel") || !WaitForRunner()) return finish(false);
        if (LevelManager::Level(world_) != report.number) {
            Fail("the restart played level " + std::to_string(LevelManager::Level(world_)) + " instead of " +
                 std::to_string(report.number));
            return finish(false);
        }
        climbs_ = jumps_ = 0;
    }
    if (!Run(Ending::Win) || !PressPanelButton("NextLevel")) return finish(false);
    return finish(true);
}
