// LevelCatalogue - loading the level catalogue file, refused at its first problem.
#include "word/LevelCatalogue.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/AssetLoader.h"
#include "platform/content/ContentError.h"
#include "platform/content/ProblemSink.h"
#include "platform/content/TemplateNode.h"
#include "word/CatalogueReader.h"
#include "word/CatalogueRules.h"

// Turns catalogue JSON into a LevelCatalogue and remembers which letter sets its levels fit.
// LoadAsset finds and reads the file, then hands the JSON to Parse, which checks the rules on the
// levels already read, before a catalogue is built. NoteFits and KnownToFit share the mutable
// fitting_, so a const catalogue can still extend it.
LevelCatalogue LevelCatalogue::Parse(const nlohmann::json& j, const std::string& file, AssetLoader& loader) {
    RefuseFirst refuse;
    CatalogueReport report(refuse, file);
    std::vector<LevelWords> levels = ReadCatalogue(j, report, &loader);
    CheckCatalogueRules({.levels = levels}, report);
    return LevelCatalogue(file, std::move(levels));
}

std::shared_ptr<const void> LevelCatalogue::LoadAsset(AssetLoader& loader, const std::string& name) {
    const std::filesystem::path file = loader.Resolve(name + ".json");
    const std::string shown = AssetLoader::Shown(name + ".json");
    if (!AssetLoader::IsFile(file))
        throw ContentError(shown, "", "", "no level catalogue named \"" + name + "\" (expected this file)");
    return std::make_shared<const LevelCatalogue>(Parse(ParseJsonText(AssetLoader::ReadText(file), shown), shown, loader));
}

bool LevelCatalogue::KnownToFit(std::uint32_t letters) const {
    // A noted set that is contained in letters is enough: with binary 011 noted, 111 passes, but
    // 101 lacks bit 1 and does not.
    for (std::uint32_t known : fitting_)
        if ((letters & known) == known) return true;
    return false;
}

void LevelCatalogue::NoteFits(std::uint32_t letters) const {
    if (!KnownToFit(letters)) fitting_.push_back(letters);
}
