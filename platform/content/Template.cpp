// Template - parsing object trees from JSON, with messages that name the file, the object and the field.
#include "platform/content/Template.h"

#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/PlainJson.h"
#include "platform/content/TemplateNode.h"

namespace {

float Number(const nlohmann::json& v, const std::string& file, const std::string& obj, const std::string& field) {
    if (!v.is_number()) throw ContentError(file, obj, field, "expected a number, found " + v.dump());
    double d = v.get<double>();
    if (!std::isfinite(d)) throw ContentError(file, obj, field, "expected a finite number");
    return static_cast<float>(d);
}

Vec3 Vector3(const nlohmann::json& v, const std::string& file, const std::string& obj, const std::string& field) {
    if (!v.is_array() || v.size() != 3)
        throw ContentError(file, obj, field, "expected [x, y, z], found " + v.dump());
    return {Number(v[0], file, obj, field), Number(v[1], file, obj, field), Number(v[2], file, obj, field)};
}

// Builds the tree as the text is read, counting nesting, text lengths and entries and stopping at the
// first limit passed or the first syntax error: one pass over the text, so a hostile file is refused
// before anything recursive (a message that prints the value) meets the whole of it.
class LimitedTreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit LimitedTreeBuilder(nlohmann::json& root) : root_(root) {}
    // The limit passed, empty when none was.
    const std::string& Problem() const { return problem_; }
    // nlohmann's message of the syntax error met, empty when none was.
    const std::string& SyntaxError() const { return syntax_; }

    bool null() override { return Entry() && Put(nullptr); }
    bool boolean(bool v) override { return Entry() && Put(v); }
    bool number_integer(number_integer_t v) override { return Entry() && Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Entry() && Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Entry() && Put(v); }
    bool string(string_t& value) override { return Text(value) && Entry() && Put(std::move(value)); }
    bool binary(binary_t& value) override { return Entry() && Put(nlohmann::json::binary(std::move(value))); }
    bool key(string_t& value) override {
        if (!Text(value)) return false;
        // A key met twice keeps its last value, as nlohmann's own parser does.
        slot_ = &(*open_.back())[value];
        return true;
    }
    bool start_object(std::size_t) override { return Open() && Push(nlohmann::json::object()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open() && Push(nlohmann::json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        syntax_ = e.what();
        return false;
    }

private:
    bool Fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }
    bool Entry() {
        if (!entries_.empty() && ++entries_.back() > kMaxJsonItems)
            return Fail("a list or object has more than " + std::to_string(kMaxJsonItems) + " entries");
        return true;
    }
    bool Text(const string_t& value) {
        if (value.size() > kMaxJsonText) return Fail("a text is longer than " + std::to_string(kMaxJsonText) + " bytes");
        return true;
    }
    bool Open() {
        if (!Entry()) return false;
        if (entries_.size() >= static_cast<std::size_t>(kMaxJsonDepth))
            return Fail("objects and lists are nested more than " + std::to_string(kMaxJsonDepth) + " deep");
        entries_.push_back(0);
        return true;
    }
    bool Close() {
        entries_.pop_back();
        open_.pop_back();
        return true;
    }
    // Places a value where the text has it: the whole text, the next entry of the open list, or the
    // open object's last key.
    template <class V>
    nlohmann::json& Place(V&& value) {
        if (open_.empty()) return root_ = nlohmann::json(std::forward<V>(value));
        nlohmann::json& parent = *open_.back();
        if (parent.is_array()) return parent.emplace_back(std::forward<V>(value));
        return *slot_ = nlohmann::json(std::forward<V>(value));
    }
    template <class V>
    bool Put(V&& value) {
        Place(std::forward<V>(value));
        return true;
    }
    bool Push(nlohmann::json&& container) {
        open_.push_back(&Place(std::move(container)));
        return true;
    }

    nlohmann::json& root_;
    std::vector<nlohmann::json*> open_;  // the objects and lists being filled, innermost last
    nlohmann::json* slot_ = nullptr;     // the value of the open object's last key
    std::vector<std::size_t> entries_;   // entries so far of each open object or list, innermost last
    std::string problem_, syntax_;
};

}  // namespace

Template::Template(std::string name, std::string file, TemplateNode root)
    : name_(std::move(name)), file_(std::move(file)), root_(std::make_shared<const TemplateNode>(std::move(root))) {}

nlohmann::json ParseJsonText(const std::string& text, const std::string& file) {
    nlohmann::json root;
    // Most content is plain JSON, read quickly; the rest, and every error, is read carefully here.
    if (ReadPlainJson(text, root)) return root;
    root = nullptr;
    LimitedTreeBuilder builder(root);
    if (nlohmann::json::sax_parse(text, &builder)) return root;
    if (!builder.Problem().empty()) throw ContentError(file, "", "", "refused: " + builder.Problem());
    // A syntax error, a number too large for a double (1e999), text that is not UTF-8...
    std::string what = builder.SyntaxError();
    // nlohmann's text starts with "[json.exception.parse_error.101] "; keep what follows.
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    throw ContentError(file, "", "", "not valid JSON: " + what);
}

namespace {

// The values of a node's keys, found in one walk over its object; `unknown` is the first key (in the
// object's order) that objects do not take.
template <class Json>
struct NodeFields {
    Json* name = nullptr;
    Json* active = nullptr;
    Json* tag = nullptr;
    Json* layer = nullptr;
    Json* position = nullptr;
    Json* rotation = nullptr;
    Json* scale = nullptr;
    Json* components = nullptr;
    Json* children = nullptr;
    Json* templateName = nullptr;
    const std::string* unknown = nullptr;

    explicit NodeFields(Json& j) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            Json** slot = Slot(key);
            if (slot) *slot = &*it;
            else if (!unknown) unknown = &key;
        }
    }
    Json** Slot(std::string_view key) {
        if (key == "name") return &name;
        if (key == "active") return &active;
        if (key == "tag") return &tag;
        if (key == "layer") return &layer;
        if (key == "position") return &position;
        if (key == "rotation") return &rotation;
        if (key == "scale") return &scale;
        if (key == "components") return &components;
        if (key == "children") return &children;
        if (key == "template") return &templateName;
        return nullptr;
    }
};

// Reads a node of `j`; from a tree it may change (the text's own, read once), the settings are moved
// out instead of copied. The checks run in a fixed order, so a node with several faults reports the
// same one whatever order its keys come in.
template <class Json>
TemplateNode ParseNode(Json& j, const std::string& file, const std::string& parentPath) {
    constexpr bool kMayMove = !std::is_const_v<Json>;
    if (!j.is_object()) throw ContentError(file, parentPath, "", "expected an object description {...}, found " + j.dump());
    const NodeFields<Json> f(j);
    TemplateNode n;
    if (!f.name || !f.name->is_string() || f.name->template get_ref<const std::string&>().empty())
        throw ContentError(file, parentPath.empty() ? "(object)" : parentPath + "/(object)", "name",
                           "every object needs a non-empty text name");
    n.name = f.name->template get_ref<const std::string&>();
    const std::string path = parentPath.empty() ? n.name : parentPath + "/" + n.name;

    if (f.unknown)
        throw ContentError(file, path, *f.unknown, "unknown key (objects take: name, active, tag, layer, position, "
                                                   "rotation, scale, components, children, template)");

    if (f.active) {
        if (!f.active->is_boolean()) throw ContentError(file, path, "active", "expected true or false");
        n.active = f.active->template get<bool>();
    }
    if (f.tag) {
        if (!f.tag->is_string()) throw ContentError(file, path, "tag", "expected a text");
        n.tag = f.tag->template get_ref<const std::string&>();
    }
    if (f.layer) {
        const auto& l = *f.layer;
        if (!l.is_number_integer() || l.template get<long long>() < 0 || l.template get<long long>() > 31)
            throw ContentError(file, path, "layer", "expected a whole number from 0 to 31, found " + l.dump());
        n.layer = l.template get<int>();
    }
    if (f.position) n.position = Vector3(*f.position, file, path, "position");
    if (f.rotation) n.rotation = Quat::Euler(Vector3(*f.rotation, file, path, "rotation"));
    if (f.scale) {
        const auto& s = *f.scale;
        if (s.is_number()) {
            float k = Number(s, file, path, "scale");
            n.scale = {k, k, k};
        } else {
            n.scale = Vector3(s, file, path, "scale");
        }
    }
    if (f.templateName) {
        if (!f.templateName->is_string() || f.templateName->template get_ref<const std::string&>().empty())
            throw ContentError(file, path, "template", "expected the name of a template");
        if (f.components || f.children)
            throw ContentError(file, path, "template",
                               "an instance of a template takes its components and children from the template");
        n.templateName = f.templateName->template get_ref<const std::string&>();
    }
    if (f.components) {
        auto& list = *f.components;
        if (!list.is_array()) throw ContentError(file, path, "components", "expected a list [...]");
        n.components.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto& c = list[i];
            const auto type = c.is_object() ? c.find("type") : c.end();
            if (type == c.end() || !type->is_string())
                throw ContentError(file, path, "components[" + std::to_string(i) + "]",
                                   "expected {\"type\": \"ComponentName\", ...settings}");
            ComponentSpec& desc = n.components.emplace_back();
            desc.type = type->template get_ref<const std::string&>();
            if (const auto enabled = c.find("enabled"); enabled != c.end()) {
                if (!enabled->is_boolean()) throw ContentError(file, path, desc.type + ".enabled", "expected true or false");
                desc.enabled = enabled->template get<bool>();
            }
            // The settings are the description's other keys: taken whole from a tree that may change.
            if constexpr (kMayMove) {
                desc.settings = std::move(c);
                desc.settings.erase("type");
                desc.settings.erase("enabled");
            } else {
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled") desc.settings[it.key()] = *it;
            }
        }
    }
    if (f.children) {
        auto& list = *f.children;
        if (!list.is_array()) throw ContentError(file, path, "children", "expected a list [...]");
        n.children.reserve(list.size());
        for (auto& c : list) n.children.push_back(ParseNode(c, file, path));
    }
    return n;
}

}  // namespace

TemplateNode ParseTemplateNode(const nlohmann::json& j, const std::string& file, const std::string& parentPath) {
    return ParseNode(j, file, parentPath);
}

TemplateNode ParseTemplateNode(nlohmann::json&& j, const std::string& file, const std::string& parentPath) {
    return ParseNode(j, file, parentPath);
}

void PrepareTypes(TemplateNode& node, const ComponentRegistry& registry) {
    for (ComponentSpec& c : node.components) {
        c.found = registry.Find(c.type);
        c.foundIn = &registry;
        c.foundAt = registry.Version();
    }
    for (TemplateNode& child : node.children) PrepareTypes(child, registry);
}
