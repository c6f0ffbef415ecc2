// Template - parsing object trees from JSON, with messages that name the file, the object and the field.
#include "platform/content/Template.h"

#include <cmath>
#include <set>

#include "platform/content/ContentError.h"
#include "platform/content/TemplateNode.h"

namespace {

const std::set<std::string> kNodeKeys = {"name", "active", "tag", "layer", "position", "rotation",
                                         "scale", "components", "children", "template"};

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

}  // namespace

Template::Template(std::string name, std::string file, TemplateNode root)
    : name_(std::move(name)), file_(std::move(file)), root_(std::make_shared<const TemplateNode>(std::move(root))) {}

nlohmann::json ParseJsonText(const std::string& text, const std::string& file) {
    // Checked while parsing, so that a hostile file is refused before anything (a recursive reader, a
    // message that prints the value) meets the whole of it.
    std::string limit;
    const nlohmann::json::parser_callback_t check = [&](int depth, nlohmann::json::parse_event_t event,
                                                        nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (!limit.empty()) return false;
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth)
            limit = "objects and lists are nested more than " + std::to_string(kMaxJsonDepth) + " deep";
        else if ((event == Event::value || event == Event::key) && parsed.is_string() &&
                 parsed.get_ref<const std::string&>().size() > kMaxJsonText)
            limit = "a text is longer than " + std::to_string(kMaxJsonText) + " bytes";
        else if ((event == Event::array_end || event == Event::object_end) && parsed.size() > kMaxJsonItems)
            limit = "a list or object has more than " + std::to_string(kMaxJsonItems) + " entries";
        if (!limit.empty()) throw ContentError(file, "", "", "refused: " + limit);
        return true;
    };
    try {
        return nlohmann::json::parse(text, check);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, a number too large for a double (1e999), text that is not UTF-8...
        std::string what = e.what();
        // nlohmann's text starts with "[json.exception.parse_error.101] "; keep what follows.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw ContentError(file, "", "", "not valid JSON: " + what);
    }
}

TemplateNode ParseTemplateNode(const nlohmann::json& j, const std::string& file, const std::string& parentPath) {
    if (!j.is_object()) throw ContentError(file, parentPath, "", "expected an object description {...}, found " + j.dump());
    TemplateNode n;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw ContentError(file, parentPath.empty() ? "(object)" : parentPath + "/(object)", "name",
                           "every object needs a non-empty text name");
    n.name = j["name"].get<std::string>();
    const std::string path = parentPath.empty() ? n.name : parentPath + "/" + n.name;

    for (const auto& [key, _] : j.items())
        if (!kNodeKeys.count(key))
            throw ContentError(file, path, key, "unknown key (objects take: name, active, tag, layer, position, "
                                                "rotation, scale, components, children, template)");

    if (j.contains("active")) {
        if (!j["active"].is_boolean()) throw ContentError(file, path, "active", "expected true or false");
        n.active = j["active"].get<bool>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) throw ContentError(file, path, "tag", "expected a text");
        n.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        const auto& l = j["layer"];
        if (!l.is_number_integer() || l.get<long long>() < 0 || l.get<long long>() > 31)
            throw ContentError(file, path, "layer", "expected a whole number from 0 to 31, found " + l.dump());
        n.layer = l.get<int>();
    }
    if (j.contains("position")) n.position = Vector3(j["position"], file, path, "position");
    if (j.contains("rotation")) n.rotation = Quat::Euler(Vector3(j["rotation"], file, path, "rotation"));
    if (j.contains("scale")) {
        const auto& s = j["scale"];
        if (s.is_number()) {
            float k = Number(s, file, path, "scale");
            n.scale = {k, k, k};
        } else {
            n.scale = Vector3(s, file, path, "scale");
        }
    }
    if (j.contains("template")) {
        if (!j["template"].is_string() || j["template"].get<std::string>().empty())
            throw ContentError(file, path, "template", "expected the name of a template");
        if (j.contains("components") || j.contains("children"))
            throw ContentError(file, path, "template",
                               "an instance of a template takes its components and children from the template");
        n.templateName = j["template"].get<std::string>();
    }
    if (j.contains("components")) {
        const auto& list = j["components"];
        if (!list.is_array()) throw ContentError(file, path, "components", "expected a list [...]");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& c = list[i];
            std::string field = "components[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw ContentError(file, path, field, "expected {\"type\": \"ComponentName\", ...settings}");
            ComponentSpec desc;
            desc.type = c["type"].get<std::string>();
            for (const auto& [key, value] : c.items()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    if (!value.is_boolean()) throw ContentError(file, path, desc.type + ".enabled", "expected true or false");
                    desc.enabled = value.get<bool>();
                    continue;
                }
                desc.settings[key] = value;
            }
            n.components.push_back(std::move(desc));
        }
    }
    if (j.contains("children")) {
        const auto& list = j["children"];
        if (!list.is_array()) throw ContentError(file, path, "children", "expected a list [...]");
        for (const auto& c : list) n.children.push_back(ParseTemplateNode(c, file, path));
    }
    return n;
}
