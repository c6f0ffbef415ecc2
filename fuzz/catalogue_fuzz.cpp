// catalogue_fuzz - one input is one puzzle level catalogue: it is refused or loads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Session.h"
#include "fuzz/FuzzContent.h"
#include "platform/content/ContentError.h"
#include "word/LevelCatalogue.h"

// `-make_seed=FILE` writes the first levels of the shipped catalogue to FILE and exits: the seed that
// scripts/fuzz starts this target from (the whole catalogue takes a second an input).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string flag = "-make_seed=";
    for (int i = 1; i < *argc; ++i) {
        const std::string arg = (*argv)[i];
        if (arg.rfind(flag, 0) != 0) continue;
        std::ofstream(arg.substr(flag.size()), std::ios::binary) << fuzz::SmallCatalogue();
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteContent("puzzle/fuzz.json", fuzz::Text(data, size));
    auto session = fuzz::NewSession();
    if (!session->Ready()) return 0;
    try {
        session->Assets().Load<LevelCatalogue>("puzzle/fuzz");
    } catch (const ContentError&) {
    }
    return 0;
}
