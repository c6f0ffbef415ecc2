// SpeechBaker - speaks every word of the word list into its own WAV clip with espeak-ng.
//
// The output folder holds WORD.wav for each listed word and index.json: {"voice": ..., "words": {"cat":
// "cat.wav", ...}}. Clips of words no longer listed are removed, so the folder matches the list.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

struct SpeechBakeSettings {
    std::filesystem::path listPath;            // the word list (content/assets/words.json)
    std::string espeakProgram = "espeak-ng";   // a path, or a name searched on PATH
    std::filesystem::path outFolder;
    std::string voice = "en-us";
    int wordsPerMinute = 130;                  // a little slower than espeak-ng's 175, for young players
    int jobs = 4;                              // clips spoken at the same time
};

struct SpeechBakeResult {
    std::size_t clips = 0;
    std::size_t removed = 0;  // stale clips of words no longer listed
};

// Bakes the clips. Throws ListError for a bad list, std::runtime_error when espeak-ng cannot be run
// (naming the Debian package espeak-ng), fails on a word, or writes no usable WAV file.
SpeechBakeResult BakeSpeech(const SpeechBakeSettings& settings);
