// JsonListFile - reads an asset list file as JSON and words the errors about its entries.
#include "tools/common/JsonListFile.h"

#include <fstream>
#include <sstream>

#include "tools/common/ListError.h"

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ListError(path.string() + ": cannot open the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        throw ListError(path.string() + ": not valid JSON: " + error.what());
    }
}

std::string EntryLabel(const std::filesystem::path& path, std::size_t index, std::string_view name) {
    std::string label = path.string() + ": entry " + std::to_string(index + 1);
    if (!name.empty()) {
        // Quoted as JSON, so an odd name (quotes, control bytes, broken UTF-8) still prints readably.
        label += " (" + nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
    }
    return label;
}

bool IsLowerCaseWord(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}
