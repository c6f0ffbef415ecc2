// Tag and layer markers: the debug view sees a tag or a layer picker on the marked fields, every other
// entry of the field's description stays, and loading reads the values exactly as unmarked ones.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "shell/LayerNameSelectorAttribute.h"
#include "shell/TagSelectorAttribute.h"

namespace {

// Checks the two markers along both ways a component's fields are used. Marked states its fields
// once, in Fields: the first test hands that method a recorder that copies out each description,
// and the second loads the component from scene text and reads the values back. The unmarked field
// plain is the control in both, as its picker must stay None and its loaded text must equal that
// of the marked field given the same value.
class Marked : public Component {
public:
    std::string finishTag = "Finish";
    std::string groundLayer;
    std::string plain;

    void Fields(FieldVisitor& v) override {
        // Mark starts from a description that already holds a tooltip, so the first test can see
        // that adding the picker does not drop it.
        v.Field("finishTag", finishTag, TagSelectorAttribute{}.Mark({.tooltip = "Tag of the finish line"}));
        v.Field("groundLayer", groundLayer, LayerNameSelectorAttribute{}.Mark());
        v.Field("plain", plain);
    }
};

// Keeps the description of every text field it visits.
class InfoRecorder final : public FieldVisitor {
public:
    // Keyed by field name and holding copies, so the descriptions can be read after the visit has
    // ended; a second field of the same name would replace the first.
    std::map<std::string, FieldInfo> infos;

    void Value(std::string_view name, std::string&, const FieldInfo& info) override { infos[std::string(name)] = info; }
    // The remaining kinds are accepted and ignored. A field of such a kind leaves no entry, so
    // looking it up with at() would throw.
    void Value(std::string_view, bool&, const FieldInfo&) override {}
    void Value(std::string_view, int&, const FieldInfo&) override {}
    void Value(std::string_view, float&, const FieldInfo&) override {}
    void Value(std::string_view, double&, const FieldInfo&) override {}
    void Value(std::string_view, Vec2&, const FieldInfo&) override {}
    void Value(std::string_view, Vec2Int&, const FieldInfo&) override {}
    void Value(std::string_view, Vec3&, const FieldInfo&) override {}
    void Value(std::string_view, Quat&, const FieldInfo&) override {}
    void Value(std::string_view, Rgba&, const FieldInfo&) override {}
    void Value(std::string_view, ObjectRef&, const FieldInfo&) override {}
    void ComponentRef(std::string_view, ComponentRefAccess&, const FieldInfo&) override {}
    void Asset(std::string_view, AssetRefAccess&, const FieldInfo&) override {}
    void Enum(std::string_view, int&, std::span<const char* const>, const FieldInfo&) override {}
    void Record(std::string_view, const std::function<void(FieldVisitor&)>&, const FieldInfo&) override {}
    void List(std::string_view, ListAccess&, const FieldInfo&) override {}
};

TEST(SelectorAttributes, MarkedFieldsShowTheirPickerAndKeepTheRestOfTheirDescription) {
    EXPECT_FALSE(TagSelectorAttribute{}.UseDefaultTagFieldDrawer);
    EXPECT_FALSE(LayerNameSelectorAttribute{}.UseDefaultTagFieldDrawer);
    ShellTestWorld t;
    Marked& marked = t.world.CreateObject("Checker").AddComponent<Marked>();
    InfoRecorder recorder;
    // Fields is called directly, with no scene text involved, so the recorder sees the
    // descriptions just as the component states them.
    marked.Fields(recorder);
    EXPECT_EQ(recorder.infos.at("finishTag").picker, FieldPicker::Tag);
    EXPECT_STREQ(recorder.infos.at("finishTag").tooltip, "Tag of the finish line");
    EXPECT_EQ(recorder.infos.at("groundLayer").picker, FieldPicker::Layer);
    EXPECT_EQ(recorder.infos.at("plain").picker, FieldPicker::None);
}

TEST(SelectorAttributes, ChangeNothingWhenSettingsAreLoaded) {
    ShellTestWorld t;
    t.registry.Register<Marked>("Marked");
    // The same text goes to a marked and an unmarked field, so any special treatment of the marked
    // one would show as a difference.
    t.Load(R"([{ "name": "Checker", "components": [{ "type": "Marked", "finishTag": "NoSuchTag",
                                                      "groundLayer": "Water", "plain": "NoSuchTag" }] }])");
    t.Frames(1, 0.02f);
    const Marked* marked = t.world.Find("Checker")->GetComponent<Marked>();
    EXPECT_EQ(marked->finishTag, "NoSuchTag");
    EXPECT_EQ(marked->groundLayer, "Water");
    EXPECT_EQ(marked->finishTag, marked->plain);
    // The log must stay empty too: an unknown tag name is not worth even a warning.
    EXPECT_EQ(t.world.Log().Lines(), std::vector<std::string>{});
}

}  // namespace
