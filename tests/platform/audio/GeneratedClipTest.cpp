// Clips that the build generates (spoken words, interface sounds) load from the loader's generated root
// when the content folder has no file of that name; an authored file always wins.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../anim/ContentFolder.h"
#include "WavBytes.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"
#include "platform/core/FileBytes.h"
#include "platform/content/ContentError.h"
#include "platform/core/World.h"
#include "support/ExpectThrown.h"

namespace {

// Runs clip lookup and loading over two scratch folders. The content folder's loader takes the
// other folder's root as its generated root, so a test decides where a clip exists by choosing
// which folder it writes to. The clip then goes through FindClipFile or Load<AudioClip>, and its
// accessors show when the file is really read. In the late file tests the order matters: the index
// is written before the lookup, and the clip's own file only after the load.
class GeneratedClipTest : public testing::Test {
protected:
    GeneratedClipTest() { content.Loader().SetGeneratedRoot(generated.Loader().Root()); }

    // Generated files are written through a second scratch folder that stands in for the build's assets.
    ContentFolder content;
    ContentFolder generated;
};

// The rate works as a label: files made here differ in nothing else, so SampleRate() tells a test
// which of two files was loaded.
std::string WavOfRate(std::uint32_t rate) {
    WavSpec format;
    format.sampleRate = rate;
    return MakeWav(format);
}

TEST_F(GeneratedClipTest, FindsTheFirstFileInTheSearchOrder) {
    struct Case {
        const char* clip;
        std::vector<std::pair<const char*, bool>> files;  // file, in the content folder (else generated)
        std::string expected;                             // the file found, "" for none
    };
    const std::vector<Case> cases = {
        {"words/cat", {{"words/cat.wav", false}}, "words/cat.wav"},
        {"pop", {{"sounds/pop.wav", false}}, "sounds/pop.wav"},
        {"link", {{"sounds/link.wav", false}, {"link.wav", false}}, "sounds/link.wav"},
        {"dog", {{"sounds/dog.wav", true}, {"sounds/dog.wav", false}}, "sounds/dog.wav"},
        {"words/sun", {{"words/moon.wav", false}}, ""},
    };
    for (const Case& c : cases) {
        // Each row gets new folders, so a file written for one case cannot satisfy the lookup of
        // the next.
        ContentFolder authored, made;
        authored.Loader().SetGeneratedRoot(made.Loader().Root());
        for (const auto& [file, inContent] : c.files) (inContent ? authored : made).Write(file, MakeWav({}));
        auto found = FindClipFile(authored.Loader(), c.clip);
        if (c.expected.empty()) {
            EXPECT_FALSE(found) << c.clip;
            continue;
        }
        ASSERT_TRUE(found) << c.clip;
        // The first file listed in a row is the one that must be found, so its flag picks the root
        // to compare with. For "dog" the same relative path exists under both roots; measured from
        // the wrong one, the result would not be plain "sounds/dog.wav" and the check would fail.
        const bool inContent = c.files.front().second;
        const auto& root = inContent ? authored.Loader().Root() : made.Loader().Root();
        EXPECT_EQ(found->lexically_relative(root).generic_string(), c.expected) << c.clip;
    }
}

TEST_F(GeneratedClipTest, AnAuthoredClipWinsOverAGeneratedOneOfTheSameName) {
    // The authored copy sits under sounds/, the generated one directly under its root, yet both
    // answer to the name "words/cat". A rate of 8000 proves the authored file was read, and 22050
    // below proves the fallback.
    content.Write("sounds/words/cat.wav", WavOfRate(8000));
    generated.Write("words/cat.wav", WavOfRate(22050));
    EXPECT_EQ(content.Loader().Load<AudioClip>("words/cat")->SampleRate(), 8000);
    generated.Write("words/dog.wav", WavOfRate(22050));
    EXPECT_EQ(content.Loader().Load<AudioClip>("words/dog")->SampleRate(), 22050);
}

TEST_F(GeneratedClipTest, AMissingClipNamesBothPlacesItWasLookedFor) {
    // The error's file is the authored path, because that is where an author would add the clip;
    // the generated path and its root appear in the problem text.
    ExpectContentError([&] { content.Loader().Load<AudioClip>("words/kat"); },
                       {.file = "sounds/words/kat.wav",
                        .problem = "words/kat.wav among the generated assets in " + generated.Loader().Root().string()});
}

// A web page fetches the spoken words after its first frame: a listed clip is awaited, silent until its
// file is there; an unlisted one, or one listed with a path that leaves its folder, is still missing.
TEST_F(GeneratedClipTest, LateFilesAreAwaitedOnlyWhenAllowedAndListed) {
    // Only "cat" is a usable entry: "bad" climbs out of the words folder and "odd" is a number
    // instead of a file name. Both must be treated like a name that is not listed.
    generated.Write("words/index.json", R"({"words": {"cat": "cat.wav", "bad": "../cat.wav", "odd": 7}})");
    AssetLoader& loader = content.Loader();
    EXPECT_FALSE(FindClipFile(loader, "words/cat")) << "off by default: a missing file is an error";
    EXPECT_THROW(loader.Load<AudioClip>("words/cat"), ContentError);

    loader.SetGeneratedFilesArriveLate(true);
    // Plain "cat" fails as well, because an entry in the words index counts only under the name
    // "words/cat".
    for (const char* clip : {"words/dog", "words/bad", "words/odd", "cat"}) EXPECT_FALSE(FindClipFile(loader, clip)) << clip;
    ASSERT_TRUE(FindClipFile(loader, "words/cat"));
    // The path comes back although no file exists there yet, so with late files on, a found path
    // is no proof that the file can be opened.
    EXPECT_EQ(*FindClipFile(loader, "words/cat"), generated.Loader().Root() / "words" / "cat.wav");

    // The test keeps this one object and never loads the clip again, so the same clip has to
    // change from waiting to filled once its file appears.
    const std::shared_ptr<const AudioClip> clip = loader.Load<AudioClip>("words/cat");
    EXPECT_TRUE(clip->Waiting());
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_EQ(clip->Name(), "words/cat");

    // Writing the file is enough: the next question put to the clip picks it up, with no reload
    // and no world step in between.
    generated.Write("words/cat.wav", WavOfRate(22050));
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_FALSE(clip->Waiting());
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, 1000, -1000, 32767}));
    EXPECT_TRUE(clip->Problem().empty());
}

// Covers a listed file that is there but cannot be parsed. Playing it must not throw; the clip
// stays empty and keeps the reason in Problem().
TEST_F(GeneratedClipTest, ALateFileThatArrivesBrokenPlaysSilentAndIsReportedOnce) {
    generated.Write("words/index.json", R"({"words": {"cat": "cat.wav"}})");
    content.Loader().SetGeneratedFilesArriveLate(true);
    const std::shared_ptr<const AudioClip> clip = content.Loader().Load<AudioClip>("words/cat");
    generated.Write("words/cat.wav", "OggS, not a WAV file");
    World world;
    world.Log().SetEcho(false);
    world.Service<Audio>().Play(*clip, 1);
    // The second play gives the service a chance to report again. The log must still hold one
    // line, while the recording backend holds both plays.
    world.Service<Audio>().Play(*clip, 1);
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_NE(clip->Problem().find("RIFF header"), std::string::npos) << clip->Problem();
    // Comparing find() with 0 accepts only lines that begin with this text, so a mention further
    // along a line is not counted.
    EXPECT_EQ(std::count_if(world.Log().Lines().begin(), world.Log().Lines().end(),
                            [](const std::string& line) { return line.find("AUDIO: clip words/cat plays silent") == 0; }),
              1);
    EXPECT_EQ(world.Service<Audio>().Recording()->Played().size(), 2u) << "still traced and handed on";
}

TEST_F(GeneratedClipTest, APackedClipIsReadAgainWhenFirstPlayedAndAGoneFilePlaysSilent) {
    std::ifstream in(std::filesystem::path(WORDRUN_TESTS_DIR) / "platform" / "fixtures" / "audio" / "chirp-mono-ima.wav",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    // The reference samples are decoded straight from memory, so they do not depend on the loader
    // or on reading the file a second time.
    const std::vector<std::int16_t> expected = ReadWav("chirp", AsBytes(bytes), "chirp.wav").Samples();
    generated.Write("words/cat.wav", bytes);
    generated.Write("words/dog.wav", bytes);
    const auto cat = content.Loader().Load<AudioClip>("words/cat");
    const auto dog = content.Loader().Load<AudioClip>("words/dog");
    for (const auto& clip : {cat, dog}) {
        EXPECT_EQ(clip->FrameCount(), 1300u);
        EXPECT_GT(clip->Peak(), 0.1f);
        // This is asked after FrameCount() and Peak(), so neither of those may leave samples in
        // memory.
        EXPECT_EQ(clip->HeldBytes(), 0u) << "only the file's name is kept";
    }
    EXPECT_EQ(cat->Samples(), expected);
    EXPECT_TRUE(cat->Problem().empty()) << cat->Problem();

    // The file goes after the load but before the samples are first wanted. As the clip holds no
    // bytes of its own, the second read must fail, and it shows as empty samples and a problem
    // naming the file, not as an exception.
    std::filesystem::remove(generated.Loader().Root() / "words/dog.wav");
    EXPECT_TRUE(dog->Samples().empty());
    EXPECT_NE(dog->Problem().find("words/dog.wav"), std::string::npos) << dog->Problem();
}

TEST_F(GeneratedClipTest, ANameThatClimbsOutIsRefusedBeforeTheGeneratedFolderIsTried) {
    // Joined to a sounds folder, "../cat.wav" would point at this very file, so the exception
    // shows that the name itself is refused and not merely that nothing was found.
    generated.Write("cat.wav", MakeWav({}));
    EXPECT_THROW(content.Loader().Load<AudioClip>("../cat"), ContentError);
}

}  // namespace
