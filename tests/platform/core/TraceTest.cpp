// TraceTest - trace lines stay valid JSON whatever text reaches them: a log line quoting bytes read
// from a damaged save need not be UTF-8.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "support/ScratchFolder.h"

namespace {

TEST(Trace, ALogLineThatIsNotUtf8IsTracedWithReplacementCharacters) {
    ScratchFolder folder("trace");
    World world;
    world.Log().SetEcho(false);
    ASSERT_TRUE(world.GetTrace().Open(folder.File("trace.jsonl")));
    world.GetTrace().SetRecording(true);
    // As a damaged save's key reads: a byte that starts no UTF-8 sequence, and a sequence cut short.
    world.Log().Write("STORE: 1 value fails its check ('\xf8uzzle/LEVEL', 'p\xc3')");
    world.Log().Write("after");

    std::ifstream in(folder.File("trace.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << "the trace goes on after the line";
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["line"], "STORE: 1 value fails its check ('\xef\xbf\xbduzzle/LEVEL', 'p\xef\xbf\xbd')");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["line"], "after");
    ASSERT_EQ(world.GetTrace().Lines().size(), 2u);
    EXPECT_EQ(world.GetTrace().Lines()[0], first) << "the kept line is the written one, so it can be written again";
    EXPECT_FALSE(world.GetTrace().WriteFailed());
}

}  // namespace
