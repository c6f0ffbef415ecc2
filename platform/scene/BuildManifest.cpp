// BuildManifest - reading and checking a build's scene list.
#include "platform/scene/BuildManifest.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/AssetLoader.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"

// Turns a build's JSON file into a BuildManifest, or throws at the first problem, so a caller
// never receives a half-filled one. The checks run from the file to its keys, the save scope and
// then each scene entry, and the errors raised here name the file and, where there is one, the
// field. Scene files are only checked for existence; SceneManager reads their contents when it
// loads them.
BuildManifest BuildManifest::Load(const AssetLoader& assets, const std::string& name) {
    std::filesystem::path path = assets.Resolve("builds/" + name + ".json");
    std::string shown = "builds/" + name + ".json";
    if (!AssetLoader::IsFile(path)) throw ContentError(shown, "", "", "no build named \"" + name + "\"");
    nlohmann::json j = ParseJsonText(AssetLoader::ReadText(path), shown);
    if (!j.is_object()) throw ContentError(shown, "", "", "expected {\"name\": ..., \"scenes\": [...]}");
    for (const auto& [key, _] : j.items())
        if (key != "name" && key != "scenes" && key != "saveScope")
            throw ContentError(shown, "", key, "unknown key (a build takes: name, scenes, saveScope)");
    BuildManifest m;
    // The name asked for is used; a "name" key in the file is accepted but its value is not read.
    m.name = name;
    m.file = shown;
    if (j.contains("saveScope")) {
        const auto& scope = j["saveScope"];
        if (!scope.is_string() || scope.get<std::string>().empty() ||
            scope.get<std::string>().find('/') != std::string::npos)
            throw ContentError(shown, "", "saveScope", "expected a non-empty name without \"/\"");
        m.saveScope = scope.get<std::string>();
    }
    if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
        throw ContentError(shown, "", "scenes", "expected a non-empty list of scene files");
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& s = j["scenes"][i];
        // The number is the zero-based build index, so a bad second entry is reported as
        // scenes[1].
        std::string field = "scenes[" + std::to_string(i) + "]";
        if (!s.is_string()) throw ContentError(shown, "", field, "expected the path of a scene file");
        std::filesystem::path scene;
        try {
            scene = assets.Resolve(s.get<std::string>(), shown);
        } catch (const ContentError& e) {
            // Keeps only the problem text of the caught error and ties it to this list entry.
            throw ContentError(shown, "", field, e.Problem());
        }
        if (!AssetLoader::IsFile(scene))
            throw ContentError(shown, "", field, "the scene file " + s.get<std::string>() + " does not exist");
        // Stores the path as written, not the resolved one: SceneManager resolves it at each load
        // and uses it as its cache key.
        m.scenes.push_back(s.get<std::string>());
    }
    return m;
}
