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
// The tree itself (TemplateNode) and its parsing are in TemplateNode.h; this header is light enough for
// every component that holds a template.
#pragma once

#include <memory>
#include <string>

struct TemplateNode;

class Template {
public:
    static constexpr const char* kAssetKind = "template";

    Template(std::string name, std::string file, TemplateNode root);

    const std::string& Name() const { return name_; }
    // The file it came from, for messages (empty for copies of live objects).
    const std::string& File() const { return file_; }
    const TemplateNode& Root() const { return *root_; }

private:
    std::string name_;
    std::string file_;
    std::shared_ptr<const TemplateNode> root_;  // never null; shared by copies, never changed
};
