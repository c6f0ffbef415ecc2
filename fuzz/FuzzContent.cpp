// FuzzContent - the linked content mirror under the system's temp folder (memory-backed when /dev/shm is
// there, so each input's file costs no disk write).
#include "fuzz/FuzzContent.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "platform/content/AssetLoader.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Levels of the shipped catalogue that the mirror keeps (see MakeMirror).
constexpr std::size_t kMirrorLevels = 8;

fs::path MakeFolder(const char* label) {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / (std::string("wordrun-fuzz-") + label + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}

fs::path MakeMirror() {
    const fs::path root = MakeFolder("content");
    for (const auto& top : fs::directory_iterator(WORDRUN_CONTENT_DIR)) {
        if (!top.is_directory()) {
            fs::create_symlink(top.path(), root / top.path().filename());
            continue;
        }
        fs::create_directory(root / top.path().filename());
        for (const auto& entry : fs::directory_iterator(top.path()))
            fs::create_symlink(entry.path(), root / top.path().filename() / entry.path().filename());
    }
    // Every input gets a fresh session, and a puzzle scene loads its whole catalogue with each word's
    // card and clip: with all shipped levels one input took a second, and one slowed down by a busy
    // machine passed the fuzzer's timeout. A few levels keep the puzzle scene playable and quick; the
    // catalogue target fuzzes catalogues themselves.
    const fs::path catalogue = root / "puzzle" / "levels.json";
    fs::remove(catalogue);
    std::ofstream(catalogue, std::ios::binary) << SmallCatalogue();
    return root;
}

}  // namespace

const fs::path& ContentRoot() {
    static const fs::path root = MakeMirror();
    return root;
}

std::string SmallCatalogue() {
    nlohmann::json shipped = nlohmann::json::parse(AssetLoader::ReadText(fs::path(WORDRUN_CONTENT_DIR) / "puzzle" / "levels.json"));
    nlohmann::json& levels = shipped.at("levels");
    if (levels.size() > kMirrorLevels) levels.erase(levels.begin() + kMirrorLevels, levels.end());
    return shipped.dump(2);
}

const fs::path& ScratchRoot() {
    static const fs::path root = MakeFolder("scratch");
    return root;
}

void WriteContent(const std::string& relative, std::string_view bytes) {
    std::ofstream out(ContentRoot() / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<Session> NewSession() {
    Session::Setup setup;
    setup.content = ContentRoot();
    const char* generated = std::getenv("WORDRUN_FUZZ_GENERATED");
    setup.generated = generated && *generated ? fs::path(generated) : fs::path(WORDRUN_GENERATED_DIR);
    return std::make_unique<Session>(setup);
}

}  // namespace fuzz
