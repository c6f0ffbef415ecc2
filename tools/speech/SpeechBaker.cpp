// SpeechBaker - speaks every word of the word list into its own WAV clip with espeak-ng.
#include "tools/speech/SpeechBaker.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/common/JsonListFile.h"
#include "tools/sounds/ImaAdpcmWav.h"
#include "tools/sounds/Resample.h"
#include "tools/sounds/WavFile.h"
#include "tools/speech/ChildProcess.h"
#include "tools/speech/WordList.h"

namespace {

constexpr const char* kPackageHint = "install the Debian package espeak-ng (scripts/setup does)";

constexpr double kSilence = 0.01;       // of full scale: quieter samples at a clip's ends are trimmed
constexpr double kLeadSeconds = 0.01;   // kept before the first sound
constexpr double kTailSeconds = 0.04;   // and after the last, so the word's fading end stays

std::filesystem::path ClipPath(const std::filesystem::path& folder, const std::string& word) {
    return folder / (word + ".wav");
}

// Where espeak-ng writes a word before it is converted into its clip.
std::filesystem::path SpokenPath(const std::filesystem::path& folder, const std::string& word) {
    return folder / (word + ".wav.espeak");
}

void ConvertClip(const std::filesystem::path& spoken, const std::filesystem::path& clip,
                 const SpeechBakeSettings& settings) {
    const MonoPcm pcm = ReadMonoPcmWavFile(spoken);
    const std::vector<std::int16_t> trimmed = TrimSilence(pcm.samples, pcm.sampleRate, kSilence, kLeadSeconds, kTailSeconds);
    const std::vector<std::int16_t> samples = Resample(trimmed, pcm.sampleRate, settings.sampleRate);
    if (settings.adpcm) {
        WriteWavBytes(clip, EncodeImaAdpcmWav(samples, settings.sampleRate));
    } else {
        WriteWavFile(clip, samples, settings.sampleRate);
    }
    std::filesystem::remove(spoken);
}

// A clip is usable when it is a RIFF WAVE file with some sound after its header.
bool IsUsableClip(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[12] = {};
    if (!in.read(header, sizeof header)) {
        return false;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return !error && size > 44 && std::equal(header, header + 4, "RIFF") && std::equal(header + 8, header + 12, "WAVE");
}

struct RunningWord {
    std::size_t index;  // the word's entry in the list
    ChildProcess process;
};

void FinishWord(RunningWord& running, const SpeechBakeSettings& settings, const std::vector<std::string>& words) {
    const std::string& word = words[running.index];
    const ProcessExit exit = running.process.Wait();
    const std::string where = EntryLabel(settings.listPath, running.index, word);
    if (!exit.Succeeded()) {
        throw std::runtime_error(where + ": " + settings.espeakProgram + " failed (" + exit.Describe() + ")");
    }
    const std::filesystem::path spoken = SpokenPath(settings.outFolder, word);
    if (!IsUsableClip(spoken)) {
        throw std::runtime_error(where + ": " + settings.espeakProgram + " wrote no usable WAV file at " +
                                 spoken.string());
    }
    try {
        ConvertClip(spoken, ClipPath(settings.outFolder, word), settings);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(where + ": " + e.what());
    }
}

// Removes WORD.wav files of words that are not in the list; other files are left alone.
std::size_t RemoveStaleClips(const std::filesystem::path& folder, const std::vector<std::string>& words) {
    const std::set<std::string> listed(words.begin(), words.end());
    std::size_t removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path& path = entry.path();
        const std::string stem = path.stem().string();
        if (entry.is_regular_file() && path.extension() == ".wav" && IsLowerCaseWord(stem) && listed.count(stem) == 0) {
            std::filesystem::remove(path);
            ++removed;
        }
    }
    return removed;
}

}  // namespace

SpeechBakeResult BakeSpeech(const SpeechBakeSettings& settings) {
    const std::vector<std::string> words = LoadWordList(settings.listPath);
    std::error_code error;
    std::filesystem::create_directories(settings.outFolder, error);
    if (error) {
        throw std::runtime_error(settings.outFolder.string() + ": cannot create the folder: " + error.message());
    }

    // Every clip is spoken by its own espeak-ng process with its own argument list; the word is always
    // the last argument and, being letters only, can never be taken for an option.
    std::deque<RunningWord> running;
    try {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (running.size() >= static_cast<std::size_t>(std::max(1, settings.jobs))) {
                FinishWord(running.front(), settings, words);
                running.pop_front();
            }
            // -z drops the half second of end-of-sentence silence espeak-ng would add to every clip.
            std::vector<std::string> argv = {settings.espeakProgram, "-z", "-v", settings.voice, "-s",
                                             std::to_string(settings.wordsPerMinute), "-w",
                                             SpokenPath(settings.outFolder, words[i]).string(), words[i]};
            try {
                running.push_back(RunningWord{i, ChildProcess(argv)});
            } catch (const std::runtime_error& startError) {
                throw std::runtime_error(std::string(startError.what()) + "; " + kPackageHint);
            }
        }
        while (!running.empty()) {
            FinishWord(running.front(), settings, words);
            running.pop_front();
        }
    } catch (...) {
        running.clear();  // waits for the processes still speaking before the error goes up
        throw;
    }

    nlohmann::json clips = nlohmann::json::object();
    for (const std::string& word : words) {
        clips[word] = word + ".wav";
    }
    const nlohmann::json index = {{"voice", settings.voice},
                                  {"sampleRate", settings.sampleRate},
                                  {"encoding", settings.adpcm ? "ima-adpcm" : "pcm16"},
                                  {"words", clips}};
    const std::filesystem::path indexPath = settings.outFolder / "index.json";
    std::filesystem::path temporary = indexPath;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << index.dump(2) << "\n";
        out.close();
        if (!out) {
            throw std::runtime_error(indexPath.string() + ": cannot write the file");
        }
    }
    std::filesystem::rename(temporary, indexPath, error);
    if (error) {
        throw std::runtime_error(indexPath.string() + ": cannot write the file: " + error.message());
    }
    return SpeechBakeResult{words.size(), RemoveStaleClips(settings.outFolder, words)};
}
