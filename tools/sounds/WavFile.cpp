// WavFile - encodes 16-bit mono PCM samples as a RIFF WAVE file, and reads such files back.
#include "tools/sounds/WavFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// Builds a complete WAVE image in memory from 16-bit mono samples, and parses such files back into
// samples. Encoding sizes the buffer from the sample count and fills it front to back, so the
// order of the writer calls is the file layout. Files are written under a sibling name and renamed
// over the target, so a failed write leaves an earlier target as it was. Reading is looser than
// writing: it walks the chunks, skips unknown ones and returns at the first data chunk, which must
// follow a fmt chunk.
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// 12 bytes for RIFF, its size and WAVE, 24 for the fmt chunk and 8 for the data chunk's tag and
// size. It must match the header writes in EncodeWav, which sizes its buffer from it.
constexpr std::uint32_t kHeaderBytes = 44;

// Writes little-endian fields at a running offset into a buffer sized up front.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // Taking an array of exactly five characters, four and the terminator, makes a tag of the
    // wrong length a compile error.
    void Text(const char (&text)[5]) {
        for (int i = 0; i < 4; ++i) {
            bytes_[at_++] = static_cast<std::uint8_t>(text[i]);
        }
    }
    void U16(std::uint16_t value) {
        bytes_[at_++] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[at_++] = static_cast<std::uint8_t>(value >> 8);
    }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_[at_++] = static_cast<std::uint8_t>((value >> shift) & 0xFF);
        }
    }

private:
    std::vector<std::uint8_t>& bytes_;
    // Moves on with each byte written; the buffer must already have room for all of them, as the
    // writer never grows it.
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("EncodeWav: the sample rate must be positive");
    }
    constexpr std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);
    std::vector<std::uint8_t> out(kHeaderBytes + dataBytes);
    ByteWriter writer(out);
    writer.Text("RIFF");
    // The RIFF size leaves out its own tag and size field: 100 samples give 200 data bytes, so 236
    // here in a file of 244.
    writer.U32(kHeaderBytes - 8 + dataBytes);
    writer.Text("WAVE");
    writer.Text("fmt ");
    writer.U32(16);
    writer.U16(kPcmFormat);
    writer.U16(kChannels);
    writer.U32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 22050 Hz at 2 bytes a sample gives 44100.
    writer.U32(static_cast<std::uint32_t>(sampleRate) * blockAlign);
    writer.U16(blockAlign);
    writer.U16(kBitsPerSample);
    writer.Text("data");
    writer.U32(dataBytes);
    for (const std::int16_t sample : samples) {
        // The cast keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE FF.
        writer.U16(static_cast<std::uint16_t>(sample));
    }
    return out;
}

void WriteWavFile(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sampleRate) {
    WriteWavBytes(path, EncodeWav(samples, sampleRate));
}

void WriteWavBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    // Appending to the full path keeps the temporary file in the target's folder, so the rename
    // doesn't have to cross file systems.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a write that fails only at that point still shows
        // in the check below.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error(path.string() + ": cannot write the WAV file");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(path.string() + ": cannot write the WAV file: " + error.message());
    }
}

namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit. The caller makes sure four bytes exist at the offset.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

MonoPcm ReadMonoPcmWavFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot open the WAV file");
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Always throws, so the code after a call to it can rely on the condition that was tested.
    const auto fail = [&](const std::string& problem) {
        throw std::runtime_error(path.string() + ": " + problem);
    };
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        fail("not a RIFF WAVE file");
    }
    MonoPcm pcm;
    bool haveFormat = false;
    // Chunks start after RIFF, the size field and WAVE; the RIFF size itself is not consulted.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t body = at + 8;
        // A writer that streamed its output may leave the data size at a huge placeholder: take what is there.
        const std::size_t size = std::min<std::size_t>(ReadU32(bytes, at + 4), bytes.size() - body);
        if (HasTag(bytes, at, "fmt ")) {
            // Within the chunk's body the format is at 0, the channels at 2, the rate at 4 and the
            // bits per sample at 14, hence the minimum of 16 bytes.
            if (size < 16 || ReadU16(bytes, body) != kPcmFormat || ReadU16(bytes, body + 2) != 1 ||
                ReadU16(bytes, body + 14) != kBitsPerSample) {
                fail("expected 16-bit mono PCM");
            }
            pcm.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            haveFormat = true;
        } else if (HasTag(bytes, at, "data")) {
            if (!haveFormat) {
                fail("the data chunk comes before the fmt chunk");
            }
            // An odd last byte is dropped: 5 bytes give 2 samples.
            pcm.samples.resize(size / 2);
            for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
                pcm.samples[i] = static_cast<std::int16_t>(ReadU16(bytes, body + 2 * i));
            }
            return pcm;
        }
        // Chunks are padded to an even length that their size field doesn't count: a body at 20
        // with size 5 puts the next chunk at 26.
        at = body + size + (size & 1u);
    }
    fail("no data chunk");
    return pcm;
}
