// PictureOrder - a stable partition of the picture list by the level that first names each picture.
#include "tools/atlas/PictureOrder.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>

#include "tools/common/JsonListFile.h"
#include "tools/common/ListError.h"

// Computes a permutation of indexes and leaves `pictures` untouched. One pass over the catalogue
// ranks each distinct word by its first appearance, then the indexes are sorted by the rank of
// their picture's name. With pictures cat, dog, sun and a level naming sun then cat, the result is
// 2, 0, 1.
std::vector<std::size_t> FirstUseOrder(const std::vector<PictureEntry>& pictures, const std::filesystem::path& catalogue) {
    const nlohmann::json json = ReadJsonFile(catalogue);
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array())
        throw ListError(catalogue.string() + ": levels: expected a list of levels");
    std::unordered_map<std::string, std::size_t> firstUse;  // word -> the order it is first named in
    const nlohmann::json& levels = json["levels"];
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (const char* field : {"correct", "incorrect"}) {
            // A level that is not an object, or lacks the field, adds no words and is no error; a
            // field that is present must be a list of strings.
            if (!levels[i].is_object() || !levels[i].contains(field)) continue;
            const nlohmann::json& words = levels[i][field];
            if (!words.is_array() || !std::all_of(words.begin(), words.end(), [](const nlohmann::json& w) { return w.is_string(); }))
                throw ListError(catalogue.string() + ": level " + std::to_string(i + 1) + ": " + field +
                                ": expected a list of words");
            // try_emplace keeps the rank of a word already seen. The size is taken before the
            // insertion, so ranks run from 0 without gaps: sun, cat, sun gives sun 0 and cat 1.
            for (const nlohmann::json& word : words) firstUse.try_emplace(word.get<std::string>(), firstUse.size());
        }
    }
    const auto rank = [&](std::size_t place) {
        auto it = firstUse.find(pictures[place].name);
        return it == firstUse.end() ? std::numeric_limits<std::size_t>::max() : it->second;
    };
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Unnamed pictures all tie at the largest rank, and only a stable sort keeps them in list
    // order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    return order;
}
