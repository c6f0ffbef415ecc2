// SpeechBaker - speaks every word of the word list into its own WAV clip with espeak-ng.
//
// espeak-ng speaks at 22.05 kHz; each clip is then cut to its sound (near-silence at the ends trimmed),
// resampled (11.025 kHz by default: espeak-ng's voice keeps its words clear there) and stored as IMA
// ADPCM, an eighth of espeak-ng's output. The output folder holds WORD.wav for each listed word and index.json: {"voice": ..., "words": {"cat":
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
    int sampleRate = 11025;                    // of the stored clips
    bool adpcm = true;                         // IMA ADPCM (4 bits a sample), else 16-bit PCM
};

struct SpeechBakeResult {
    std::size_t clips = 0;
    std::size_t removed = 0;  // stale clips of words no longer listed
};

// Bakes the clips. Throws ListError for a bad list, std::runtime_error when espeak-ng cannot be run
// (naming the Debian package espeak-ng), fails on a word, or writes no usable WAV file.
SpeechBakeResult BakeSpeech(const SpeechBakeSettings& settings);
