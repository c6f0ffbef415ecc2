// AreaStoreTest - the save kept as one text in a storage area: values come back exact after a reopen,
// a batch is kept whole, a damaged text is set aside, and a refusing area leaves play going from memory.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/BitCast.h"
#include "platform/core/DebugLog.h"
#include "platform/store/AreaStore.h"
#include "MapArea.h"

using namespace std::string_literals;

namespace {

// Runs an AreaStore over a MapArea whose texts, refusal switches and write count sit in a
// MapAreaState that the test holds as well. Each Open() builds a new store on that same state, so
// a value seen by a second store must have travelled through the stored text. Tests write through
// one store, then look at the state, the log or a freshly opened store. The log and the state
// belong to the fixture, so a test that loops over cases has to reset both between rounds.
class AreaStoreTest : public testing::Test {
protected:
    AreaStoreTest() { log.SetEcho(false); }
    std::unique_ptr<AreaStore> Open() { return std::make_unique<AreaStore>(std::make_unique<MapArea>(area), "save", log); }

    DebugLog log;
    std::shared_ptr<MapAreaState> area = std::make_shared<MapAreaState>();
};

TEST_F(AreaStoreTest, EveryChangeIsKeptAtOnceAndReadsBackExactAfterAReopen) {
    // The s suffix keeps the bytes after an embedded \0; the quotes and the newline are characters
    // that JSON text has to escape.
    const std::vector<std::string> keys = {""s, "a\0b"s, "\xF0\x9F\x99\x82"s, "\"quoted\""s, "line\nbreak"s};
    const float nanWithPayload = BitCast<float>(0xFFC12345u);
    {
        auto store = Open();
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetString(keys[i], "value " + std::to_string(i) + "\n\"");
        store->SetInt("level", std::numeric_limits<int>::min());
        store->SetFloat("nan", nanWithPayload);
        store->SetFloat("negative zero", -0.0f);
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        // Five keys plus three numbers, "gone" and its deletion make 10 writes. The count is read
        // while the store is still open, so a store that saved only on destruction would fail
        // here.
        EXPECT_EQ(area->writes, static_cast<int>(keys.size()) + 5) << "each change writes the save";
    }
    auto store = Open();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetString(keys[i]), "value " + std::to_string(i) + "\n\"") << "key " << i;
    EXPECT_EQ(store->GetInt("level"), std::numeric_limits<int>::min());
    EXPECT_EQ(BitCast<std::uint32_t>(store->GetFloat("nan")), 0xFFC12345u);
    // -0.0f == 0.0f holds and a NaN equals nothing, so both floats are compared by their bits.
    EXPECT_EQ(BitCast<std::uint32_t>(store->GetFloat("negative zero")), 0x80000000u);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(store->IsSaveFailing());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

TEST_F(AreaStoreTest, ABatchIsOneWriteKeptWholeOrNotAtAll) {
    auto store = Open();
    store->SetInt("level", 3);
    // Counted after the first SetInt, so the one extra write belongs to the batch, which also
    // deletes a key that was never set.
    const int before = area->writes;
    store->Apply(StoreBatch().SetInt("level", 4).SetString("shown", "cat").DeleteKey("old"));
    EXPECT_EQ(area->writes, before + 1);
    EXPECT_EQ(Open()->GetString("shown"), "cat");

    area->refuseWrites = true;
    store->Apply(StoreBatch().SetInt("level", 5).SetString("shown", "dog"));
    area->refuseWrites = false;
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("level"), 4) << "the refused batch left the kept save as it was";
    EXPECT_EQ(reopened->GetString("shown"), "cat");
}

TEST_F(AreaStoreTest, ARefusingAreaLeavesPlayGoingFromMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        bool refuseReads;
    };
    for (const Case c : {Case{"full storage", false}, Case{"storage refused outright", true}}) {
        // A new state per case, so nothing kept or counted in the first case reaches the second.
        area = std::make_shared<MapAreaState>();
        log.Clear();
        area->refuseReads = c.refuseReads;
        area->refuseWrites = true;
        auto store = Open();
        store->SetInt("level", 7);
        store->SetInt("level", 8);
        EXPECT_TRUE(store->IsSaveFailing()) << c.name;
        EXPECT_EQ(store->GetInt("level"), 8) << c.name;
        // The open and two refused writes together may log one line, not one per refusal.
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.Contains("for this session only")) << c.name;
    }
}

TEST_F(AreaStoreTest, ADamagedSaveIsSetAsideAndPlayStartsFromDefaults) {
    const std::vector<std::string> damaged = {
        "{not json", R"({"version": 2, "values": {}})", R"({"version": 1, "values": {"a": {"i": "x"}}})",
        R"({"version": 1, "values": {"a": {"f": "3f80"}}})", R"({"version": 1, "values": {"a": {"i": 1, "s": ""}}})",
        R"({"version": 1, "values": {"a": {"i": 4294967296}}})", R"([1, 2])"};
    for (const std::string& text : damaged) {
        // Replacing the whole map also drops the "save.damaged" entry of the round before.
        area->texts = {{"save", text}};
        log.Clear();
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a")) << text;
        // operator[] adds an empty text for a missing key, so a copy that was never made shows up
        // as unequal.
        EXPECT_EQ(area->texts["save.damaged"], text) << text;
        // An ASSERT, because the next check indexes the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_NE(log.Lines()[0].find("damaged"), std::string::npos) << text;
        store->SetInt("level", 2);
        EXPECT_EQ(Open()->GetInt("level"), 2) << "a fresh save replaces the damaged one";
    }
}

}  // namespace
