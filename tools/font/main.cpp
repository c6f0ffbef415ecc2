// wordrun_bake_font - bakes the interface font's glyphs into a distance-field atlas at build time.
#include <cstdio>
#include <string>

#include "tools/common/ToolMain.h"
#include "tools/font/FontBaker.h"

namespace {

// Maps the command line onto FontBakeSettings, runs the bake and prints a one-line summary.
// RunTool parses the options, calls the lambda and turns exceptions into messages and exit codes,
// so nothing is caught here. The atlas width has no option and keeps its default.
constexpr const char* kUsage =
    "usage: wordrun_bake_font --font FONT.ttf --png ATLAS.png --index ATLAS.json [--em PIXELS] [--padding PIXELS]\n"
    "Bakes the font's Latin glyphs into a single-channel signed-distance atlas (a grey PNG) and its JSON\n"
    "index of glyph rectangles, metrics and kerning. Defaults: --em 48 --padding 6.\n";

}  // namespace

int main(int argc, char** argv) {
    return RunTool(argc, argv, "wordrun_bake_font", kUsage, {"font", "png", "index", "em", "padding"},
                   [](const CommandLine& line) {
                       // Catches an unquoted path with a space: --font My Font.ttf takes "My" as
                       // the value and leaves "Font.ttf" here.
                       if (!line.Arguments().empty()) {
                           throw UsageError("unexpected argument \"" + line.Arguments().front() + "\"");
                       }
                       FontBakeSettings settings;
                       settings.fontFile = line.Required("font");
                       settings.pngPath = line.Required("png");
                       settings.indexPath = line.Required("index");
                       // The struct's own defaults serve as fallbacks. Padding starts at 1 because
                       // BakeFont divides by it.
                       settings.emPixels = line.Integer("em", settings.emPixels, 8, 256);
                       settings.padding = line.Integer("padding", settings.padding, 1, 32);
                       const FontBakeResult result = BakeFont(settings);
                       std::printf("wordrun_bake_font: %zu glyphs, %zu kerning pairs, %d x %d atlas in %s\n",
                                   result.glyphs, result.kerningPairs, result.width, result.height,
                                   settings.pngPath.c_str());
                       return 0;
                   });
}
