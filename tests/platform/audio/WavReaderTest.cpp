// WAV reading: good files give their samples; each kind of broken header is refused naming its field.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "WavBytes.h"
#include "platform/audio/WavReader.h"
#include "platform/content/ContentError.h"
#include "support/ExpectThrown.h"

namespace {

// Passes bytes built by MakeWav to ReadWav and checks either the clip or the error. Good files are
// compared field by field with the spec they came from. Broken ones come from a table whose rows
// each spoil one thing, through a changed spec or by editing the finished bytes.
TEST(WavReader, ReadsMonoSamples) {
    AudioClip clip = ReadWav("pop", Bytes(MakeWav({})), "sounds/pop.wav");
    EXPECT_EQ(clip.Name(), "pop");
    EXPECT_EQ(clip.SampleRate(), 8000);
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(clip.Samples(), (std::vector<std::int16_t>{0, 1000, -1000, 32767}));
    EXPECT_DOUBLE_EQ(clip.DurationSeconds(), 4.0 / 8000);
}

TEST(WavReader, ReadsStereoAndSkipsOtherChunksWithTheirPadding) {
    WavSpec s;
    s.channels = 2;
    s.sampleRate = 44100;
    s.samples = {1, -1, 2, -2, 3, -3};
    // A reader that skipped only the three counted bytes would land on the pad byte and miss the
    // "data" tag after it.
    s.chunkBeforeData = Chunk("LIST", "odd");  // three bytes and a pad byte
    AudioClip clip = ReadWav("song", Bytes(MakeWav(s)), "sounds/song.wav");
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.FrameCount(), 3u);
    EXPECT_EQ(clip.Samples(), s.samples);
}

// The bytes come from a function, so each broken file is built only when its own row runs.
struct BrokenWav {
    const char* what;
    std::function<std::string()> bytes;
    const char* field;
    const char* problem;
};

// Starts from a fresh default spec each time, so the change made by `change` is the sole
// difference from a good file.
std::string With(std::function<void(WavSpec&)> change) {
    WavSpec s;
    change(s);
    return MakeWav(s);
}

TEST(WavReader, BrokenHeadersNameTheField) {
    const BrokenWav cases[] = {
        {"too short", [] { return std::string("RIFF"); }, "RIFF header", "too short"},
        {"not RIFF", [] { return "OggS" + MakeWav({}).substr(4); }, "RIFF header", "not a WAV file"},
        {"not WAVE",
         [] {
             std::string w = MakeWav({});
             // Byte 8 follows the "RIFF" tag and its size. The new tag is also four characters
             // long, so nothing after it moves.
             return w.replace(8, 4, "AVI ");
         },
         "RIFF header", "\"AVI \""},
        {"compressed", [] { return With([](WavSpec& s) { s.format = 3; }); }, "fmt chunk.format", "found format 3"},
        {"eight bits", [] { return With([](WavSpec& s) { s.bits = 8; }); }, "fmt chunk.bitsPerSample", "found 8-bit"},
        {"six channels", [] { return With([](WavSpec& s) { s.channels = 6; }); }, "fmt chunk.channels", "found 6"},
        {"no rate", [] { return With([](WavSpec& s) { s.sampleRate = 0; }); }, "fmt chunk.sampleRate", "found 0"},
        {"bad block align", [] { return With([](WavSpec& s) { s.blockAlign = 3; }); }, "fmt chunk.blockAlign",
         "found 3"},
        {"no fmt", [] { return With([](WavSpec& s) { s.withFmt = false; }); }, "fmt chunk", "missing"},
        {"no data", [] { return With([](WavSpec& s) { s.withData = false; }); }, "data chunk", "missing"},
        {"cut off",
         [] {
             std::string w = MakeWav({});
             // The four default samples take 8 bytes at the end of the file, so dropping 3 leaves
             // 5 while the chunk's size still says 8.
             return w.substr(0, w.size() - 3);
         },
         "\"data\" chunk", "claims 8 bytes but only 5 follow"},
        {"half a stereo frame",
         [] {
             return With([](WavSpec& s) {
                 s.channels = 2;
                 // Three samples are 6 bytes, which is one and a half stereo frames of 4 bytes.
                 s.samples = {1, 2, 3};
             });
         },
         "data chunk", "not a whole number of 4-byte sample frames"},
    };
    for (const BrokenWav& c : cases) {
        SCOPED_TRACE(c.what);
        // The name "x" and the path differ on purpose in form: the error has to carry the path,
        // not the clip's name.
        ExpectContentError([&] { ReadWav("x", Bytes(c.bytes()), "sounds/x.wav"); },
                           {.file = "sounds/x.wav", .field = c.field, .problem = c.problem});
    }
}

}  // namespace
