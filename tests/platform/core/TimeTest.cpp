// TimeTest - frame times a front-end may hand over that would spoil game time for good.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Time.h"

namespace {

// Feeds Time a normal frame, a bad frame or scale, then another normal frame, and checks that the
// times stay finite and game time never falls below its value before the bad frame. FrameCount
// reaches 3, so a frame that adds no time is still counted.
TEST(Time, FrameTimesThatAreNotAFiniteAmountCountAsNoTime) {
    const float inf = std::numeric_limits<float>::infinity();
    // The largest float passes as a finite frame time by itself; only multiplied by the scale of 4
    // does it overflow to infinity, so checking the frame alone would not catch it.
    const float big = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        float frame, scale;
    } cases[] = {{"negative", -0.5f, 1}, {"infinite", inf, 1}, {"minus infinity", -inf, 1},
                 {"NaN", std::numeric_limits<float>::quiet_NaN(), 1}, {"scaled past a float", big, 4},
                 {"a NaN scale", 0.25f, std::numeric_limits<float>::quiet_NaN()}, {"an infinite scale", 0.25f, inf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time time;
        time.SetTimeScale(c.scale);
        time.Advance(0.5f);
        const double before = time.GameTime();
        time.Advance(c.frame);
        EXPECT_TRUE(std::isfinite(time.DeltaTime()));
        EXPECT_TRUE(std::isfinite(time.UnscaledDeltaTime()));
        time.Advance(0.25f);
        EXPECT_TRUE(std::isfinite(time.GameTime())) << time.GameTime();
        EXPECT_TRUE(std::isfinite(time.UnscaledTime())) << time.UnscaledTime();
        EXPECT_GE(time.GameTime(), before);
        EXPECT_EQ(time.FrameCount(), 3);
    }
}

}  // namespace
