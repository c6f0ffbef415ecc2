// StoredInt - one clamped read with one log line per repair.
#include "platform/store/StoredInt.h"

#include <string>

int ReadStoredInt(const KeyValueStore& store, const StoredIntRule& rule, DebugLog& log) {
    if (!store.HasKey(rule.key)) return rule.absent;
    const std::string what = std::string(rule.tag) + ": the stored " + std::string(rule.key);
    // A key of another kind answers every default it is given.
    if (store.GetInt(rule.key, 0) == 0 && store.GetInt(rule.key, 1) == 1) {
        log.Write(what + " holds no whole number; using " + std::to_string(rule.absent));
        return rule.absent;
    }
    const int value = store.GetInt(rule.key, rule.absent);
    if (value < rule.min) {
        log.Write(what + " is " + std::to_string(value) + ", below " + std::to_string(rule.min) + "; using " +
                  std::to_string(rule.min));
        return rule.min;
    }
    if (value > rule.max) {
        log.Write(what + " is " + std::to_string(value) + ", above " + std::to_string(rule.max) + "; using " +
                  std::to_string(rule.max));
        return rule.max;
    }
    return value;
}
