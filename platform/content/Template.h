// Template - a tree of object descriptions that lives outside every scene: object templates and the
// contents of scene files share this form.
//
// A node in a file:
//   { "name": "Tile", "active": true, "tag": "Letter", "layer": 8,
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Letter", "enabled": true, "hintScale": 1.2 } ],
//     "children": [ ... ] }
// or an instance of another template, with its own name and placement:
//   { "name": "Runner", "template": "Runner", "position": [0, 0, 5] }
// Settings stay as JSON here; they are checked against the component's fields when the tree is built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

struct ComponentSpec {
    std::string type;
    bool enabled = true;
    nlohmann::json settings = nlohmann::json::object();  // field name -> value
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

class Template {
public:
    static constexpr const char* kAssetKind = "template";

    Template(std::string name, std::string file, TemplateNode root)
        : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}

    const std::string& Name() const { return name_; }
    // The file it came from, for messages (empty for copies of live objects).
    const std::string& File() const { return file_; }
    const TemplateNode& Root() const { return root_; }

private:
    std::string name_;
    std::string file_;
    TemplateNode root_;
};

// Parses one node (and its children); `path` is the node's position in the file for messages.
// Throws ContentError.
TemplateNode ParseTemplateNode(const nlohmann::json& j, const std::string& file, const std::string& parentPath);
// What a content file may hold: objects and lists inside each other, the bytes of one text (or key),
// the entries of one list or object.
inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonText = 64 * 1024;
inline constexpr std::size_t kMaxJsonItems = 100000;

// Parses a whole JSON text; throws ContentError naming the file on a syntax error, a number out of
// range, or anything beyond the limits above.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);
