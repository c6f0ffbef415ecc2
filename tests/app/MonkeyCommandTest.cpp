// MonkeyCommandTest - a short random session of each build: it ends cleanly (under the asan preset, with
// no sanitizer report), it really presses tiles and buttons, and the same seed plays the same session.
#include <string>

#include <gtest/gtest.h>

#include "ProgramTest.h"

namespace {

class MonkeyCommand : public ProgramTest {
protected:
    MonkeyCommand() : ProgramTest("monkey") {}
};

TEST_F(MonkeyCommand, ShortRandomSessionsOfEachBuildEndCleanlyAndRepeatBySeed) {
    struct Case {
        const char* build;
        const char* seed;
    };
    for (const Case c : {Case{"puzzle", "11"}, Case{"run", "12"}}) {
        SCOPED_TRACE(c.build);
        const std::string args = std::string("monkey --quiet --build ") + c.build + " --seconds 25 --seed " + c.seed;
        ASSERT_EQ(Run(args), 0) << Read("err.txt");
        const std::string first = Read("out.txt");
        EXPECT_NE(first.find("monkey: "), std::string::npos) << first;
        EXPECT_EQ(first.find(" 0 presses"), std::string::npos) << first;
        if (std::string(c.build) == "puzzle") {
            EXPECT_EQ(first.find(" 0 on tiles"), std::string::npos) << first;
        }
        ASSERT_EQ(Run(args), 0) << Read("err.txt");
        EXPECT_EQ(Read("out.txt"), first) << "the same seed must play the same session";
    }
    EXPECT_EQ(Run("monkey --seconds 0"), 2);
    EXPECT_NE(Read("err.txt").find("--seconds needs a number of seconds above 0"), std::string::npos) << Read("err.txt");
}

}  // namespace
