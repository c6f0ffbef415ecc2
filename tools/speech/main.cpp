// wordrun_speak_words - speaks each word of the word list into a WAV clip with espeak-ng at build time.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "tools/common/ToolMain.h"
#include "tools/speech/SpeechBaker.h"

namespace {

// The defaults in the last line are typed out by hand, so they must change together with the
// initialisers of SpeechBakeSettings and the fallbacks in main.
constexpr const char* kUsage =
    "usage: wordrun_speak_words --list WORDS.json --out FOLDER [--espeak PROGRAM] [--voice VOICE]\n"
    "                           [--speed WORDS_PER_MINUTE] [--jobs N] [--rate HZ]\n"
    "                           [--encoding ima-adpcm|pcm]\n"
    "Runs espeak-ng (Debian package espeak-ng) once per listed word, writing FOLDER/WORD.wav and\n"
    "FOLDER/index.json; each clip is trimmed, resampled to --rate and stored as --encoding (IMA ADPCM,\n"
    "or 16-bit PCM). Defaults: --espeak espeak-ng --voice en-us --speed 130 --rate 11025, one job per core.\n";

}  // namespace

// An option's name appears in the list given to RunTool, in kUsage and in the lambda that reads
// it; a new option needs all three.
int main(int argc, char** argv) {
    return RunTool(argc, argv, "wordrun_speak_words", kUsage, {"list", "out", "espeak", "voice", "speed", "jobs", "rate", "encoding"}, [](const CommandLine& line) {
        if (!line.Arguments().empty()) {
            throw UsageError("unexpected argument \"" + line.Arguments().front() + "\"");
        }
        SpeechBakeSettings settings;
        settings.listPath = line.Required("list");
        settings.outFolder = line.Required("out");
        // Passing the field's own initial value as the fallback keeps the default in
        // SpeechBakeSettings when the option is left out.
        settings.espeakProgram = line.Optional("espeak", settings.espeakProgram);
        settings.voice = line.Optional("voice", settings.voice);
        settings.wordsPerMinute = line.Integer("speed", settings.wordsPerMinute, 80, 450);
        // hardware_concurrency() may return 0 when the core count is unknown; the max turns that
        // into one job. This count replaces the struct's default of 4 jobs.
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        settings.jobs = line.Integer("jobs", cores, 1, 256);
        settings.sampleRate = line.Integer("rate", settings.sampleRate, 8000, 48000);
        const std::string encoding = line.Optional("encoding", "ima-adpcm");
        // Has to come before the comparison that sets adpcm: there every text other than
        // "ima-adpcm" means PCM, so a slip such as "adpcm" would quietly bake PCM clips.
        if (encoding != "ima-adpcm" && encoding != "pcm") {
            throw UsageError("--encoding is ima-adpcm or pcm, not \"" + encoding + "\"");
        }
        settings.adpcm = encoding == "ima-adpcm";
        const SpeechBakeResult result = BakeSpeech(settings);
        std::printf("wordrun_speak_words: %zu clips in %s", result.clips, settings.outFolder.c_str());
        if (result.removed > 0) {
            std::printf(" (%zu clips of unlisted words removed)", result.removed);
        }
        std::printf("\n");
        return 0;
    });
}
