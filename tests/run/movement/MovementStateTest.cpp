// MovementStateTest - when the mover may act (play on, runner alive, a level controller at all), the
// planting band over the ground probe, and the run-wide state it shares: CurrentState, IsAlive,
// SlopeCheck, and the coin toss of the rotation axis.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunnerWorld.h"
#include "platform/content/ContentError.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouch.h"
#include "run/Movement.h"
#include "support/ExpectThrown.h"

namespace {

constexpr const char* kAutomaticBoth =
    R"("doRotate": true, "rotationType": "Automatic", "rotationAxis": "WorldY", "rotateSpeed": 90,
       "doMove": true, "moveType": "Automatic", "moveAxis": "WorldZ")";
// Neither type is given, so both steps are driven by the finger.
constexpr const char* kFingerBoth = R"("doRotate": true, "rotationAxis": "WorldY", "rotateSpeed": 90, "doMove": true)";

TEST(MovementPlay, NothingMovesOrTurnsWhileNotPlayingOrNotAlive) {
    struct Case {
        const char* what;
        bool withLevel;
        bool playing;
        bool alive;
    };
    // Each row takes away one condition for acting. The last has no level controller at all, and
    // that must count as not playing.
    const Case cases[] = {
        {"level not started", true, false, true},
        {"runner no longer alive", true, true, false},
        {"no level controller at all", false, false, true},
    };
    for (const Case& c : cases) {
        for (const char* settings : {kAutomaticBoth, kFingerBoth}) {
            RunnerWorld t(c.withLevel);
            SceneObject* runner = t.Load(RunnerScene(settings)).front();
            ScriptedTouch finger(t.world);
            finger.Press({10, 10});  // the level's first touch starts play; the case then sets its state
            t.Frames(1);
            // The state is set after the touch frame, because that touch starts play and would
            // undo an earlier `SetPlaying(false)`.
            t.SetPlaying(c.playing);
            Movement::IsAlive.In(t.world) = c.alive;
            // The automatic mover may already have stepped in the frame above, so the comparison
            // starts from here and not from the origin. The log is created at the same point for
            // the same reason.
            const Vec3 at = runner->Position();
            const Vec3 facing = runner->Forward();
            MoveEventLog log{t.world};
            // Gives the finger-driven settings a real drag to ignore; without it they would stand
            // still anyway.
            finger.MoveTo({90, 90});
            t.Frames(10);
            EXPECT_EQ(log.Text(), "") << c.what << " / " << settings;
            EXPECT_EQ(runner->Position(), at) << c.what << " / " << settings;
            EXPECT_EQ(runner->Forward(), facing) << c.what << " / " << settings;
        }
    }
}

TEST(MovementPlay, ADragMadeBeforePlayIsNotUsedOnceItStarts) {
    RunnerWorld t;
    SceneObject* runner = t.Load(RunnerScene(kFingerBoth)).front();
    ScriptedTouch finger(t.world);
    finger.Press({10, 10});
    t.Frames(1);
    t.SetPlaying(false);  // the touch started play; the drag comes while it is off
    finger.MoveTo({90, 90});
    finger.Release();  // no later finger update overwrites what this one left
    // The drag arrives in a frame without play and has to be dropped there. If it were kept, the
    // next frame would use it to move and turn the runner.
    t.Frames(1);
    t.SetPlaying(true);
    t.Frames(1);
    EXPECT_EQ(runner->Position(), Vec3{});
    EXPECT_EQ(runner->Forward(), Vec3::Forward());
}

// `IsAlive` is checked before a step and not between its two events, so a step that has begun
// still moves the runner and raises MoveLate.
TEST(MovementPlay, ClearingIsAliveInsideTheEarlyEventFinishesThatStepAndStopsTheNext) {
    RunnerWorld t;
    SceneObject* runner = t.Load(RunnerScene(R"("doMove": true, "moveType": "Automatic", "moveAxis": "WorldZ")")).front();
    t.SetPlaying(true);
    MoveEventLog log{t.world};
    // The address of `t` serves as the subscription's key, and the same key removes it below.
    Movement::OnMoveEarly.In(t.world).Subscribe(&t, [&t](SceneObject&) { Movement::IsAlive.In(t.world) = false; });
    t.Frames(1);
    EXPECT_EQ(log.Text(), "MoveEarly:Runner MoveLate:Runner");
    // One frame at the default run speed covers 5 x 0.02 = 0.1. The same value after three more
    // frames shows that no further step was made.
    EXPECT_FLOAT_EQ(runner->Position().z, 0.1f);
    t.Frames(3);
    Movement::OnMoveEarly.In(t.world).Unsubscribe(&t);
    EXPECT_EQ(log.Text(), "MoveEarly:Runner MoveLate:Runner");
    EXPECT_FLOAT_EQ(runner->Position().z, 0.1f);
}

// A runner over a box whose top is at height 3 (when `ground` is true), with a ground probe from ten
// units above the stepped point, reaching twenty down on every layer.
std::string PlantingScene(float height, const std::string& probe, bool ground = true) {
    // Speed 1 along x moves the runner 0.02 per frame, which shows that the step itself took
    // place. The planting settings put the band 0.5 to 0.6 above the ground, so 3.5 to 3.6 over
    // the box.
    const std::string settings = R"("doMove": true, "moveType": "Automatic", "moveAxis": "WorldX", "runSpeed": 1,
        "plantY": true, "plantYoffset": 0.5, "plantYbuffer": 0.1, "slopeCheck": { "ray1data": )" + probe + " }";
    // The centre at 2.5 plus half the height of 1 puts the top at 3.
    const std::string box = R"({ "name": "Ground", "position": [0, 2.5, 0],
        "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] })";
    return RunnerScene(settings, ground ? box : "", R"("position": [0, )" + std::to_string(height) + ", 0]");
}
// A mask of -1 has every bit set, so the ray sees all layers.
constexpr const char* kSingleProbe = R"({ "offset": [0, 10, 0], "length": 20, "layerMask": -1 })";

TEST(MovementPlanting, HeightsBelowTheBandRiseAboveItDropAndWithinItStay) {
    struct Case {
        float height;
        float planted;
    };
    // Both edges belong to the band, so 3.5 and 3.6 stay. Any height outside it goes to the lower
    // edge: 3.7 drops to 3.5 and not to 3.6. From 9 the ray starts at 19 and ends at -1, so it
    // still reaches the box.
    const Case cases[] = {{3.4f, 3.5f}, {3.5f, 3.5f}, {3.55f, 3.55f}, {3.6f, 3.6f}, {3.7f, 3.5f}, {9, 3.5f}, {1, 3.5f}};
    for (const Case& c : cases) {
        RunnerWorld t;
        SceneObject* runner = t.Load(PlantingScene(c.height, kSingleProbe)).front();
        t.SetPlaying(true);
        t.Frames(1);
        EXPECT_FLOAT_EQ(runner->Position().y, c.planted) << "from " << c.height;
        EXPECT_FLOAT_EQ(runner->Position().x, 0.02f) << "from " << c.height << ": the step itself is kept";
    }
}

TEST(MovementPlanting, OnlyWhileWalking) {
    for (Movement::MoveState state : {Movement::MoveState::Climbing, Movement::MoveState::Jumping}) {
        // One height lies just below the band and one just above. Both would be corrected to 3.5
        // while walking, so an unchanged height shows that planting was skipped.
        for (float height : {3.4f, 3.7f}) {
            RunnerWorld t;
            SceneObject* runner = t.Load(PlantingScene(height, kSingleProbe)).front();
            t.SetPlaying(true);
            // This must come after loading, because a new mover sets the shared state to Walking.
            Movement::SetCurrentState(t.world, state);
            t.Frames(1);
            EXPECT_FLOAT_EQ(runner->Position().y, height) << EnumNames(state)[static_cast<int>(state)];
        }
    }
}

TEST(MovementPlanting, NoGroundUnderTheProbeCountsAsGroundAtZero) {
    struct Case {
        const char* what;
        const char* probe;
        bool ground;
    };
    // A miss gives ground height 0, so the runner lands at the offset of 0.5 wherever it started.
    // From height 2 the short probe runs from 12 down to 7 and ends above the box top at 3. A fan
    // of zero rays is accepted and simply hits nothing.
    const Case cases[] = {
        {"nothing below", kSingleProbe, false},
        {"probe sees no layer", R"({ "offset": [0, 10, 0], "length": 20, "layerMask": 0 })", true},
        {"probe too short", R"({ "offset": [0, 10, 0], "length": 5, "layerMask": -1 })", true},
        {"a fan of no rays", R"({ "offset": [0, 10, 0], "length": 20, "layerMask": -1, "isMultiRay": true, "multiRaySteps": 0 })", true},
    };
    for (const Case& c : cases) {
        RunnerWorld t;
        SceneObject* runner = t.Load(PlantingScene(2, c.probe, c.ground)).front();
        t.SetPlaying(true);
        t.Frames(1);
        EXPECT_FLOAT_EQ(runner->Position().y, 0.5f) << c.what;
    }
}

TEST(MovementPlanting, TheProbeOffsetFollowsTheRunnersRightAndForwardAndTheWorldsUp) {
    // A runner turned to face world +x stands at the edge of a high block on its left; with the probe
    // shifted one unit to the runner's right (world -z) it sees the low floor, with no shift the block.
    const std::string scene = RunnerScene(
        R"("doMove": true, "moveType": "Automatic", "moveAxis": "LocalZ", "runSpeed": 0, "plantY": true,
           "slopeCheck": { "ray1data": { "offset": [1, 10, 0], "length": 30, "layerMask": -1 } })",
        R"({ "name": "Block", "position": [0, 2.5, 5], "components": [ { "type": "BoxCollider", "size": [10, 5, 10] } ] },
           { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] })",
        R"("position": [0, 4, 0.5], "rotation": [0, 90, 0])");
    RunnerWorld t;
    SceneObject* runner = t.Load(scene).front();
    t.SetPlaying(true);
    t.Frames(1);
    EXPECT_FLOAT_EQ(runner->Position().y, 0.5f) << "planted on the floor seen one unit to the right";
}

TEST(MovementPlanting, ABrokenSlopeProbeIsRefusedWhenTheSceneLoads) {
    RunnerWorld t;
    // The message has to give the full path down to the field, so an author can tell which of the
    // probes is wrong. A negative count is refused, while zero loads.
    ExpectContentError(
        [&] { t.Load(RunnerScene(R"("slopeCheck": { "ray2data": { "isMultiRay": true, "multiRaySteps": -2 } })")); },
        {.mentions = {"slopeCheck.ray2data.multiRaySteps"}});
}

TEST(MovementShared, CurrentStateAndSlopeCheckAreTheLatestMoversAndEmptyWithoutOne) {
    RunnerWorld t;
    // There is no mover to hold the state yet, so this write must disappear and not wait for the
    // first one.
    Movement::SetCurrentState(t.world, Movement::MoveState::Jumping);
    EXPECT_EQ(Movement::CurrentState(t.world), Movement::MoveState::Walking) << "no mover: Walking, and a write is ignored";
    EXPECT_FLOAT_EQ(Movement::SlopeCheck(t.world).ray1data.length, 0);

    // Both movers come from a single load, and the later one in the scene becomes the shared one.
    // The two probe lengths tell them apart.
    auto roots = t.Load(R"([ { "name": "First", "components": [ { "type": "Movement",
                               "slopeCheck": { "ray1data": { "length": 1 } } } ] },
                             { "name": "Second", "components": [ { "type": "Movement",
                               "slopeCheck": { "ray1data": { "length": 2 } } } ] } ])");
    EXPECT_TRUE(Movement::IsAlive.In(t.world));
    EXPECT_FLOAT_EQ(Movement::SlopeCheck(t.world).ray1data.length, 2);
    // This state goes to Second, the latest mover, and the check after the destruction further
    // down relies on it.
    Movement::SetCurrentState(t.world, Movement::MoveState::Climbing);
    EXPECT_EQ(Movement::CurrentState(t.world), Movement::MoveState::Climbing);

    // A new mover starts Walking and revives the runner.
    Movement::IsAlive.In(t.world) = false;
    SceneObject* third = t.Load(R"([ { "name": "Third", "components": [ { "type": "Movement" } ] } ])").front();
    EXPECT_TRUE(Movement::IsAlive.In(t.world));
    EXPECT_EQ(Movement::CurrentState(t.world), Movement::MoveState::Walking);

    t.world.Destroy(*third);
    // Second was left Climbing, so Walking here shows that reading does not fall back to an
    // earlier mover.
    EXPECT_EQ(Movement::CurrentState(t.world), Movement::MoveState::Walking) << "a destroyed mover is not read";
    EXPECT_EQ(roots.size(), 2u);
}

TEST(MovementShared, SlopeCheckIsACopyThatKeepsTheSubscribers) {
    RunnerWorld t;
    SceneObject* runner = t.Load(RunnerScene(R"("slopeCheck": { "ray1data": { "length": 1 } })")).front();
    Movement* mover = runner->GetComponent<Movement>();
    int misses = 0;
    mover->slopeCheck.OnRay1Miss.Subscribe(&misses, [&] { ++misses; });
    // The copy brings the subscriber list along, so a miss on the copy still reaches those who
    // subscribed on the mover.
    Orvane::MoreStuff::Raycheck copy = Movement::SlopeCheck(t.world);
    std::vector<RayHit> hits;
    // The scene has no collider, so the downward ray of length 1 hits nothing and raises the miss
    // event once.
    copy.Ray1Hit(t.world, Vec3{}, Vec3{0, -1, 0}, hits);
    EXPECT_EQ(misses, 1);
    copy.ray1data.length = 7;
    EXPECT_FLOAT_EQ(mover->slopeCheck.ray1data.length, 1) << "changing the copy leaves the mover's probes alone";
}

// The toss replaces the author's value and does not flip it. For one seed the result is therefore
// the same whether the author wrote true or false.
TEST(MovementShared, RandomlyInvertRotationAxisReplacesTheAuthorsValueByACoin) {
    int seen[2][2] = {};  // [author's value][result]
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        for (bool authored : {false, true}) {
            RunnerWorld t;
            // The seed must be set before the scene loads and runs, so that the mover's toss draws
            // from a known sequence.
            t.world.GetRandom().Seed(seed);
            // A second generator with the same seed predicts the toss. This works as long as the
            // toss is the first draw from the world's generator; an earlier draw elsewhere would
            // shift the sequence and break the prediction.
            Random coin(seed);
            const bool expected = coin.Range(0, 2) == 1;
            Movement* mover = t.Load(RunnerScene(std::string(R"("randomlyInvertRotationAxis": true, "invertRotationAxis": )") +
                                                 (authored ? "true" : "false")))
                                  .front()
                                  ->GetComponent<Movement>();
            EXPECT_EQ(mover->invertRotationAxis, authored) << "the toss happens before the first frame, not at creation";
            t.Frames(1);
            EXPECT_EQ(mover->invertRotationAxis, expected) << "seed " << seed;
            ++seen[authored][mover->invertRotationAxis];
        }
    }
    // All four pairs of author's value and result must turn up within the 40 seeds. Otherwise the
    // checks above might have seen just one side of the coin.
    for (int authored : {0, 1})
        for (int result : {0, 1}) EXPECT_GT(seen[authored][result], 0) << authored << " -> " << result;

    RunnerWorld t;
    Movement* kept = t.Load(RunnerScene(R"("invertRotationAxis": true)")).front()->GetComponent<Movement>();
    t.Frames(1);
    EXPECT_TRUE(kept->invertRotationAxis) << "without the toss the author's value stays";
}

}  // namespace
