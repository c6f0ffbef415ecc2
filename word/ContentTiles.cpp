// ContentTiles - finding and checking a letter's tile template by name.
#include "word/ContentTiles.h"

#include <algorithm>
#include <filesystem>

#include "platform/content/AssetLoader.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateNode.h"
#include "platform/content/TypeName.h"
#include "word/Letter.h"
#include "word/WordManager.h"

// Builds the template's name from the letter, makes sure its file exists, loads it and looks for a
// Letter among the root's components. The outcome is stored under the letter, and an empty one
// counts as an answer too, so a letter without a problem is not loaded again.
std::optional<std::string> ContentTiles::TileProblem(char upper) const {
    if (auto it = checked_.find(upper); it != checked_.end()) return it->second;
    const std::string name = std::string(WordManager::OBJ_PREFIX) + upper;
    const std::string file = "templates/" + name + ".json";
    std::optional<std::string> problem;
    if (!AssetLoader::IsFile(assets_.Resolve(file))) {
        problem = "no tile template for the letter " + std::string(1, upper) + " (expected " + file + ")";
    } else {
        try {
            const auto& components = assets_.LoadTemplate(name)->Root().components;
            const bool hasLetter = std::any_of(components.begin(), components.end(),
                                               [](const ComponentSpec& c) { return c.type == TypeName<Letter>(); });
            if (!hasLetter) problem = "the tile template " + name + " has no Letter component on its root object";
        } catch (const ContentError& e) {
            problem = "the tile template " + name + " is broken: " + e.what();
        }
    }
    checked_[upper] = problem;
    return problem;
}
