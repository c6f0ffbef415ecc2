// wordrun_synth_sounds - synthesizes the game's interface sounds into mono WAV files at build time.
#include <cstdio>
#include <exception>
#include <span>
#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "tools/common/ToolMain.h"
#include "tools/sounds/ImaAdpcmWav.h"
#include "tools/sounds/MusicLoop.h"
#include "tools/sounds/Resample.h"
#include "tools/sounds/SoundRecipes.h"
#include "tools/sounds/WavFile.h"

namespace {

// Turns the command line into a folder of sound files. Each requested sound is rendered at
// kSoundSampleRate, resampled to the requested rate and stored in the chosen encoding, one after
// the other. The encoding and all names are checked before the folder is created, so a mistyped
// name stops the run before any sound is written. The optional index comes last, once the clips it
// lists exist.
constexpr const char* kUsage =
    "usage: wordrun_synth_sounds --out FOLDER [--seed N] [--rate HZ] [--encoding ima-adpcm|pcm] [--index FILE]\n"
    "                            [NAME...]\n"
    "Writes FOLDER/NAME.wav (mono, synthesized at 44.1 kHz, stored at --rate, default 22050, as IMA ADPCM\n"
    "or 16-bit PCM) for each NAME, or for every sound when none is named: link, success, failure, pop,\n"
    "whoosh, the run's cues, no_word and tap. The seed (default 1) drives the noise, so output is repeatable.\n"
    "The name music_loop, never made unless named, is the background music: a seamless loop of 16 s.\n"
    "--index FILE also writes FOLDER/FILE, {\"clips\": {NAME: \"NAME.wav\", ...}}, for a page that fetches them.\n";

constexpr const char* kMusicName = "music_loop";
constexpr double kMusicPeak = 0.8;  // like the other sounds: the mix sets how loud it plays

}  // namespace

int main(int argc, char** argv) {
    return RunTool(argc, argv, "wordrun_synth_sounds", kUsage, {"out", "seed", "rate", "encoding", "index"}, [](const CommandLine& line) {
        const std::filesystem::path folder = line.Required("out");
        const auto seed = static_cast<std::uint32_t>(line.Integer("seed", 1, 1, 2147483647));
        // The upper bound is the synthesis rate, so sounds are stored at that rate or below it.
        const int rate = line.Integer("rate", 22050, 8000, kSoundSampleRate);
        const std::string encoding = line.Optional("encoding", "ima-adpcm");
        if (encoding != "ima-adpcm" && encoding != "pcm") {
            throw UsageError("--encoding is ima-adpcm or pcm, not \"" + encoding + "\"");
        }
        // SoundNames doesn't include the music, which is why it is made only when named.
        const std::vector<std::string> names = line.Arguments().empty() ? SoundNames() : line.Arguments();
        for (const std::string& name : names) {
            // The music has no entry among the recipes, so it is accepted here before they are
            // searched.
            bool known = name == kMusicName;
            for (const std::string& candidate : SoundNames()) {
                known = known || candidate == name;
            }
            if (!known) {
                throw UsageError("no sound is called \"" + name + "\"");
            }
        }
        std::error_code error;
        // A folder that already exists is not an error, so the tool can run again into the same
        // place.
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw std::runtime_error(folder.string() + ": cannot create the folder: " + error.message());
        }
        for (const std::string& name : names) {
            // The music is resampled as a loop so that its seam survives the filter; the other
            // sounds have a plain start and end. At the default rate 44100 / 22050 is exactly 2,
            // so the loop's length halves without rounding.
            const std::vector<std::int16_t> samples =
                name == kMusicName ? ResampleLoop(RenderMusicLoop(kSoundSampleRate, kMusicPeak), kSoundSampleRate, rate)
                                   : Resample(RenderSound(name, seed), kSoundSampleRate, rate);
            if (encoding == "pcm") {
                WriteWavFile(folder / (name + ".wav"), samples, rate);
            } else {
                WriteWavBytes(folder / (name + ".wav"), EncodeImaAdpcmWav(samples, rate));
            }
        }
        if (line.Has("index")) {
            const std::string index = line.Required("index");
            // Separators and a leading dot are refused, which rules out "..", "sub/x.json" and
            // hidden names. Testing for empty comes first.
            if (index.empty() || index.find_first_of("/\\") != std::string::npos || index[0] == '.') {
                throw UsageError("--index is a plain file name inside the folder, not \"" + index + "\"");
            }
            nlohmann::json clips = nlohmann::json::object();
            // Keys are unique, so a name given twice yields one entry.
            for (const std::string& name : names) clips[name] = name + ".wav";
            // The library reads a braced pair that starts with a string as a key and its value, so
            // this is an object with the single key "clips".
            const std::string text = nlohmann::json{{"clips", clips}}.dump() + "\n";
            // WriteWavBytes puts no header of its own around the bytes, so it serves for the JSON
            // text too and brings its write-then-rename along.
            WriteWavBytes(folder / index, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        }
        std::printf("wordrun_synth_sounds: %zu sounds in %s\n", names.size(), folder.c_str());
        return 0;
    });
}
