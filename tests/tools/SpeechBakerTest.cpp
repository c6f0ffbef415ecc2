// Tests of the word clips made with Debian's espeak-ng: one WAV clip per word with an index, stale
// clips removed, and a clear message when espeak-ng cannot be run.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"
#include "tools/common/JsonListFile.h"
#include "tools/speech/SpeechBaker.h"

namespace {

// Runs BakeSpeech on small word lists in scratch folders and inspects what it leaves on disk. The
// first test uses the real speech program and reads the index, then follows each word's entry to
// its clip and checks the header bytes that Head returns. The other two replace the program with
// one that does not exist and one that fails, and check the text of the exception. Head returns
// fewer bytes than asked when the file is shorter.
std::string Head(const std::filesystem::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // Cuts off the zero padding after a short read, so the size check in the test notices a
    // truncated clip instead of comparing zeros.
    return bytes.substr(0, static_cast<std::size_t>(in.gcount()));
}

}  // namespace

// The output folder is filled before baking with a clip whose word is not in the list and a file
// that is no clip, so one run shows both what is written and what is removed.
TEST(SpeechBaker, SpeaksEachWordIntoItsClipAndRemovesStaleOnes) {
    const ScratchFolder folder;
    SpeechBakeSettings settings;
    settings.listPath = folder.Write("words.json", R"(["cat", "sun", "helicopter"])");
    settings.espeakProgram = WORDRUN_ESPEAK_NG;
    settings.outFolder = folder.Path() / "words";
    settings.jobs = 2;  // fewer than the words, so clips also wait for a free slot
    // Must come before the two writes below: Write opens a file but does not create its parent
    // folder.
    std::filesystem::create_directories(settings.outFolder);
    const auto stale = folder.Write("words/dog.wav", "old clip");
    const auto other = folder.Write("words/README.txt", "not a clip");

    const SpeechBakeResult result = BakeSpeech(settings);
    EXPECT_EQ(result.clips, 3u);
    // Only dog.wav counts: it is a clip without a word in the list.
    EXPECT_EQ(result.removed, 1u);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(other)) << "only WORD.wav files are the baker's to remove";

    const nlohmann::json index = ReadJsonFile(settings.outFolder / "index.json");
    EXPECT_EQ(index["words"].size(), 3u);
    for (const char* word : {"cat", "sun", "helicopter"}) {
        // The index maps each word to a file name relative to the output folder.
        const auto clip = settings.outFolder / index["words"][word].get<std::string>();
        EXPECT_EQ(clip.filename(), std::string(word) + ".wav");
        // 28 bytes reach just past the sample rate, which fills bytes 24 to 27 of the header.
        const std::string head = Head(clip, 28);
        ASSERT_EQ(head.size(), 28u) << clip;
        EXPECT_EQ(head.substr(0, 4), "RIFF") << clip;
        EXPECT_EQ(head.substr(8, 4), "WAVE") << clip;
        // The explicit length keeps the zero byte, which would otherwise end the literal. The
        // bytes 11 00 are little-endian 17, the WAV format code for IMA ADPCM.
        EXPECT_EQ(head.substr(20, 2), std::string("\x11\0", 2)) << clip << " is not IMA ADPCM";
        // 11 2B 00 00 is little-endian 0x2B11, which is 11025.
        EXPECT_EQ(head.substr(24, 4), std::string("\x11\x2b\0\0", 4)) << clip << " is not at 11025 Hz";
    }
    EXPECT_EQ(index["encoding"], "ima-adpcm");
    EXPECT_EQ(index["sampleRate"], 11025);
    for (const auto& entry : std::filesystem::directory_iterator(settings.outFolder))
        EXPECT_NE(entry.path().extension(), ".espeak") << "espeak-ng's own output is removed once converted";
    // A longer word takes longer to say: each clip holds its own word, not a copy of another.
    EXPECT_GT(std::filesystem::file_size(settings.outFolder / "helicopter.wav"),
              std::filesystem::file_size(settings.outFolder / "cat.wav"));
}

TEST(SpeechBaker, MissingProgramNamesTheDebianPackage) {
    const ScratchFolder folder;
    SpeechBakeSettings settings;
    settings.listPath = folder.Write("words.json", R"(["cat"])");
    // The scratch folder is fresh, so nothing can exist at this path.
    settings.espeakProgram = (folder.Path() / "no-espeak-here").string();
    settings.outFolder = folder.Path() / "words";
    if (auto error = ExpectThrown<std::runtime_error>([&] { BakeSpeech(settings); })) {
        const std::string message = error->what();
        EXPECT_NE(message.find(settings.espeakProgram), std::string::npos) << message;
        EXPECT_NE(message.find("Debian package espeak-ng"), std::string::npos) << message;
    }
}

TEST(SpeechBaker, FailingProgramNamesTheWordAndEntry) {
    // `false` stands in for an espeak-ng that fails: it takes any arguments and exits 1.
    const ScratchFolder folder;
    SpeechBakeSettings settings;
    settings.listPath = folder.Write("words.json", R"(["cat", "dog"])");
    settings.espeakProgram = "false";
    settings.outFolder = folder.Path() / "words";
    if (auto error = ExpectThrown<std::runtime_error>([&] { BakeSpeech(settings); })) {
        const std::string message = error->what();
        // The message has to lead back to the line of the list: its path, the entry counted from
        // 1, and the word.
        EXPECT_NE(message.find(settings.listPath.string() + ": entry 1 (\"cat\")"), std::string::npos) << message;
        EXPECT_NE(message.find("exit status 1"), std::string::npos) << message;
    }
    // A failed bake leaves no index, so nothing can take the folder for a finished set of clips.
    EXPECT_FALSE(std::filesystem::exists(settings.outFolder / "index.json"));
}
