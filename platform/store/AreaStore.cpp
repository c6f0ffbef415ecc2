// AreaStore - a save as one JSON text: {"version": 1, "values": {key: {"i": 42} | {"f": "3f800000"} |
// {"s": "text"}}}; floats as their bits in hex, so every value, NaN payloads included, comes back exact.
#include "platform/store/AreaStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/BitCast.h"
#include "platform/core/DebugLog.h"

namespace {
// Keeps all values in memory and saves them as one text under one key of a storage area. The
// constructor reads and decodes that text once; from then on reads are answered from values_,
// while Apply and DeleteAll change values_ and then call Persist, which encodes the whole set
// again. Once the area refuses a read or a write, failing_ stays set and later changes live in
// memory only. Decode accepts only the current kVersion, so a save with another number is treated
// as damaged.
constexpr int kVersion = 1;

std::string FloatBits(float value) {
    // Room for eight digits and the terminator. The padding keeps leading zeros, so 0.0f gives
    // 00000000 and the length always passes ParseFloatBits.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(BitCast<std::uint32_t>(value)));
    return text;
}

bool ParseFloatBits(const std::string& text, float& value) {
    // Checked before strtoul, which would also take leading blanks, a sign or a 0x prefix and stop
    // silently at a bad character.
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    value = BitCast<float>(static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16)));
    return true;
}
}  // namespace

AreaStore::AreaStore(std::unique_ptr<StorageArea> area, std::string key, DebugLog& log)
    : area_(std::move(area)), key_(std::move(key)), log_(log) {
    const StorageArea::ReadResult read = area_->Read(key_);
    if (read.refused) {
        failing_ = true;
        log_.Write("STORE: the browser refuses its storage; progress is kept for this session only");
        return;
    }
    // No text under the key is not an error: the store simply starts empty.
    if (!read.text || Decode(*read.text, values_)) return;
    // Decode stores entries as it goes, so a failure halfway leaves the earlier ones here.
    values_.DeleteAll();
    const std::string aside = key_ + ".damaged";
    // The copy has to be made now, because the next Persist overwrites the text under key_.
    const bool kept = area_->Write(aside, *read.text);
    log_.Write("STORE: the save under \"" + key_ + "\" is damaged; " +
               (kept ? "it is set aside under \"" + aside + "\" and" : "it could not be set aside, and") +
               " play starts from defaults");
}

std::optional<KeyValueStore::Value> AreaStore::Read(std::string_view key) const { return values_.Read(key); }
bool AreaStore::HasKey(std::string_view key) const { return values_.HasKey(key); }

void AreaStore::DeleteAll() {
    values_.DeleteAll();
    Persist();
}
void AreaStore::Apply(const StoreBatch& batch) {
    values_.Apply(batch);
    Persist();
}

void AreaStore::Persist() {
    // No write is tried after a refusal, which also keeps the message to a single log line.
    if (failing_) return;
    if (area_->Write(key_, Encode(values_.Entries()))) return;
    failing_ = true;
    log_.Write("STORE: the browser's storage refused the save (full or not allowed); progress is kept for this "
               "session only");
}

std::string AreaStore::Encode(const MemoryStore::Values& values) {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // The double braces make a JSON object with one member, such as {"i": 42}, which is the
        // shape Decode expects.
        if (const int* i = std::get_if<int>(&value)) all[key] = {{"i", *i}};
        else if (const float* f = std::get_if<float>(&value)) all[key] = {{"f", FloatBits(*f)}};
        else all[key] = {{"s", std::get<std::string>(value)}};
    }
    // NOTE: bytes that are not UTF-8 in a key or a string are written as U+FFFD; the game writes UTF-8 only.
    return nlohmann::json{{"version", kVersion}, {"values", all}}.dump(-1, ' ', false,
                                                                        nlohmann::json::error_handler_t::replace);
}

bool AreaStore::Decode(const std::string& text, MemoryStore& into) {
    // With exceptions turned off, a syntax error yields a discarded value, which fails the
    // is_object test below.
    const nlohmann::json save = nlohmann::json::parse(text, nullptr, false);
    if (!save.is_object() || save.value("version", 0) != kVersion || !save.contains("values") ||
        !save["values"].is_object())
        return false;
    for (const auto& [key, entry] : save["values"].items()) {
        // One bad entry rejects the whole save, so a caller never goes on with part of it as if it
        // were complete.
        if (!entry.is_object() || entry.size() != 1) return false;
        // The entry's own iterator: a binding into items() would outlive the proxy it points into.
        const auto only = entry.begin();
        const std::string& kind = only.key();
        const nlohmann::json& value = only.value();
        float f = 0;
        // The value is read as 64 bits first, so 2147483648, one past INT32_MAX, is refused
        // instead of being narrowed to a different int.
        if (kind == "i" && value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
            value.get<std::int64_t>() <= INT32_MAX)
            into.SetInt(key, value.get<int>());
        else if (kind == "f" && value.is_string() && ParseFloatBits(value.get<std::string>(), f)) into.SetFloat(key, f);
        else if (kind == "s" && value.is_string()) into.SetString(key, value.get<std::string>());
        else return false;
    }
    return true;
}
