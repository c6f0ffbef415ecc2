// template_fuzz - one input is one template file: it is refused, or loads and spawns and runs a few frames.
#include <cstddef>
#include <cstdint>

#include "app/Session.h"
#include "fuzz/FuzzContent.h"
#include "platform/content/ContentError.h"
#include "platform/content/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteContent("templates/Fuzz.json", fuzz::Text(data, size));
    auto session = fuzz::NewSession();
    if (!session->Ready()) return 0;
    try {
        std::shared_ptr<const Template> tmpl = session->Assets().LoadTemplate("Fuzz");
        session->GetWorld().Spawn(*tmpl);
    } catch (const ContentError&) {
        return 0;  // refused, as broken content must be
    }
    for (int frame = 0; frame < 3; ++frame) session->Step();
    return 0;
}
