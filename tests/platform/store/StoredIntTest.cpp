// ReadStoredInt: stored integers held to the game's range, with one log line per repair.
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/DebugLog.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoredInt.h"

namespace {

// As the upper bound for LEVEL this lets no stored int be too large, so the table tests only the
// lower bound; SPEED below tests the upper one.
constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

struct StoredCase {
    const char* name;
    std::function<void(KeyValueStore&)> store;
    int expected;
    const char* logged;  // a fragment of the one log line, or nullptr for none
};

TEST(StoredInt, IsClampedToItsRangeWithOneLogLine) {
    const StoredCase cases[] = {
        {"absent", [](KeyValueStore&) {}, 1, nullptr},
        {"in range", [](KeyValueStore& s) { s.SetInt("LEVEL", 14); }, 14, nullptr},
        {"the largest int", [](KeyValueStore& s) { s.SetInt("LEVEL", kMost); }, kMost, nullptr},
        {"zero", [](KeyValueStore& s) { s.SetInt("LEVEL", 0); }, 1, "WORD: the stored LEVEL is 0, below 1; using 1"},
        {"the smallest int", [](KeyValueStore& s) { s.SetInt("LEVEL", kLeast); }, 1, "is -2147483648, below 1"},
        {"a string", [](KeyValueStore& s) { s.SetString("LEVEL", "14"); }, 1, "LEVEL holds no whole number; using 1"},
        {"a float", [](KeyValueStore& s) { s.SetFloat("LEVEL", 2.5f); }, 1, "LEVEL holds no whole number"},
    };
    // Each case gets a fresh store and log, so the line count checked below belongs to that case
    // alone.
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        DebugLog log;
        log.SetEcho(false);
        c.store(store);
        // The value for an absent key and the lower bound are both 1, so the result alone cannot
        // tell a missing key from a repaired one; the log can.
        EXPECT_EQ(ReadStoredInt(store, {"LEVEL", 1, 1, kMost, "WORD"}, log), c.expected);
        if (c.logged) {
            // ASSERT ends the test here when the count is wrong, so the next line never indexes an
            // empty log.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        }
    }
    MemoryStore store;
    DebugLog log;
    log.SetEcho(false);
    store.SetInt("SPEED", 12);
    // 12 lies outside 0 to 10 and comes back as the nearer bound, 10, not as the 5.
    EXPECT_EQ(ReadStoredInt(store, {"SPEED", 5, 0, 10, "RUN"}, log), 10);
    EXPECT_TRUE(log.Contains("RUN: the stored SPEED is 12, above 10; using 10"));
}

}  // namespace
