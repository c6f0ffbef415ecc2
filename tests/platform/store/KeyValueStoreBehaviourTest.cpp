// One behaviour table run against every KeyValueStore backend: memory, an SQLite file, SQLite in memory, and
// a save in a storage area (the browser's, on the web).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/BitCast.h"
#include "platform/core/DebugLog.h"
#include "platform/store/AreaStore.h"
#include "platform/store/MemoryStore.h"
#ifndef __EMSCRIPTEN__
#include "platform/store/SqliteStore.h"
#endif
#include "support/ScratchFolder.h"
#include "MapArea.h"

using namespace std::string_literals;

// The backends live in a named namespace because ctest names each case after its type
// ("KeyValueStoreTest.IntsRoundTrip<store_backend::SqliteFile>").
namespace store_backend {

// Runs one set of typed tests through the KeyValueStore interface against each type listed in
// Backends, so they have to agree on defaults, kinds, exact bytes and batch order. A backend
// struct owns what its store needs and hands the store out through Store(). The fixture builds a
// new backend for each test, so every test starts empty. Area and SqliteFile also check, as they
// are destroyed after the test body, that the store logged nothing.
struct Memory {
    MemoryStore store;
    KeyValueStore& Store() { return store; }
};

// The store is built from log and area, so both must stay declared above it; destruction runs
// backwards and takes the store down first.
struct Area {
    DebugLog log;
    std::shared_ptr<MapAreaState> area = std::make_shared<MapAreaState>();
    AreaStore store{std::make_unique<MapArea>(area), "save", log};
    // A destructor's body runs before its members go, so the log is read while the store is still
    // open.
    ~Area() { EXPECT_EQ(log.Lines(), std::vector<std::string>{}) << "a healthy area logs nothing"; }
    KeyValueStore& Store() { return store; }
};

#ifndef __EMSCRIPTEN__  // the web build has no SQLite
// dir comes first so that it is destroyed last: the store closes its file before the folder goes.
struct SqliteFile {
    ScratchFolder dir;
    DebugLog log;
    std::unique_ptr<SqliteStore> store;
    // The store is opened in the body, not in an initializer, so that echo is already off when it
    // logs.
    SqliteFile() {
        log.SetEcho(false);
        store = SqliteStore::Open(dir.File("save.db"), log);
        // Open can fall back to memory; without this check the file tests could pass without
        // touching a file.
        EXPECT_TRUE(store->IsPersistent());
    }
    ~SqliteFile() { EXPECT_EQ(log.Lines(), std::vector<std::string>{}) << "a healthy file logs nothing"; }
    KeyValueStore& Store() { return *store; }
};

// The fallback a session gets when no save file can be used must behave the same.
struct SqliteInMemory {
    DebugLog log;
    std::unique_ptr<SqliteStore> store = SqliteStore::OpenInMemory(log);
    KeyValueStore& Store() { return *store; }
};
#endif

}  // namespace store_backend

namespace {

template <typename Backend>
class KeyValueStoreTest : public testing::Test {
protected:
    // Must stay above store, whose initializer calls into it.
    Backend backend;
    KeyValueStore& store = backend.Store();
};

#ifdef __EMSCRIPTEN__
using Backends = testing::Types<store_backend::Memory, store_backend::Area>;
#else
using Backends = testing::Types<store_backend::Memory, store_backend::Area, store_backend::SqliteFile,
                                store_backend::SqliteInMemory>;
#endif
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

// Keys that a careless backend would merge, trim, truncate or run as SQL.
const std::vector<std::string> kTrickyKeys = {
    ""s, " "s, "key"s, "Key"s, "key "s, "a"s, "a\0b"s, "\xC3\xA9"s /* é */, "e\xCC\x81"s /* e + combining acute */,
    "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87"s /* ключ */, "\xF0\x9F\x99\x82"s /* emoji */, "it's"s, "\"quoted\""s,
    "'; DROP TABLE kv; --"s, "%"s, "_"s, "?1"s, "line\nbreak"s};

// Lets tests tell 0.0f from -0.0f, which compare equal, and match a NaN, which never equals
// itself.
std::uint32_t Bits(float f) { return BitCast<std::uint32_t>(f); }

// The typed tests need this-> because store belongs to a base class that depends on the template
// parameter, where a plain name is not looked up.
TYPED_TEST(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_FALSE(this->store.HasKey("missing"));
    EXPECT_EQ(this->store.GetInt("missing"), 0);
    EXPECT_EQ(this->store.GetInt("missing", -7), -7);
    EXPECT_EQ(Bits(this->store.GetFloat("missing")), Bits(0.0f));
    EXPECT_EQ(this->store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(this->store.GetString("missing"), "");
    EXPECT_EQ(this->store.GetString("missing", "fallback"), "fallback");
}

TYPED_TEST(KeyValueStoreTest, IntsRoundTrip) {
    const std::vector<int> values = {0, 1, -1, 123456789, std::numeric_limits<int>::max(),
                                     std::numeric_limits<int>::min()};
    for (std::size_t i = 0; i < values.size(); ++i) this->store.SetInt("int" + std::to_string(i), values[i]);
    // The default 77 is not among the values, so a lost value cannot pass. With the built-in
    // default, a lost 0 would go unnoticed.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(this->store.GetInt("int" + std::to_string(i), 77), values[i]) << "value " << values[i];
}

TYPED_TEST(KeyValueStoreTest, FloatsRoundTripBitForBit) {
    // The extremes catch rounding and flushing to zero: denorm_min() has only its lowest bit set.
    // The last value is a NaN with its sign and extra bits set, which a store that wrote just
    // "nan" would lose.
    const std::vector<float> values = {0.0f, -0.0f, 1.5f, 3.14159265f, -1e-7f,
                                       std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                       BitCast<float>(0xFFC12345u) /* NaN with a payload */};
    for (std::size_t i = 0; i < values.size(); ++i) this->store.SetFloat("float" + std::to_string(i), values[i]);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(Bits(this->store.GetFloat("float" + std::to_string(i), 77.0f)), Bits(values[i]))
            << "value " << values[i];
}

TYPED_TEST(KeyValueStoreTest, StringsRoundTripByteForByte) {
    std::vector<std::string> values = kTrickyKeys;
    // The "end" after 100000 bytes shows whether a long value was cut short.
    values.push_back(std::string(100000, 'x') + "end");
    // The bytes FF and FE never occur in valid UTF-8, so a store that repairs or rejects malformed
    // text fails here.
    values.push_back("\xFF\xFE not UTF-8"s);
    for (std::size_t i = 0; i < values.size(); ++i) this->store.SetString("string" + std::to_string(i), values[i]);
    // The first value is "", which could not be told from a missing one without a default that
    // differs.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(this->store.GetString("string" + std::to_string(i), "default"), values[i]) << "case " << i;
}

TYPED_TEST(KeyValueStoreTest, KeysAreExactBytes) {
    // Each key holds its own index, and all are written before any is read. If "key" (2) and "key
    // " (4) were merged, the first would read back as 4.
    for (std::size_t i = 0; i < kTrickyKeys.size(); ++i) this->store.SetInt(kTrickyKeys[i], static_cast<int>(i));
    for (std::size_t i = 0; i < kTrickyKeys.size(); ++i) {
        EXPECT_TRUE(this->store.HasKey(kTrickyKeys[i])) << "key #" << i;
        EXPECT_EQ(this->store.GetInt(kTrickyKeys[i], -1), static_cast<int>(i)) << "key #" << i;
    }
    // Neither key was written: "KEY" catches a lookup that ignores case, and the two bytes "a\0"
    // catch one that stops at the zero byte and finds "a".
    EXPECT_FALSE(this->store.HasKey("KEY"));
    EXPECT_FALSE(this->store.HasKey("a\0"s));
}

// A default-made string_view has no data pointer at all; it must still mean "", not "no value".
TYPED_TEST(KeyValueStoreTest, NullStringViewsAreEmptyText) {
    this->store.SetString(std::string_view{}, std::string_view{});
    EXPECT_TRUE(this->store.HasKey(""));
    EXPECT_EQ(this->store.GetString("", "default"), "");
    this->store.SetInt("", 4);
    // The null view and "" must name the same key, whichever was used for writing; the int also
    // replaces the text stored before.
    EXPECT_EQ(this->store.GetInt(std::string_view{}), 4);
}

// Kinds are never converted, even where it looks easy: 5, 5.0f and "5" each answer only to their
// own getter. The defaults differ from the stored values so that a conversion would show.
TYPED_TEST(KeyValueStoreTest, ReadOfAnotherKindGivesTheDefault) {
    this->store.SetInt("i", 5);
    this->store.SetFloat("f", 5.0f);
    this->store.SetString("s", "5");

    EXPECT_EQ(this->store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(this->store.GetString("i", "d"), "d");
    EXPECT_EQ(this->store.GetInt("f", -1), -1);
    EXPECT_EQ(this->store.GetString("f", "d"), "d");
    EXPECT_EQ(this->store.GetInt("s", -1), -1);
    EXPECT_EQ(this->store.GetFloat("s", -1.0f), -1.0f);
    // A read of the wrong kind leaves the value in place, and HasKey answers for a value of any
    // kind.
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(this->store.HasKey(key)) << key;
}

// A key holds one value of one kind. "k" goes from int to string to float and back to int, and
// after each write the kind before it reads as absent.
TYPED_TEST(KeyValueStoreTest, WritingAnotherKindReplacesTheValue) {
    this->store.SetInt("k", 3);
    this->store.SetString("k", "three");
    EXPECT_EQ(this->store.GetInt("k", -1), -1);
    EXPECT_EQ(this->store.GetString("k"), "three");

    this->store.SetFloat("k", 3.5f);
    EXPECT_EQ(this->store.GetString("k", "d"), "d");
    EXPECT_EQ(this->store.GetFloat("k"), 3.5f);

    this->store.SetInt("k", 4);
    EXPECT_EQ(this->store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(this->store.GetInt("k"), 4);
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    this->store.SetInt("gone", 1);
    this->store.SetString("kept", "yes");
    this->store.DeleteKey("gone");
    // Deleting a key that does not exist is allowed and changes nothing.
    this->store.DeleteKey("never-there");

    EXPECT_FALSE(this->store.HasKey("gone"));
    EXPECT_EQ(this->store.GetInt("gone", -1), -1);
    EXPECT_EQ(this->store.GetString("kept"), "yes");

    // A deleted key can be written again and leaves no trace of its old value.
    this->store.SetInt("gone", 2);
    EXPECT_EQ(this->store.GetInt("gone"), 2);
}

TYPED_TEST(KeyValueStoreTest, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    for (const auto& key : kTrickyKeys) this->store.SetString(key, "v");
    this->store.SetFloat("f", 1.0f);
    this->store.DeleteAll();
    for (const auto& key : kTrickyKeys) EXPECT_FALSE(this->store.HasKey(key));
    EXPECT_FALSE(this->store.HasKey("f"));

    // Emptying must leave the store ready for writes, not just without values.
    this->store.SetInt("after", 9);
    EXPECT_EQ(this->store.GetInt("after"), 9);
}

TYPED_TEST(KeyValueStoreTest, ABatchAppliesEveryWriteInOrder) {
    this->store.SetInt("doomed", 1);
    this->store.SetString("kept", "as it was");
    // Order decides the result: "level" is written as 1, then as text, then as 14, and "brief" is
    // set before it is deleted. Applying deletes first would leave "brief" at 3.
    this->store.Apply(StoreBatch()
                          .SetInt("level", 1)
                          .SetString("level", "replaced by a later write of the batch")
                          .SetInt("level", 14)
                          .SetFloat("volume", 0.5f)
                          .DeleteKey("doomed")
                          .SetInt("brief", 3)
                          .DeleteKey("brief")
                          .DeleteKey("never-there"));
    // An empty batch is valid and changes nothing.
    this->store.Apply(StoreBatch());

    EXPECT_EQ(this->store.GetInt("level"), 14);
    // The text written midway through the batch must not linger beside the final int.
    EXPECT_EQ(this->store.GetString("level", "d"), "d");
    EXPECT_EQ(this->store.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(this->store.HasKey("doomed"));
    EXPECT_FALSE(this->store.HasKey("brief"));
    EXPECT_EQ(this->store.GetString("kept"), "as it was");
    EXPECT_FALSE(this->store.IsSaveFailing());
}

}  // namespace
