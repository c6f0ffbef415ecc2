// TemplateNode - the tree of object descriptions a Template holds, and its parsing from JSON (the form
// is described in Template.h). Settings stay as JSON here; they are checked against the component's fields
// when the tree is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

class ComponentRegistry;
struct ComponentType;

struct ComponentSpec {
    std::string type;
    bool enabled = true;
    nlohmann::json settings = nlohmann::json::object();  // field name -> value
    // `type` as found in `foundIn` at its version `foundAt`, once the tree was prepared for it (see
    // PrepareTypes); null when not found or not looked up: building then finds it by name.
    const ComponentType* found = nullptr;
    const ComponentRegistry* foundIn = nullptr;
    std::uint64_t foundAt = 0;
};

struct TemplateNode {
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    std::string templateName;  // set: this node is an instance of that template
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;
};

// Parses one node (and its children); `path` is the node's position in the file for messages.
// Throws ContentError.
TemplateNode ParseTemplateNode(const nlohmann::json& j, const std::string& file, const std::string& parentPath);
// The same from a tree that is no longer needed: its settings are moved into the node, not copied.
TemplateNode ParseTemplateNode(nlohmann::json&& j, const std::string& file, const std::string& parentPath);
// Finds the type of every component of the tree in `registry` once, so that each build of a parsed
// scene or template need not look them up by name. A type it does not know stays for the build to
// refuse, as it refuses one of a tree never prepared.
void PrepareTypes(TemplateNode& node, const ComponentRegistry& registry);
// What a content file may hold: objects and lists inside each other, the bytes of one text (or key),
// the entries of one list or object.
inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonText = 64 * 1024;
inline constexpr std::size_t kMaxJsonItems = 100000;

// Parses a whole JSON text; throws ContentError naming the file on a syntax error, a number out of
// range, or anything beyond the limits above.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);
