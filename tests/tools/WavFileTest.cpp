// Tests of the WAV writer: its bytes parse back, with an independent reader, into the same samples.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"
#include "tools/sounds/WavFile.h"

namespace {

// Encodes samples with EncodeWav and takes the bytes apart again with three small little-endian
// readers that share no code with the writer, so a mistake in byte order cannot cancel itself out.
// The second test ties WriteWavFile to EncodeWav by comparing a written file with the encoded
// bytes. The readers do no bounds checks, so the total size is asserted before they are used.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Bytes are promoted to int before shifting. Only the top one can reach the sign bit when
    // moved up by 24, so it is made unsigned first.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4);
}

}  // namespace

TEST(WavFile, HeaderFieldsAndSamplesParseBack) {
    // Full-scale extremes, zero and odd values: catches byte order and sign mistakes.
    std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 12345, -12345, 256, -256};
    // Keeps the nine values above and fills the rest with 7.
    samples.resize(4410, 7);  // a tenth of a second at 44.1 kHz
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, 44100);

    // 44 header bytes plus 4410 samples of two bytes make 8864.
    ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 8864 - 8 = 8856.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1u);       // PCM
    EXPECT_EQ(U16(bytes, 22), 1u);       // mono
    EXPECT_EQ(U32(bytes, 24), 44100u);   // sample rate
    EXPECT_EQ(U32(bytes, 28), 88200u);   // byte rate
    EXPECT_EQ(U16(bytes, 32), 2u);       // block align
    EXPECT_EQ(U16(bytes, 34), 16u);      // bits per sample
    EXPECT_EQ(Tag(bytes, 36), "data");
    const std::uint32_t dataBytes = U32(bytes, 40);
    EXPECT_EQ(dataBytes, samples.size() * 2);

    const std::size_t sampleCount = dataBytes / U16(bytes, 32);
    // 8820 data bytes / 2 per sample = 4410 samples, and 4410 / 44100 = 0.1 s.
    EXPECT_DOUBLE_EQ(static_cast<double>(sampleCount) / U32(bytes, 24), 0.1);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        // The cast brings the sign back: the bytes FF FF read as 65535 and become -1.
        ASSERT_EQ(static_cast<std::int16_t>(U16(bytes, 44 + 2 * i)), samples[i]) << "sample " << i;
    }
}

TEST(WavFile, FileHoldsTheEncodedBytesAndAFailedWriteNamesTheFile) {
    const ScratchFolder folder;
    const std::vector<std::int16_t> samples = {100, -100, 200};
    const auto path = folder.Path() / "beep.wav";
    WriteWavFile(path, samples, 22050);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodeWav(samples, 22050));

    // The parent folder does not exist, so the file cannot be opened.
    const auto unwritable = folder.Path() / "no-such-folder" / "beep.wav";
    if (auto error = ExpectThrown<std::runtime_error>([&] { WriteWavFile(unwritable, samples, 22050); })) {
        EXPECT_NE(std::string(error->what()).find(unwritable.string()), std::string::npos) << error->what();
    }
}
