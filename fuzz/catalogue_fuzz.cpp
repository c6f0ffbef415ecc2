// catalogue_fuzz - one input is one puzzle level catalogue: it is refused or loads.
#include <cstddef>
#include <cstdint>

#include "app/Session.h"
#include "fuzz/FuzzContent.h"
#include "platform/content/ContentError.h"
#include "word/LevelCatalogue.h"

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
