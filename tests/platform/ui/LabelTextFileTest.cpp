// LabelTextFile: a label shows the text of a content file; a missing file, a file that is not UTF-8
// and an object without a Label are refused when the scene loads, naming the file or the setting.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ContentError.h"
#include "platform/content/TextFile.h"
#include "platform/ui/Label.h"
#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"

namespace {

// Writes one good and two badly encoded text files to a scratch folder, makes that folder the
// world's content and loads scenes that point a LabelTextFile at them. The good file must reach
// the Label unchanged; the others must stop the load with a ContentError. Construct a TextWorld
// before loading, since its constructor both registers the text assets and writes the files.
struct TextWorld {
    // Declared before the world so that it is built first and destroyed last: the folder outlives
    // the world that reads from it.
    ScratchFolder folder{"labeltext"};
    UiTestWorld t;

    TextWorld() {
        RegisterTextFileAssets(t.UseContent(folder.Path()));
        std::filesystem::create_directories(folder.Path() / "about");
        std::ofstream(folder.Path() / "about/good.txt") << "Line one\n\nLine two, \xC2\xA9 2026";
        // E9 is an accented e in Latin-1, but in UTF-8 it opens a three-byte sequence, and nothing
        // follows.
        std::ofstream(folder.Path() / "about/latin1.txt") << "caf\xE9";
        // E2 promises two more bytes and only one comes, so the file ends inside a character.
        std::ofstream(folder.Path() / "about/cut.txt") << "cut \xE2\x82";
    }
    static std::string Scene(const std::string& components) {
        return R"([{"name": "Page", "components": [)" + components + "]}]";
    }
};

TEST(LabelTextFile, ShowsTheFilesTextOnTheLabel) {
    TextWorld w;
    const auto roots = w.t.Load(TextWorld::Scene(R"({"type": "Label"}, {"type": "LabelTextFile", "file": "about/good.txt"})"));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->GetComponent<Label>()->Text(), "Line one\n\nLine two, \xC2\xA9 2026");
}

TEST(LabelTextFile, RefusesAMissingOrBrokenFileAndAnObjectWithoutALabel) {
    struct Case {
        const char* what;
        const char* components;
        const char* named;  // what the message must name
    };
    const Case cases[] = {
        {"missing", R"({"type": "Label"}, {"type": "LabelTextFile", "file": "about/none.txt"})", "none.txt"},
        {"Latin-1", R"({"type": "Label"}, {"type": "LabelTextFile", "file": "about/latin1.txt"})", "about/latin1.txt: the file is not UTF-8"},
        {"cut short", R"({"type": "Label"}, {"type": "LabelTextFile", "file": "about/cut.txt"})", "about/cut.txt: the file is not UTF-8"},
        {"no file", R"({"type": "Label"}, {"type": "LabelTextFile"})", "LabelTextFile.file: names no text file"},
        {"no label", R"({"type": "LabelTextFile", "file": "about/good.txt"})", "LabelTextFile.file: the object has no Label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world and folder for each case, so nothing from one refused load can affect the
        // next.
        TextWorld w;
        // The message is checked only when an error was handed back.
        if (auto e = ExpectThrown<ContentError>([&] { w.t.Load(TextWorld::Scene(c.components)); })) {
            EXPECT_NE(std::string(e->what()).find(c.named), std::string::npos) << e->what();
        }
    }
}

}  // namespace
