// DebugDraw: a line is there for the frames that its game-time duration covers, and then gone.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/debug/DebugDraw.h"

namespace {

struct LifeCase {
    float duration;
    float timeScale;
    int framesVisible;  // frames of 0.1 s in which the line is listed, counting the frame that drew it
};

TEST(DebugDraw, LinesLastTheirDurationOfGameTime) {
    const LifeCase cases[] = {
        {0, 1, 1},  // this frame only
        {-1, 1, 1},  // treated as 0
        {0.22f, 1, 3},  // drawn at t, still listed at t + 0.1 and t + 0.2
        {0.22f, 0.5f, 5},  // half-speed game time stretches it
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", time scale " << c.timeScale);
        World world;
        world.GetTime().SetTimeScale(c.timeScale);
        DebugDraw& draw = world.Service<DebugDraw>();
        world.Step(0.1f);
        draw.Line({0, 0, 0}, {0, 0, 1}, Rgba(1, 0, 0), c.duration);
        int visible = 0;
        while (!draw.Lines().empty() && visible < 100) {
            ++visible;
            world.Step(0.1f);
        }
        EXPECT_EQ(visible, c.framesVisible);
    }
}

TEST(DebugDraw, PausedGameTimeKeepsTimedLines) {
    World world;
    DebugDraw& draw = world.Service<DebugDraw>();
    draw.Line({}, {1, 0, 0}, Rgba::White(), 0.5f);
    world.GetTime().SetTimeScale(0);
    for (int i = 0; i < 20; ++i) world.Step(0.1f);
    EXPECT_EQ(draw.Lines().size(), 1u);
}

TEST(DebugDraw, ARayEndsAtItsOriginPlusItsDirection) {
    World world;
    DebugDraw& draw = world.Service<DebugDraw>();
    draw.Ray({1, 2, 3}, {0, -4, 0}, Rgba::White());
    ASSERT_EQ(draw.Lines().size(), 1u);
    EXPECT_EQ(draw.Lines()[0].to, Vec3(1, -2, 3));
}

}  // namespace
