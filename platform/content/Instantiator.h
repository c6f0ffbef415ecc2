// Instantiator - builds scene objects from template trees: spawned copies, scene contents, and copies of
// live objects. References inside the tree are remapped to the objects of the new copy.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/Template.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

class World;
class SceneObject;
class Component;

class Instantiator {
public:
    explicit Instantiator(World& world) : world_(world) {}

    // A live copy of `tmpl`, placed at a world position and rotation. The template was checked when it
    // was loaded, so this does not fail; should it anyway, the problem is logged and an empty object
    // stands in for the copy.
    SceneObject& Spawn(const Template& tmpl, Vec3 position, Quat rotation, SceneObject* parent);
    // A live copy of a live object tree, made through each component's settings.
    SceneObject& Clone(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent);
    // Builds a scene's root objects, dormant (no calls yet), for the scene manager to activate once the
    // old scene is gone. Throws ContentError; nothing is left behind then.
    std::vector<SceneObject*> BuildScene(const std::vector<TemplateNode>& roots, const std::string& file);
    // Builds `tmpl` once and throws it away: every setting, reference and nested asset is checked.
    void Check(const Template& tmpl);

private:
    // One object of a scope, for naming it in messages: its name and its parent's entry (-1: a root).
    struct PathLink {
        const std::string* name;
        int parent;
    };
    struct Scope {
        std::string ownFile;              // a name made for a copy of a live object
        const std::string* file = nullptr;  // the file its nodes come from, which outlives the build
        std::shared_ptr<const Template> keep;  // the template whose nodes an instance's scope reads
        bool templateMode = false;
        std::vector<SceneObject*> roots;
        std::vector<SceneObject*> preorder;
        std::vector<PathLink> links;
        // "Root/Child/Grandchild" of the entry `link`; made only for a message.
        std::string PathOf(int link) const;
    };
    struct Pending {
        Component* component;
        const nlohmann::json* settings;
        Scope* scope;
        int link;                 // the object's entry in scope->links
        const std::string* type;  // the component's type name, as its file writes it
    };

    SceneObject& BuildNode(const TemplateNode& node, SceneObject* parent, Scope& scope, int parentLink);
    void ApplySettings();
    // Room in `scope` and for the settings to apply, for the objects and components of `roots`.
    void MakeRoom(Scope& scope, std::span<const TemplateNode> roots);
    // Builds the tree under a fresh scope; on failure discards what was made and rethrows.
    SceneObject& BuildTemplate(const Template& tmpl, SceneObject* parent);

    World& world_;
    std::deque<Scope> scopes_;
    std::vector<Pending> pending_;
    bool checkLimits_ = true;  // off for copies of live objects
};
