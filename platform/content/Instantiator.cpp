// Instantiator - object trees from templates, scenes and live objects, with reference remapping.
#include "platform/content/Instantiator.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/SettingError.h"
#include "platform/content/JsonFields.h"
#include "platform/content/TemplateNode.h"
#include "platform/core/World.h"

using nlohmann::json;

namespace {

// Resolves reference settings within one scope: paths ("Child/Grandchild"; "." for a template's root;
// a scene path starts with a root object's name) and the numbered forms that copies of live objects use.
class ScopeResolver final : public RefResolver {
public:
    // The resolver keeps references to the scope's lists, not copies, so the scope must outlive
    // it. It is made once the trees are complete, because a setting may name an object built after
    // the one that holds it.
    ScopeResolver(World& world, const std::vector<SceneObject*>& roots, const std::vector<SceneObject*>& preorder,
                  bool templateMode)
        : world_(world), roots_(roots), preorder_(preorder), templateMode_(templateMode) {}

    // Locate gives null just for a handle whose object is gone. That becomes an empty reference,
    // while a path that leads nowhere throws.
    ObjectRef ResolveObject(const json& value) override {
        SceneObject* o = Locate(value);
        return o ? o->Handle() : ObjectRef();
    }

    // The result tells whether a component fitted: on false the reader reports that the object
    // lacks the kind needed. A target that no longer exists counts as resolved and assigns null.
    bool ResolveComponent(const json& value, ComponentRefAccess& ref) override {
        if (value.is_object() && value.contains("$component")) {
            // The pair is index and generation, in the order CopyEncoder writes them. The
            // component is found without going through its object, which need not be part of the
            // copied tree.
            const auto& h = value["$component"];
            Ref<Component> target(world_.ComponentTable(), h[0].get<std::uint32_t>(), h[1].get<std::uint32_t>());
            if (!target) return ref.Assign(nullptr), true;
            return ref.Assign(target.Get());
        }
        SceneObject* o = Locate(value);
        if (!o) return ref.Assign(nullptr), true;
        // The position picks one exact component, so a reference to the second of two components
        // of the same kind stays on the second. The search further down would settle for the
        // first.
        if (value.is_object() && value.contains("$comp")) {
            auto j = value["$comp"].get<std::size_t>();
            return j < o->Components().size() && ref.Assign(o->Components()[j].get());
        }
        // A path names just the object, so the first component in list order that the reference
        // accepts is taken.
        for (const auto& c : o->Components())
            if (ref.Assign(c.get())) return true;
        return false;
    }

private:
    // Accepts a path, a number within the copied tree, or a handle. A path or number that fits
    // nothing throws a plain error without file or field; the reader catches it and adds those.
    SceneObject* Locate(const json& value) {
        if (value.is_string()) {
            std::string path = value.get<std::string>();
            SceneObject* hit = nullptr;
            if (templateMode_) {
                if (path == "." || path.empty()) hit = roots_.empty() ? nullptr : roots_.front();
                else if (!roots_.empty()) hit = roots_.front()->FindChild(path);
            } else {
                // "Level/Door/Hinge" splits into the root name "Level" and the rest "Door/Hinge";
                // without a slash the whole path is the root's name. Roots may share a name, so
                // the search goes on when a matching root lacks the rest of the path.
                auto slash = path.find('/');
                std::string head = path.substr(0, slash);
                for (SceneObject* r : roots_)
                    if (r->Name() == head) {
                        hit = slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1));
                        if (hit) break;
                    }
            }
            if (!hit)
                throw std::runtime_error("no object at the path \"" + path + "\"" +
                                         (templateMode_ ? " (paths start below the template's root; \".\" is the root)"
                                                        : " (paths start with a root object's name)"));
            return hit;
        }
        if (value.is_object() && value.contains("$node")) {
            // The number is a place in build order, with 0 for the root. It fits because Clone
            // numbers the live tree in the same order in which BuildNode fills the preorder list.
            auto k = value["$node"].get<std::size_t>();
            if (k >= preorder_.size()) throw std::runtime_error("bad copy reference");
            return preorder_[k];
        }
        if (value.is_object() && value.contains("$handle")) {
            const auto& h = value["$handle"];
            ObjectRef target(world_.ObjectTable(), h[0].get<std::uint32_t>(), h[1].get<std::uint32_t>());
            return target.Get();
        }
        throw std::runtime_error("expected the path of an object, found " + value.dump());
    }

    World& world_;
    const std::vector<SceneObject*>& roots_;
    const std::vector<SceneObject*>& preorder_;
    bool templateMode_;
};

// Encodes references of a live tree being copied: inside the tree by position, outside by handle.
class CopyEncoder final : public RefEncoder {
public:
    // The map is the caller's and must be complete before anything is encoded: an object not found
    // in it is taken to lie outside the tree.
    CopyEncoder(const std::map<const SceneObject*, std::size_t>& index, const ComponentRegistry* registry)
        : index_(index), registry_(registry) {}
    json EncodeObject(const ObjectRef& ref) override {
        SceneObject* o = ref.Get();
        if (!o) return nullptr;
        // A reference within the tree becomes a number, so the copy points at its own counterpart.
        // With root 0 and first child 1, a reference to that child is {"$node": 1}. An object
        // outside keeps its handle, and original and copy then share it.
        if (auto it = index_.find(o); it != index_.end()) return {{"$node", it->second}};
        return {{"$handle", {ref.Index(), ref.Generation()}}};
    }
    json EncodeComponent(const Component* c) override {
        if (!c) return nullptr;
        SceneObject& o = c->Object();
        if (auto it = index_.find(&o); it != index_.end()) {
            // Numbered among the components the copy will hold: live ones of a registered type.
            std::size_t j = 0;
            for (const auto& other : o.Components()) {
                // This must skip the same components as describe in Clone. Of a registered, an
                // unregistered and another registered component, the last gets number 1, its place
                // in the copy; counting the skipped one would give 2, past the end.
                if (!other->IsAlive() || !registry_ || registry_->NameOf(*other).empty()) continue;
                if (other.get() == c) return {{"$node", it->second}, {"$comp", j}};
                ++j;
            }
        }
        // Reached for a component outside the tree, and for one inside it that the copy leaves
        // out. Both references stay on the live original.
        auto r = c->RefTo();
        return {{"$component", {r.Index(), r.Generation()}}};
    }

private:
    const std::map<const SceneObject*, std::size_t>& index_;
    const ComponentRegistry* registry_;
};

}  // namespace

// Walks from the object up to its root, then joins the names in reverse. With the entries ("Root",
// -1), ("Arm", 0) and ("Hand", 1), link 2 gives "Root/Arm/Hand". The names are pointers into the
// template nodes, which must still exist.
std::string Instantiator::Scope::PathOf(int link) const {
    std::vector<const std::string*> names;
    for (int at = link; at >= 0; at = links[static_cast<std::size_t>(at)].parent)
        names.push_back(links[static_cast<std::size_t>(at)].name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
    return path;
}

namespace {

// Names the file and object of one component's settings, when a message needs them.
class PendingPlace final : public SettingsPlace {
public:
    // The file name is held by reference and the path as a function, so a component whose settings
    // are correct costs no path building.
    PendingPlace(const std::string& file, std::function<std::string()> path) : file_(file), path_(std::move(path)) {}
    std::string File() const override { return file_; }
    std::string ObjectPath() const override { return path_(); }

private:
    const std::string& file_;
    std::function<std::string()> path_;
};

// Counts the objects and components a tree describes (not those of the templates it uses), to make
// room for them before building.
void Count(const TemplateNode& node, std::size_t& objects, std::size_t& components) {
    // A node that uses a template counts as one object here; BuildNode makes room for that
    // template's own tree in a separate scope.
    ++objects;
    components += node.components.size();
    for (const TemplateNode& child : node.children) Count(child, objects, components);
}

}  // namespace

void Instantiator::MakeRoom(Scope& scope, std::span<const TemplateNode> roots) {
    std::size_t objects = 0, components = 0;
    for (const TemplateNode& n : roots) Count(n, objects, components);
    scope.links.reserve(objects);
    scope.preorder.reserve(objects);
    // Only before the first tree: the settings of nested templates then grow the list as it grows.
    if (pending_.empty()) pending_.reserve(components);
}

// Builds depth first and applies no settings: each component's settings are queued in pending_ for
// ApplySettings. parentLink is the parent's entry in this scope's links, or -1 for a root.
SceneObject& Instantiator::BuildNode(const TemplateNode& node, SceneObject* parent, Scope& scope, int parentLink) {
    const int link = static_cast<int>(scope.links.size());
    // Recorded before anything below can throw, so that PathOf can name this node in the error.
    scope.links.push_back({&node.name, parentLink});
    if (!node.templateName.empty()) {
        if (!world_.Assets())
            throw ContentError(*scope.file, scope.PathOf(link), "template", "no content library to load templates from");
        std::shared_ptr<const Template> tmpl;
        try {
            tmpl = world_.Assets()->LoadTemplate(node.templateName);
        } catch (const ContentError& e) {
            // The message names the place that uses the template and carries the inner error
            // along, so a failure several templates deep shows the whole chain.
            throw ContentError(*scope.file, scope.PathOf(link), "template", std::string("cannot use template \"") +
                                                                                node.templateName + "\": " + e.what());
        }
        // scopes_ is a deque because adding at its end leaves existing elements in place. Callers
        // up the recursion hold Scope references and pending_ holds Scope pointers; a vector could
        // move them when it grows.
        Scope& inner = scopes_.emplace_back();
        inner.file = &tmpl->File();
        inner.templateMode = true;
        // Keeps the template alive until the queued settings are applied: the file name, the
        // object names and the settings are all pointers into it.
        inner.keep = std::move(tmpl);
        MakeRoom(inner, {&inner.keep->Root(), 1});
        SceneObject& root = BuildNode(inner.keep->Root(), parent, inner, -1);
        // The instance's root belongs to both scopes. The inner one needs it to resolve "." and
        // child paths, the outer one to count it among its own objects. Objects further down are
        // listed in the inner scope alone.
        inner.roots.push_back(&root);
        scope.preorder.push_back(&root);
        // Name and placement come from the using node. Active state, tag and layer replace the
        // template's just when they differ from the defaults, so a node with layer 0 keeps a
        // template's layer 3.
        root.SetName(node.name);
        root.SetLocalPosition(node.position);
        root.SetLocalRotation(node.rotation);
        root.SetLocalScale(node.scale);
        if (!node.active) root.SetActive(false);
        if (node.tag != "Untagged") root.SetTag(node.tag);
        if (node.layer != 0) root.SetLayer(node.layer);
        return root;
    }

    SceneObject& o = world_.CreateDormant(node.name, parent, node.children.size(), node.components.size());
    // Listed before its children are built, which gives the order root, first child, that child's
    // children, second child. Clone's numbers depend on it.
    scope.preorder.push_back(&o);
    o.SetActive(node.active);
    o.SetTag(node.tag);
    o.SetLayer(node.layer);
    o.SetLocalPosition(node.position);
    o.SetLocalRotation(node.rotation);
    o.SetLocalScale(node.scale);
    const ComponentRegistry* registry = world_.Assets() ? &world_.Assets()->Registry() : world_.Registry();
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        const ComponentSpec& desc = node.components[i];
        const ComponentRegistry::Type* type = nullptr;
        // The type remembered in the node is used if it came from this registry at its present
        // version. Otherwise the pointer may be out of date, and the name is looked up again.
        if (registry)
            type = desc.found && desc.foundIn == registry && desc.foundAt == registry->Version() ? desc.found
                                                                                                : registry->Find(desc.type);
        if (!type)
            throw ContentError(*scope.file, scope.PathOf(link), "components[" + std::to_string(i) + "]",
                               "unknown component type \"" + desc.type + "\"");
        Component& c = world_.AttachDormant(o, type->create());
        c.SetEnabled(desc.enabled);
        // The entry points into the node, so the node tree must stay unchanged in memory until
        // ApplySettings has run.
        pending_.push_back({&c, &desc.settings, &scope, link, &desc.type});
    }
    for (const TemplateNode& child : node.children) BuildNode(child, &o, scope, link);
    return o;
}

// Second half of a build, run when the objects exist and the scopes' roots are listed, so
// references may point forward as well as back. Nothing may be added to pending_ during the loop,
// which holds references into it.
void Instantiator::ApplySettings() {
    for (const Pending& p : pending_) {
        const Scope& scope = *p.scope;
        ScopeResolver resolver(world_, scope.roots, scope.preorder, scope.templateMode);
        const PendingPlace place(*scope.file, [&scope, &p] { return scope.PathOf(p.link); });
        JsonReader reader(*p.settings, place, *p.type, resolver, world_.Assets());
        reader.SetCheckLimits(checkLimits_);
        p.component->Fields(reader);
        // Has to follow Fields, since a key counts as used once a field has asked for it.
        reader.CheckAllKeysUsed();
        const ComponentRegistry* registry = world_.Assets() ? &world_.Assets()->Registry() : world_.Registry();
        if (!registry) continue;
        try {
            // Runs straight after this component's own settings are read. Components later in the
            // list still have their defaults, so the hook cannot rely on theirs.
            p.component->OnSettingsLoaded(*registry);
        } catch (const ContentError&) {
            // A ContentError already names its place and passes unchanged. The handlers after it
            // add file and object path, with the field if the error knows it and else just the
            // component's type.
            throw;
        } catch (const SettingError& e) {
            throw ContentError(*scope.file, scope.PathOf(p.link), SettingError::Join(*p.type, e.Field()), e.Problem());
        } catch (const std::exception& e) {
            throw ContentError(*scope.file, scope.PathOf(p.link), *p.type, e.what());
        }
    }
    pending_.clear();
}

SceneObject& Instantiator::BuildTemplate(const Template& tmpl, SceneObject* parent) {
    Scope& scope = scopes_.emplace_back();
    if (tmpl.File().empty()) {
        // The made-up name is stored in the scope because scope.file is a pointer and needs a
        // string that lasts as long as the scope does.
        scope.ownFile = "(copy of " + tmpl.Name() + ")";
        scope.file = &scope.ownFile;
    } else {
        scope.file = &tmpl.File();
    }
    scope.templateMode = true;
    MakeRoom(scope, {&tmpl.Root(), 1});
    SceneObject* root = nullptr;
    try {
        root = &BuildNode(tmpl.Root(), parent, scope, -1);
        // Must come before ApplySettings, as the resolver starts template paths at the first root.
        scope.roots.push_back(root);
        ApplySettings();
    } catch (...) {
        if (!scope.preorder.empty()) world_.DiscardDormant({scope.preorder.front()});
        pending_.clear();
        throw;
    }
    return *root;
}

SceneObject& Instantiator::Spawn(const Template& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    try {
        SceneObject& root = BuildTemplate(tmpl, parent);
        root.SetName(tmpl.Name() + "(Clone)");
        // Set after the build, so it replaces the placement from the template's root, and before
        // Activate, so components start at their final place.
        root.SetPosition(position);
        root.SetRotation(rotation);
        world_.Activate({&root});
        return root;
    } catch (const std::exception& e) {
        world_.Log().Write(std::string("SPAWN: ") + e.what());
        return world_.CreateObject(tmpl.Name() + "(Clone)", parent);
    }
}

// Goes through the same build and settings code as Spawn but without activation. A problem leaves
// as an exception, where Spawn would log it.
void Instantiator::Check(const Template& tmpl) {
    SceneObject& root = BuildTemplate(tmpl, nullptr);
    world_.DiscardDormant({&root});
}

std::vector<SceneObject*> Instantiator::BuildScene(const std::vector<TemplateNode>& roots, const std::string& file) {
    Scope& scope = scopes_.emplace_back();
    // templateMode stays false, so paths in a scene start with a root's name. The file string is
    // the caller's and is pointed to, not copied.
    scope.file = &file;
    MakeRoom(scope, roots);
    std::vector<SceneObject*> built;
    built.reserve(roots.size());
    try {
        for (const TemplateNode& n : roots) {
            SceneObject& r = BuildNode(n, nullptr, scope, -1);
            built.push_back(&r);
            scope.roots.push_back(&r);
        }
        // Waits until the last root is built, so that a setting in the first root can name an
        // object in the last.
        ApplySettings();
    } catch (...) {
        // A root that failed half-way is not in `built` but its objects exist already; every dormant
        // root made in this call goes.
        std::vector<SceneObject*> made;
        // Nested scopes are searched too, since a template that failed midway has listed its
        // objects just there. The root of a finished template instance stands in two lists, hence
        // the test for duplicates.
        for (const Scope& s : scopes_)
            for (SceneObject* o : s.preorder)
                if (!o->ParentPtr() && std::find(made.begin(), made.end(), o) == made.end()) made.push_back(o);
        world_.DiscardDormant(made);
        pending_.clear();
        throw;
    }
    return built;
}

SceneObject& Instantiator::Clone(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    // Number the live tree in build order, then describe it as a template whose references use those numbers.
    std::map<const SceneObject*, std::size_t> index;
    std::function<void(const SceneObject&)> number = [&](const SceneObject& o) {
        // The size is read before the insertion, so the original gets 0. A root with children A
        // and B, where A has a child C, is numbered root 0, A 1, C 2, B 3.
        index.emplace(&o, index.size());
        for (const auto& c : o.Children())
            if (auto* co = c.Get()) number(*co);
    };
    number(original);
    const ComponentRegistry* registry = world_.Assets() ? &world_.Assets()->Registry() : world_.Registry();
    CopyEncoder encoder(index, registry);

    // Visits children in the same order as the numbering and skips the same missing ones. If the
    // two walks differed, "$node" numbers would lead to the wrong objects.
    std::function<TemplateNode(const SceneObject&)> describe = [&](const SceneObject& o) {
        TemplateNode n;
        n.name = o.Name();
        n.active = o.ActiveSelf();
        n.tag = o.Tag();
        n.layer = o.Layer();
        n.position = o.LocalPosition();
        n.rotation = o.LocalRotation();
        n.scale = o.LocalScale();
        for (const auto& c : o.Components()) {
            if (!c->IsAlive()) continue;
            std::string type = registry ? registry->NameOf(*c) : std::string();
            if (type.empty()) {
                world_.Log().Write("SPAWN: cannot copy a component of an unregistered type on " + o.Path());
                continue;
            }
            // Fields serves both directions: with a writer it records the live values, and
            // ApplySettings later hands the same method a reader on the new component.
            JsonWriter writer(encoder);
            c->Fields(writer);
            n.components.push_back({type, c->Enabled(), writer.Result()});
        }
        for (const auto& child : o.Children())
            if (auto* co = child.Get()) n.children.push_back(describe(*co));
        return n;
    };
    // Has to live until BuildTemplate returns, because the queued settings and names point into
    // it. The empty file name makes BuildTemplate use "(copy of ...)" in messages.
    Template copy(original.Name(), "", describe(original));
    // Limits are meant for values written in files. A live value may have left its range during
    // play, and the copy takes it as it is.
    checkLimits_ = false;
    try {
        SceneObject& root = BuildTemplate(copy, parent);
        root.SetName(original.Name() + "(Clone)");
        root.SetPosition(position);
        root.SetRotation(rotation);
        world_.Activate({&root});
        return root;
    } catch (const std::exception& e) {
        world_.Log().Write(std::string("SPAWN: ") + e.what());
        return world_.CreateObject(original.Name() + "(Clone)", parent);
    }
}
