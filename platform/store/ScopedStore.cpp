// ScopedStore - forwarding every call with the namespace put in front of the key.
#include "platform/store/ScopedStore.h"

#include <stdexcept>
#include <variant>

// Holds no values itself: reads and batches go to the base store under prefixed keys, while
// DeleteAll passes straight through.
ScopedStore::ScopedStore(KeyValueStore& base, std::string scope) : base_(base), scope_(std::move(scope)) {
    if (scope_.empty()) throw std::invalid_argument("ScopedStore: the scope must not be empty");
}

// Scope "daily" and key "best" give "daily/best", and the reserve is 5 + 1 + 4 = 10 characters.
std::string ScopedStore::KeyIn(std::string_view scope, std::string_view key) {
    std::string out;
    out.reserve(scope.size() + 1 + key.size());
    out.append(scope).append("/").append(key);
    return out;
}

std::optional<KeyValueStore::Value> ScopedStore::Read(std::string_view key) const { return base_.Read(Key(key)); }
bool ScopedStore::HasKey(std::string_view key) const { return base_.HasKey(Key(key)); }
void ScopedStore::DeleteAll() { base_.DeleteAll(); }

void ScopedStore::Apply(const StoreBatch& batch) {
    // The prefixed writes are gathered into one new batch and applied in a single call, so the
    // base store's all-or-nothing rule covers them together; applying them one at a time would
    // lose that.
    StoreBatch scoped;
    for (const StoreBatch::Write& w : batch.Writes()) {
        const std::string key = Key(w.key);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Each kind goes to its own setter so that it survives the copy; the last branch
                // takes strings.
                if constexpr (std::is_same_v<T, StoreBatch::Delete>) scoped.DeleteKey(key);
                else if constexpr (std::is_same_v<T, int>) scoped.SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>) scoped.SetFloat(key, v);
                else scoped.SetString(key, v);
            },
            w.value);
    }
    base_.Apply(scoped);
}
