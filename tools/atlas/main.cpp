// wordrun_bake_atlas - bakes the picture list into a PNG atlas and its JSON index at build time.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/atlas/AtlasBaker.h"
#include "tools/common/ToolMain.h"

namespace {

// Runs the baker from the command line: the lambda given to RunTool copies the options into
// AtlasBakeSettings, passes them to BakeAtlas and prints a one-line summary. Options are read in
// an order that matters, since the limit for the padding depends on the cell size. Bad usage found
// here leaves the lambda as a UsageError before any baking starts.
constexpr const char* kUsage =
    "usage: wordrun_bake_atlas --list PICTURES.json --font EMOJI.ttf --png ATLAS.png --index ATLAS.json\n"
    "                          [--cell PIXELS] [--padding PIXELS] [--colours N]\n"
    "                          [--band-rows N] [--first-use LEVELS.json]\n"
    "Draws each {\"name\", \"emoji\"} entry of the list from a colour emoji font (Debian: fonts-noto-color-emoji)\n"
    "into one cell of the atlas (default cell 128 px, padding 2 px) and writes the index of cell rects.\n"
    "--colours N (2 to 256) stores a palette PNG of N colours instead of full RGBA. --band-rows N splits\n"
    "the atlas into PNG bands of N cell rows (ATLAS-0.png, ATLAS-1.png, ...) listed in the index.\n"
    "--first-use LEVELS.json lays the pictures that catalogue's levels name first, in the order they are\n"
    "first named, so the first levels' pictures share the first band; the others follow in list order.\n";

}  // namespace

int main(int argc, char** argv) {
    // Option names are listed without their dashes, as the lambda asks for them. A new option
    // needs its name here, a read below and a line in kUsage.
    return RunTool(argc, argv, "wordrun_bake_atlas", kUsage, {"list", "font", "png", "index", "cell", "padding", "colours", "band-rows", "first-use"}, [](const CommandLine& line) {
        if (!line.Arguments().empty()) {
            throw UsageError("unexpected argument \"" + line.Arguments().front() + "\"");
        }
        AtlasBakeSettings settings;
        settings.listPath = line.Required("list");
        settings.fontPath = line.Required("font");
        settings.pngPath = line.Required("png");
        settings.indexPath = line.Required("index");
        // The current member value serves as the fallback, so the default cell size stays defined
        // in AtlasBakeSettings alone.
        settings.cell = line.Integer("cell", settings.cell, 16, 512);
        // This must follow the line above, which settles the cell. A quarter on each side leaves
        // at least half the cell for the picture: a cell of 128 allows padding up to 32, leaving
        // 64.
        settings.padding = line.Integer("padding", settings.padding, 0, settings.cell / 4);
        settings.colours = line.Integer("colours", 0, 0, 256);
        // The range has to start at 0, which means full RGBA, so it lets 1 through and this test
        // refuses it. ReduceColours needs at least 2, because entry 0 is kept for clear pixels.
        if (settings.colours == 1) {
            throw UsageError("--colours takes 2 to 256 (0 for full RGBA)");
        }
        settings.bandRows = line.Integer("band-rows", 0, 0, 64);
        settings.firstUsePath = line.Optional("first-use", "");
        const AtlasBakeResult result = BakeAtlas(settings);
        std::printf("wordrun_bake_atlas: %zu pictures in a %dx%d atlas of %d px cells: %s\n", result.pictures,
                    result.width, result.height, settings.cell, settings.pngPath.c_str());
        return 0;
    });
}
