// PlainNodesTest - descriptions read straight from the text equal those the careful reading makes (every
// shipped scene and template, and texts with every kind of key), and any text the careful reading would
// refuse, or that needs care, is handed back to it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/AssetLoader.h"
#include "platform/content/PlainNodes.h"
#include "platform/content/TemplateNode.h"

namespace {

// Compares two readers of scene and template descriptions: the quick one, which goes straight from
// text to nodes, and the careful one, which parses JSON first and then builds nodes from it. The
// careful result serves as the expected value, and trees are compared node by node down through
// their children. The quick reader answers true only when it has read the text, so the tests check
// both sides: what it must accept, with equal nodes, and what it must hand back with false.
void ExpectSameNode(const TemplateNode& a, const TemplateNode& b, const std::string& where) {
    SCOPED_TRACE(where + "/" + b.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.active, b.active);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.templateName, b.templateName);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((&a.position.x)[i], (&b.position.x)[i]) << "position " << i;
        EXPECT_EQ((&a.scale.x)[i], (&b.scale.x)[i]) << "scale " << i;
    }
    // Exact equality without a tolerance: both readers start from the same written angles and must
    // arrive at the same quaternion.
    EXPECT_TRUE(a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
                a.rotation.w == b.rotation.w);
    // Stops this call before the loop indexes b by a's size; the same is done for the children
    // below.
    ASSERT_EQ(a.components.size(), b.components.size());
    for (std::size_t i = 0; i < a.components.size(); ++i) {
        EXPECT_EQ(a.components[i].type, b.components[i].type);
        EXPECT_EQ(a.components[i].enabled, b.components[i].enabled);
        // Comparing the written form also catches a difference in the kind of number, such as 2
        // against 2.0, which equality of the JSON values would let through.
        EXPECT_EQ(a.components[i].settings.dump(), b.components[i].settings.dump()) << a.components[i].type;
    }
    ASSERT_EQ(a.children.size(), b.children.size());
    // The path grows with each level for the failure trace: starting from "scene", child b of root
    // a is reported as "scene/a/b".
    for (std::size_t i = 0; i < a.children.size(); ++i) ExpectSameNode(a.children[i], b.children[i], where + "/" + b.name);
}

std::vector<TemplateNode> CarefulScene(const std::string& text) {
    nlohmann::json j = ParseJsonText(text, "scene.json");
    std::vector<TemplateNode> roots;
    // The nodes are moved out of j, which is local and not read again. A text without "objects"
    // gives an empty list, because indexing adds a null and a null has nothing to loop over.
    for (auto& n : j["objects"]) roots.push_back(ParseTemplateNode(std::move(n), "scene.json", ""));
    return roots;
}

TEST(PlainNodes, ReadEveryShippedSceneAndTemplateAsTheCarefulReadingDoes) {
    int scenes = 0, templates = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(WORDRUN_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        const std::string relative = entry.path().lexically_relative(WORDRUN_CONTENT_DIR).generic_string();
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test. It relies on the forward slashes that generic_string gives on every platform.
        const bool scene = relative.rfind("scenes/", 0) == 0, tmpl = relative.rfind("templates/", 0) == 0;
        if (!scene && !tmpl) continue;
        SCOPED_TRACE(relative);
        const std::string text = AssetLoader::ReadText(entry.path());
        if (scene) {
            std::vector<TemplateNode> read;
            // Being handed back is a failure here, not a reason to skip the file: shipped scenes
            // have to stay within what the quick reader takes.
            ASSERT_TRUE(ReadPlainScene(text, read)) << "shipped scenes are plain";
            const std::vector<TemplateNode> expected = CarefulScene(text);
            ASSERT_EQ(read.size(), expected.size());
            for (std::size_t i = 0; i < read.size(); ++i) ExpectSameNode(read[i], expected[i], relative);
            ++scenes;
        } else {
            TemplateNode read;
            ASSERT_TRUE(ReadPlainTemplate(text, read)) << "shipped templates are plain";
            // A template file is a single node at the top level, so it is parsed directly, without
            // the "objects" list that a scene has.
            ExpectSameNode(read, ParseTemplateNode(ParseJsonText(text, relative), relative, ""), relative);
            ++templates;
        }
    }
    // Without these counts an empty or wrongly set content folder would pass, since the loop would
    // compare nothing.
    EXPECT_GT(scenes, 0);
    EXPECT_GT(templates, 0);
}

TEST(PlainNodes, ReadEveryKindOfKeyAsTheCarefulReadingDoes) {
    // Holds accepted edge cases: layer 31, the highest one allowed, scale as one number and as a
    // list, and empty lists of children and components. The repeated "k" is a component's setting,
    // where the library keeps the last value, 2; a repeated key of the node itself is handed back
    // instead.
    const std::string text = R"({"objects": [
        {"name": "a", "active": false, "tag": "Player", "layer": 31, "position": [1, -2.5, 3e1],
         "rotation": [0, 90, 12.5], "scale": 2,
         "components": [{"type": "T", "enabled": false, "k": [1, {"x": "y"}], "k": 2}, {"type": "U"}],
         "children": [{"name": "b", "scale": [1, 2, 3], "children": []}, {"name": "c", "components": []}]},
        {"name": "d", "template": "things/box", "position": [0, 0, 0]}
    ]})";
    std::vector<TemplateNode> read;
    ASSERT_TRUE(ReadPlainScene(text, read));
    const std::vector<TemplateNode> expected = CarefulScene(text);
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) ExpectSameNode(read[i], expected[i], "scene");
}

TEST(PlainNodes, HandBackWhatTheCarefulReadingRefusesOrMustLookAt) {
    // False means only that the careful reader must decide, so not every row is an error: the name
    // with a byte above 127 merely needs its UTF-8 checked. That name is pieced together from
    // several literals because a raw string does not interpret \x escapes.
    const char* scenes[] = {
        R"({"objects": [{"name": "a", "name": "b"}]})",          // a key written twice
        R"({"objects": [{"name": "a", "colour": 1}]})",          // an unknown key
        R"({"objects": [{"active": true}]})",                    // no name
        R"({"objects": [{"name": ""}]})",                        //
        R"({"objects": [{}]})",                                  //
        R"({"objects": [{"name": "a", "layer": 32}]})",          // out of range
        R"({"objects": [{"name": "a", "layer": 1.5}]})",         //
        R"({"objects": [{"name": "a", "active": 1}]})",          // wrong kinds
        R"({"objects": [{"name": "a", "tag": 7}]})",             //
        R"({"objects": [{"name": "a", "position": [1, 2]}]})",   //
        R"({"objects": [{"name": "a", "scale": "big"}]})",       //
        R"({"objects": [{"name": "a", "template": "t", "children": []}]})",
        R"({"objects": [{"name": "a", "components": [{"enabled": true}]}]})",
        R"({"objects": [{"name": "a", "components": [{"type": "T", "enabled": "yes"}]}]})",
        R"({"objects": [{"name": "a", "children": [7]}]})",
        R"({"objects": [], "lights": []})",                      // the file's own keys
        R"({"objects": {}})",                                    //
        R"([])",                                                 //
        R"({"objects": [{"name": "caf)" "\xC3\xA9" R"("}]})",    // a byte above 127
        R"({"objects": [{"name": "a"}]} trailing)",              // not JSON
    };
    for (const char* text : scenes) {
        SCOPED_TRACE(text);
        std::vector<TemplateNode> read;
        EXPECT_FALSE(ReadPlainScene(text, read));
    }
    TemplateNode root;
    // The first object is a complete template by itself, so this fails only if the reader insists
    // that nothing follows it.
    EXPECT_FALSE(ReadPlainTemplate(R"({"name": "t"} {"name": "u"})", root));
    // A scene's layout is not a template: "objects" is not a key of a node, and the required name
    // is absent.
    EXPECT_FALSE(ReadPlainTemplate(R"({"objects": []})", root));
}

}  // namespace
