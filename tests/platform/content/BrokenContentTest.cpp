// BrokenContentTest - each broken file is refused with a ContentError naming the file, the object and
// the field; nothing crashes and the loader keeps working.
#include <string>

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/ContentError.h"
#include "platform/content/Template.h"
#include "support/ExpectThrown.h"

namespace {

using namespace content_fixture;

struct BrokenContentCase {
    const char* name;      // the template under templates/broken/
    const char* object;    // expected object path ("" for a file that cannot be read at all)
    const char* field;     // expected field
    const char* problem;   // a fragment of the explanation
};

class BrokenTemplate : public ::testing::TestWithParam<BrokenContentCase> {
protected:
    ContentWorld content;
};

TEST_P(BrokenTemplate, IsRefusedWithFileObjectAndField) {
    const BrokenContentCase& c = GetParam();
    const std::string file = "templates/broken/" + std::string(c.name) + ".json";
    ExpectContentError([&] { content.assets->LoadTemplate("broken/" + std::string(c.name)); },
                       {.file = file, .object = c.object, .field = c.field, .mentions = {file, c.object, c.field, c.problem}});
    // A failure leaves nothing behind: good content still loads and spawns.
    auto crate = content.assets->LoadTemplate("Crate");
    SceneObject& copy = content.world.Spawn(*crate);
    EXPECT_EQ(copy.GetComponent<Pointer>()->target.Get(), copy.FindChild("Lid"));
    EXPECT_EQ(content.world.ObjectCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplate,
    ::testing::Values(BrokenContentCase{"bad_syntax", "", "", "not valid JSON"},
                      BrokenContentCase{"unknown_type", "Root/Child", "components[0]", "NoSuchComponent"},
                      BrokenContentCase{"unknown_key", "Root/Child", "Marker.idd", "no such setting"},
                      BrokenContentCase{"wrong_type", "Root/Child", "Marker.id", "expected a whole number"},
                      BrokenContentCase{"bad_path", "Root", "Pointer.target", "Lid/Nowhere"},
                      BrokenContentCase{"missing_component", "Root", "Pointer.marker", "no component"},
                      BrokenContentCase{"out_of_range", "Root/Engine", "Pointer.speed", "must be between"},
                      BrokenContentCase{"list_out_of_range", "Root", "Route.stops[1].wait", "must be between"},
                      BrokenContentCase{"record_unknown_key", "Root", "Route.stops[0].pause", "no such setting"},
                      BrokenContentCase{"missing_template", "Root/Slot", "template", "templates/NoSuchTemplate.json"},
                      BrokenContentCase{"contains_itself", "Root/Again", "template", "itself"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BrokenTemplateNames, NamesOutsideTheContentFolderAreRefused) {
    ContentWorld content;
    for (const char* name : {"../templates/Crate", "/etc/passwd", "NoSuchTemplate"})
        EXPECT_THROW(content.assets->LoadTemplate(name), ContentError) << name;
}

}  // namespace
