// scene_fuzz - one input is one scene file: it loads or is refused, then runs a few frames if it loaded.
#include <cstddef>
#include <cstdint>

#include "app/Session.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteContent("scenes/fuzz.json", fuzz::Text(data, size));
    fuzz::WriteContent("builds/fuzz.json", R"({"name": "fuzz", "scenes": ["scenes/fuzz.json"]})");
    auto session = fuzz::NewSession();
    if (!session->Ready() || !session->UseBuild("fuzz") || !session->LoadScene(0)) return 0;
    for (int frame = 0; frame < 3; ++frame) session->Step();
    return 0;
}
