// wordrun_speak_words - speaks each word of the word list into a WAV clip with espeak-ng at build time.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "tools/common/ToolMain.h"
#include "tools/speech/SpeechBaker.h"

namespace {

constexpr const char* kUsage =
    "usage: wordrun_speak_words --list WORDS.json --out FOLDER [--espeak PROGRAM] [--voice VOICE]\n"
    "                           [--speed WORDS_PER_MINUTE] [--jobs N]\n"
    "Runs espeak-ng (Debian package espeak-ng) once per listed word, writing FOLDER/WORD.wav and\n"
    "FOLDER/index.json; defaults: --espeak espeak-ng --voice en-us --speed 130, one job per core.\n";

}  // namespace

int main(int argc, char** argv) {
    return RunTool(argc, argv, "wordrun_speak_words", kUsage, {"list", "out", "espeak", "voice", "speed", "jobs"}, [](const CommandLine& line) {
        if (!line.Arguments().empty()) {
            throw UsageError("unexpected argument \"" + line.Arguments().front() + "\"");
        }
        SpeechBakeSettings settings;
        settings.listPath = line.Required("list");
        settings.outFolder = line.Required("out");
        settings.espeakProgram = line.Optional("espeak", settings.espeakProgram);
        settings.voice = line.Optional("voice", settings.voice);
        settings.wordsPerMinute = line.Integer("speed", settings.wordsPerMinute, 80, 450);
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        settings.jobs = line.Integer("jobs", cores, 1, 256);
        const SpeechBakeResult result = BakeSpeech(settings);
        std::printf("wordrun_speak_words: %zu clips in %s", result.clips, settings.outFolder.c_str());
        if (result.removed > 0) {
            std::printf(" (%zu clips of unlisted words removed)", result.removed);
        }
        std::printf("\n");
        return 0;
    });
}
