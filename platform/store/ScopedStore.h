// ScopedStore - one namespace of a key-value store: every key reads and writes as "<scope>/<key>" in
// the store underneath, so two modes sharing one save file cannot reach each other's keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

class ScopedStore final : public KeyValueStore {
public:
    // `base` must outlive this view. An empty scope is refused: that view would be the base itself.
    ScopedStore(KeyValueStore& base, std::string scope);

    // The key `key` of namespace `scope` as the store underneath spells it.
    static std::string KeyIn(std::string_view scope, std::string_view key);
    const std::string& Scope() const { return scope_; }

    std::optional<Value> Read(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    // NOTE: a store cannot list its keys, so this clears the whole store underneath (every namespace),
    // as a reset of the save is expected to do.
    void DeleteAll() override;

    void Apply(const StoreBatch& batch) override;
    bool IsSaveFailing() const override { return base_.IsSaveFailing(); }

private:
    std::string Key(std::string_view key) const { return KeyIn(scope_, key); }

    KeyValueStore& base_;
    std::string scope_;
};
