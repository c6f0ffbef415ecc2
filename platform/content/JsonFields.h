// JsonFields - reading component settings from JSON and writing them back, through the Fields visitor.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

class AssetLoader;

// Turns the JSON of a reference field into a handle. Throws ContentError-style messages as
// std::runtime_error text; the reader adds the file, object and field.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual ObjectRef ResolveObject(const nlohmann::json& value) = 0;
    // Points `ref` at the component that `value` names; returns false when none fits.
    virtual bool ResolveComponent(const nlohmann::json& value, ComponentRefAccess& ref) = 0;
};

// Where settings being read come from, for messages: asked only when a message is made, so that good
// settings cost no text.
class SettingsPlace {
public:
    virtual ~SettingsPlace() = default;
    virtual std::string File() const = 0;
    virtual std::string ObjectPath() const = 0;
};

// Reads settings from a JSON object. Unknown keys, wrong types and values outside a field's range are
// errors (ContentError naming file, object and field); fields absent from the JSON keep their values.
class JsonReader final : public FieldVisitor {
public:
    JsonReader(const nlohmann::json& settings, std::string file, std::string objectPath, std::string fieldPrefix,
               RefResolver& resolver, AssetLoader* assets);
    // Reads with `place` naming the file and object in messages; `place` and `fieldPrefix` must outlive
    // the reader.
    JsonReader(const nlohmann::json& settings, const SettingsPlace& place, std::string_view fieldPrefix,
               RefResolver& resolver, AssetLoader* assets);
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Checks, after Fields() ran, that every key of the JSON named a field.
    void CheckAllKeysUsed() const;
    // Authored limits (field ranges, colour channels within 0..1) hold for content files; a copy of a
    // live object carries whatever values it has reached at play time.
    void SetCheckLimits(bool check) { checkLimits_ = check; }

    void Value(std::string_view name, bool& v, const FieldInfo& info) override;
    void Value(std::string_view name, int& v, const FieldInfo& info) override;
    void Value(std::string_view name, float& v, const FieldInfo& info) override;
    void Value(std::string_view name, double& v, const FieldInfo& info) override;
    void Value(std::string_view name, std::string& v, const FieldInfo& info) override;
    void Value(std::string_view name, Vec2& v, const FieldInfo& info) override;
    void Value(std::string_view name, Vec2Int& v, const FieldInfo& info) override;
    void Value(std::string_view name, Vec3& v, const FieldInfo& info) override;
    void Value(std::string_view name, Quat& v, const FieldInfo& info) override;
    void Value(std::string_view name, Rgba& v, const FieldInfo& info) override;
    void Value(std::string_view name, ObjectRef& v, const FieldInfo& info) override;
    void ComponentRef(std::string_view name, ComponentRefAccess& ref, const FieldInfo& info) override;
    void Asset(std::string_view name, AssetRefAccess& asset, const FieldInfo& info) override;
    void Enum(std::string_view name, int& v, std::span<const char* const> names, const FieldInfo& info) override;
    void Record(std::string_view name, const std::function<void(FieldVisitor&)>& body, const FieldInfo& info) override;
    void List(std::string_view name, ListAccess& list, const FieldInfo& info) override;

private:
    // The place the text constructor was given.
    class OwnedPlace final : public SettingsPlace {
    public:
        OwnedPlace(std::string file, std::string object) : file_(std::move(file)), object_(std::move(object)) {}
        std::string File() const override { return file_; }
        std::string ObjectPath() const override { return object_; }

    private:
        std::string file_, object_;
    };

    // The JSON value for `name`, or nullptr when absent (the field keeps its value).
    const nlohmann::json* Find(std::string_view name);
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    double Number(std::string_view name, const nlohmann::json& j, const FieldInfo& info) const;
    std::string FieldPath(std::string_view name) const;
    // The path of this reader's own fields: the prefix given, or the outer reader's path to this one.
    std::string Prefix() const;

    // A record's or a list's reader: it shares the outer reader's place, resolver and limits; its
    // fields are named below `name`, the outer reader's field that holds it.
    JsonReader(const nlohmann::json& settings, const JsonReader& outer, std::string_view name);

    const nlohmann::json& json_;
    std::optional<OwnedPlace> owned_;  // set by the text constructor only
    std::string ownPrefix_;
    const SettingsPlace& place_;
    std::string_view prefix_;             // the top reader's; a nested one asks outer_
    const JsonReader* outer_ = nullptr;
    std::string_view nameInOuter_;
    RefResolver& resolver_;
    AssetLoader* assets_;
    // A settings object of a few keys is searched in a table of its keys, made once by the
    // constructor: most fields are absent, and a miss then costs a length compare per key. Bit i of
    // usedKeys_ notes that keys_[i] named a field. Larger objects are searched in the JSON itself and
    // their used keys noted by their text in json_ (which outlives the reader).
    struct Key {
        const std::string* text;
        const nlohmann::json* value;
        std::size_t size;  // of the text, and its first byte: most misses end at one of the two
        char first;
    };
    static constexpr std::size_t kTableKeys = 32;
    void MakeKeyTable();
    Key keys_[kTableKeys];
    std::size_t keyCount_ = 0;
    bool tabled_ = false;
    std::uint32_t usedKeys_ = 0;
    std::vector<const std::string*> usedMore_;
    bool checkLimits_ = true;
};

// Encodes reference fields when writing.
class RefEncoder {
public:
    virtual ~RefEncoder() = default;
    virtual nlohmann::json EncodeObject(const ObjectRef& ref) = 0;
    virtual nlohmann::json EncodeComponent(const Component* c) = 0;
};

// Writes every field into a JSON object (for copies of live objects and the debug view).
class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(RefEncoder& encoder) : encoder_(encoder) {}
    nlohmann::json& Result() { return out_; }

    void Value(std::string_view name, bool& v, const FieldInfo&) override { out_[std::string(name)] = v; }
    void Value(std::string_view name, int& v, const FieldInfo&) override { out_[std::string(name)] = v; }
    void Value(std::string_view name, float& v, const FieldInfo&) override { out_[std::string(name)] = v; }
    void Value(std::string_view name, double& v, const FieldInfo&) override { out_[std::string(name)] = v; }
    void Value(std::string_view name, std::string& v, const FieldInfo&) override { out_[std::string(name)] = v; }
    void Value(std::string_view name, Vec2& v, const FieldInfo&) override;
    void Value(std::string_view name, Vec2Int& v, const FieldInfo&) override;
    void Value(std::string_view name, Vec3& v, const FieldInfo&) override;
    void Value(std::string_view name, Quat& v, const FieldInfo&) override;
    void Value(std::string_view name, Rgba& v, const FieldInfo&) override;
    void Value(std::string_view name, ObjectRef& v, const FieldInfo&) override;
    void ComponentRef(std::string_view name, ComponentRefAccess& ref, const FieldInfo&) override;
    void Asset(std::string_view name, AssetRefAccess& asset, const FieldInfo&) override;
    void Enum(std::string_view name, int& v, std::span<const char* const> names, const FieldInfo&) override;
    void Record(std::string_view name, const std::function<void(FieldVisitor&)>& body, const FieldInfo&) override;
    void List(std::string_view name, ListAccess& list, const FieldInfo&) override;

private:
    RefEncoder& encoder_;
    nlohmann::json out_ = nlohmann::json::object();
};

// A value as a content error quotes it: its JSON text, cut to 60 characters.
std::string Describe(const nlohmann::json& value);
