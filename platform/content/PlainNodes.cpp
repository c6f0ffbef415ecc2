// PlainNodes - a description's keys read as they come; each value checked as ParseTemplateNode checks it.
#include "platform/content/PlainNodes.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/PlainJsonReader.h"

namespace {

using json = nlohmann::json;

// One bit for each key, so that Node can gather the keys it has met in a single unsigned and test
// combinations of them with a mask.
enum NodeKey : unsigned {
    kName = 1u << 0,
    kActive = 1u << 1,
    kTag = 1u << 2,
    kLayer = 1u << 3,
    kPosition = 1u << 4,
    kRotation = 1u << 5,
    kScale = 1u << 6,
    kComponents = 1u << 7,
    kChildren = 1u << 8,
    kTemplate = 1u << 9,
};

// Returns 0 for a key that descriptions don't have; no NodeKey is 0, so the caller can test for it
// directly.
unsigned KeyOf(std::string_view key) {
    if (key == "name") return kName;
    if (key == "active") return kActive;
    if (key == "tag") return kTag;
    if (key == "layer") return kLayer;
    if (key == "position") return kPosition;
    if (key == "rotation") return kRotation;
    if (key == "scale") return kScale;
    if (key == "components") return kComponents;
    if (key == "children") return kChildren;
    if (key == "template") return kTemplate;
    return 0;
}

// Depths count the lists and objects open around a value, as the content limits do: a scene's root
// descriptions are at 2 (inside the file's object and its list), a template's root at 0.
class NodeReader {
public:
    explicit NodeReader(std::string_view text) : r_(text) {}

    // Accepts an object whose one key is "objects"; another key before or after it makes the
    // result false. The list is at depth 1, so List hands each root depth 2.
    bool Scene(std::vector<TemplateNode>& roots) {
        if (!PlainJsonReader::LocaleFits() || !r_.Take('{')) return false;
        std::string key;
        if (!r_.Key(key) || key != "objects" || !r_.Take(':')) return false;
        if (!List(1, [&](int depth) { return Node(roots.emplace_back(), depth); })) return false;
        return r_.Take('}') && r_.AtEnd();
    }

    // The locale is checked here and in Scene because PlainJsonReader::Read, which checks it for
    // whole values, isn't used on this path.
    bool Template(TemplateNode& root) { return PlainJsonReader::LocaleFits() && Node(root, 0) && r_.AtEnd(); }

private:
    // A list at `depth` whose items `item` reads, each at depth + 1.
    template <class Item>
    bool List(int depth, const Item& item) {
        if (!PlainJsonReader::MayOpen(depth) || !r_.Take('[')) return false;
        if (r_.Take(']')) return true;
        // After a comma the loop goes straight to the next item, so a trailing comma as in [1,]
        // fails: the item reader meets the closing bracket.
        for (std::size_t entries = 1;; ++entries) {
            if (entries > kMaxJsonItems || !item(depth + 1)) return false;
            if (r_.Take(']')) return true;
            if (!r_.Take(',')) return false;
        }
    }

    bool Number(const json& v, float& out) {
        if (!v.is_number()) return false;
        out = static_cast<float>(v.get<double>());  // the quick reader makes finite numbers only
        return true;
    }

    // The size is tested before the elements are indexed. A wrong element returns false with the
    // earlier ones already written to `out`.
    bool Vector(const json& v, Vec3& out) {
        return v.is_array() && v.size() == 3 && Number(v[0], out.x) && Number(v[1], out.y) && Number(v[2], out.z);
    }

    // Takes the keys in any order, so rules about which keys go together wait until the closing
    // brace. A root at depth 2 has its "children" list at 3 and the nodes in it at 4.
    bool Node(TemplateNode& n, int depth) {
        if (!PlainJsonReader::MayOpen(depth) || !r_.Take('{')) return false;
        unsigned seen = 0;
        if (r_.Take('}')) return false;  // no name
        for (std::size_t entries = 1;; ++entries) {
            std::string key;
            if (entries > kMaxJsonItems || !r_.Key(key) || !r_.Take(':')) return false;
            const unsigned which = KeyOf(key);
            // A second "name" finds bit 1 already in `seen` and is refused, whereas
            // PlainJsonReader::Object would keep the last value.
            if (!which || (seen & which)) return false;  // unknown, or written twice
            seen |= which;
            if (!Field(n, which, depth + 1)) return false;
            if (r_.Take('}')) break;
            if (!r_.Take(',')) return false;
        }
        if (!(seen & kName)) return false;
        // Goes by the keys' presence, not their contents: even an empty "children" list can't
        // stand beside "template".
        return !((seen & kTemplate) && (seen & (kComponents | kChildren)));
    }

    // One key's value of a description, at `depth`.
    bool Field(TemplateNode& n, unsigned which, int depth) {
        // Both lists are read straight into the node, without a JSON tree between. Deeper reads
        // append to the new item's own lists, so the reference from emplace_back stays good.
        if (which == kComponents) return List(depth, [&](int at) { return Component(n.components.emplace_back(), at); });
        if (which == kChildren) return List(depth, [&](int at) { return Node(n.children.emplace_back(), at); });
        // Value doesn't skip leading space itself; it would take a space for the start of a number
        // and fail.
        r_.SkipSpace();
        json v;
        if (!r_.Value(v, depth)) return false;
        switch (which) {
            case kName:
                if (!v.is_string() || v.get_ref<const std::string&>().empty()) return false;
                n.name = std::move(v.get_ref<std::string&>());
                return true;
            case kActive:
                if (!v.is_boolean()) return false;
                n.active = v.get<bool>();
                return true;
            case kTag:
                if (!v.is_string()) return false;
                n.tag = std::move(v.get_ref<std::string&>());
                return true;
            case kLayer:
                // The range is tested as long long before narrowing to int. A number written with
                // a point or exponent, such as 5.0, is no integer here and is refused.
                if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31) return false;
                n.layer = v.get<int>();
                return true;
            case kPosition: return Vector(v, n.position);
            case kRotation: {
                Vec3 euler;
                if (!Vector(v, euler)) return false;
                n.rotation = Quat::Euler(euler);
                return true;
            }
            case kScale: {
                // One number scales all axes alike: 2 gives {2, 2, 2}. Otherwise three numbers are
                // needed.
                float k = 0;
                if (Number(v, k)) {
                    n.scale = {k, k, k};
                    return true;
                }
                return Vector(v, n.scale);
            }
            case kTemplate:
                if (!v.is_string() || v.get_ref<const std::string&>().empty()) return false;
                n.templateName = std::move(v.get_ref<std::string&>());
                return true;
            default: return false;
        }
    }

    bool Component(ComponentSpec& desc, int depth) {
        r_.SkipSpace();
        json c;
        if (!r_.Value(c, depth) || !c.is_object()) return false;
        const auto type = c.find("type");
        if (type == c.end() || !type->is_string()) return false;
        // Must come before `c` is moved and "type" erased, since `type` points into that object.
        desc.type = type->get_ref<const std::string&>();
        if (const auto enabled = c.find("enabled"); enabled != c.end()) {
            if (!enabled->is_boolean()) return false;
            desc.enabled = enabled->get<bool>();
        }
        // The settings are what is left of the object once the two keys handled above are gone;
        // erasing an absent "enabled" does nothing.
        desc.settings = std::move(c);
        desc.settings.erase("type");
        desc.settings.erase("enabled");
        return true;
    }

    // Holds pointers into the text, which must outlive this reader.
    PlainJsonReader r_;
};

}  // namespace

// Roots are appended to `roots` as they are read, so after false it may hold some of them, the
// last one incomplete.
bool ReadPlainScene(std::string_view text, std::vector<TemplateNode>& roots) { return NodeReader(text).Scene(roots); }

bool ReadPlainTemplate(std::string_view text, TemplateNode& root) { return NodeReader(text).Template(root); }
