// IMA ADPCM WAV files: files that sox encoded decode to exactly the samples sox decodes from them (mono
// and stereo, the padded last block cut at the "fact" count); broken ADPCM fields are refused by name.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/ImaAdpcm.h"
#include "platform/audio/WavReader.h"
#include "platform/content/ContentError.h"
#include "support/ExpectThrown.h"

namespace {

// Checks ADPCM decoding against reference fixtures, then checks the decoder against its own
// shortcuts. Fixtures come in pairs with one stem: a .wav to decode and an .s16 with the expected
// raw samples. Files are read whole into memory, which lets tests alter single bytes at fixed
// offsets before calling ReadWav. Made-up blocks go through DecodeImaAdpcm, and the result is
// compared with the calls that return just counts and the peak.
std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(WORDRUN_TESTS_DIR) / "platform" / "fixtures" / "audio" / name;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An ASSERT cannot be used in a function that returns a value, so a missing fixture is
    // reported here and an empty vector goes on to the caller.
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    // The low byte comes first: E8 03 gives 0x03E8, which is 1000, and 18 FC gives 0xFC18, which
    // the cast turns into -1000.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

// Byte offsets in sox's files: a 20-byte "fmt " chunk, a "fact" chunk, then "data".
constexpr std::size_t kBitsAt = 34, kBlockAlignAt = 32, kFactChunkAt = 40, kDataSizeAt = 56, kFirstIndexAt = 62;

TEST(ImaAdpcm, DecodesWhatSoxEncodedToTheSamplesSoxDecodes) {
    // 1300 frames at 8 kHz: a rising chirp (left) and decaying noise (right), three blocks, the last padded.
    for (const char* name : {"chirp-mono-ima", "chirp-stereo-ima"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = ReadBytes(Fixture(std::string(name) + ".wav"));
        const std::vector<std::int16_t> expected = ReadSamples(Fixture(std::string(name) + ".s16"));
        const AudioClip clip = ReadWav(name, bytes, name);
        EXPECT_EQ(clip.SampleRate(), 8000);
        EXPECT_EQ(clip.FrameCount(), 1300u) << "known before the blocks are decoded";
        EXPECT_DOUBLE_EQ(clip.DurationSeconds(), 1300.0 / 8000);
        // For mono, 1300 samples take 2600 bytes unpacked, a third of which is 866; three blocks
        // of 256 bytes take 768. The check therefore passes only while the clip is still packed.
        EXPECT_LT(clip.HeldBytes(), expected.size() * sizeof(std::int16_t) / 3) << "kept packed until played";
        int loudest = 0;
        // Widened to int because the lowest sample, -32768, has no positive counterpart in 16
        // bits.
        for (const std::int16_t s : expected) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_FLOAT_EQ(clip.Peak(), static_cast<float>(loudest) / 32767.0f) << "measured from the blocks";
        EXPECT_LT(clip.HeldBytes(), expected.size() * sizeof(std::int16_t) / 3) << "the peak needs no samples";
        // Samples() is what unpacks the clip, so every check of the packed size has to stay above
        // this line. Afterwards the clip holds exactly the unpacked samples, so the packed blocks
        // must be gone. Stopping on a wrong size also keeps the loop below in range.
        ASSERT_EQ(clip.Samples().size(), expected.size());
        EXPECT_EQ(clip.HeldBytes(), expected.size() * sizeof(std::int16_t));
        EXPECT_EQ(clip.FrameCount(), 1300u);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(clip.Samples()[i], expected[i]) << "sample " << i;
    }
}

TEST(ImaAdpcm, WithoutAFactChunkEveryBlockIsDecoded) {
    std::vector<std::uint8_t> bytes = ReadBytes(Fixture("chirp-mono-ima.wav"));
    const std::vector<std::int16_t> expected = ReadSamples(Fixture("chirp-mono-ima.s16"));
    // Only the tag changes; the chunk's size stays right, so the reader can still step over it to
    // the data.
    bytes[kFactChunkAt] = 'j';  // now an unknown chunk, skipped
    const AudioClip clip = ReadWav("chirp", bytes, "chirp.wav");
    // A mono block of 256 bytes has a 4-byte header holding one sample and 252 bytes holding two
    // each: 1 + 504 = 505. Three blocks make 1515 frames, 215 more than the real sound.
    EXPECT_EQ(clip.FrameCount(), 3u * 505u);
    // This form compares as many samples as `expected` holds, 1300, and leaves the padding after
    // them unchecked.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), clip.Samples().begin()));
}

TEST(ImaAdpcm, TheCheckFindsTheFramesAndLoudestSampleThatDecodingMakes) {
    // Blocks of 16 bytes: mono 1 + 24 samples, stereo 1 + 8; data cut inside a block and limits below
    // and above what the data holds.
    const std::vector<std::uint8_t> data(16 * 3 + 9, 0x37);  // every header's step index 55
    // In 48 bytes there are 3 * 25 = 75 mono frames but 3 * 9 = 27 stereo frames, so the limit of
    // 30 lies below the one and above the other.
    for (const int channels : {1, 2})
        for (const std::size_t size : {data.size(), std::size_t{16 * 3}, std::size_t{16 + 9}})
            for (const std::size_t limit : {std::size_t{1}, std::size_t{20}, std::size_t{30}, std::size_t{1000}}) {
                SCOPED_TRACE(std::to_string(channels) + " channel(s), " + std::to_string(size) + " bytes, limit " +
                             std::to_string(limit));
                const auto bytes = std::span<const std::uint8_t>(data).first(size);
                const std::vector<std::int16_t> decoded = DecodeImaAdpcm(bytes, channels, 16, limit, "x.wav");
                const ImaAdpcmCheck check = CheckImaAdpcm(bytes, channels, 16, limit, "x.wav");
                // Decoded samples are interleaved, so 54 stereo samples are 27 frames.
                EXPECT_EQ(check.frames, decoded.size() / channels);
                EXPECT_EQ(CountImaAdpcmFrames(bytes, channels, 16, limit, "x.wav"), check.frames) << "from the headers alone";
                int loudest = 0;
                for (const std::int16_t s : decoded) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
                EXPECT_EQ(check.loudest, loudest);
            }
}

TEST(ImaAdpcm, BrokenFieldsAreRefusedByName) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        const char* field;
        const char* problem;
    };
    // Each row overwrites one byte of a good file. The block size 256 is stored as 00 01, so
    // clearing its second byte makes the field 0. Step indexes run from 0 to 88, so 89 is the
    // first bad one.
    const Case cases[] = {
        {"16 bits", kBitsAt, 16, "fmt chunk.bitsPerSample", "4-bit samples, found 16"},
        {"block of 0 bytes", kBlockAlignAt + 1, 0, "fmt chunk.blockAlign", "found 0"},
        {"step index 89", kFirstIndexAt, 89, "data chunk", "step index 89"},
        {"data shorter than a header", kDataSizeAt, 3, "data chunk", "too short for its 4-byte header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = ReadBytes(Fixture("chirp-mono-ima.wav"));
        bytes[c.at] = c.value;
        // The data size is 768, stored as 00 03. Writing 3 to the low byte alone would give 771,
        // so the next byte is cleared too. The data starts at byte 60, and the file is cut to
        // match the claimed 3 bytes, so that the short header is the fault found.
        if (c.at == kDataSizeAt) {
            bytes[kDataSizeAt + 1] = 0;
            bytes.resize(60 + 3);
        }
        // Samples() is never called here, so even a bad step index inside a block must be noticed
        // while the file is read.
        ExpectContentError([&] { ReadWav("x", bytes, "sounds/x.wav"); },
                           {.file = "sounds/x.wav", .field = c.field, .problem = c.problem});
    }
}

}  // namespace
