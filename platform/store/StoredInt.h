// StoredInt - reads an integer the game keeps in the store, holding it to the range the game can use.
#pragma once

#include <string_view>

#include "platform/core/DebugLog.h"
#include "platform/store/KeyValueStore.h"

struct StoredIntRule {
    std::string_view key;
    int absent;           // the value when the key is not stored, or holds no integer
    int min, max;         // a stored value outside is clamped
    std::string_view tag;  // the log line's subsystem tag, for example "WORD"
};

// The stored integer under `rule.key`, clamped to [min, max]. A value of another kind (a string or a
// float where an integer belongs) reads as `absent`. Either repair writes one tagged log line; the store
// keeps what it holds.
int ReadStoredInt(const KeyValueStore& store, const StoredIntRule& rule, DebugLog& log);
