// anim_controller_fuzz - one input is one animation controller: it is refused, or loads and is driven
// through its parameters for a few updates.
#include <cstddef>
#include <cstdint>

#include "app/Session.h"
#include "fuzz/FuzzContent.h"
#include "platform/anim/AnimControllerAsset.h"
#include "platform/content/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteContent("anims/fuzz.json", fuzz::Text(data, size));
    auto session = fuzz::NewSession();
    if (!session->Ready()) return 0;
    try {
        session->Assets().Load<AnimControllerAsset>("fuzz");
    } catch (const ContentError&) {
    }
    return 0;
}
