// WavReader - a small, strict WAV parser: little-endian fields read byte by byte, every size checked
// against the bytes that are really there.
#include "platform/audio/WavReader.h"

#include <optional>

#include "platform/audio/ImaAdpcm.h"
#include "platform/content/ContentError.h"

namespace {

// Walks the chunks of a WAV file once, remembers the format, the sample bytes and an optional
// frame count, and builds the clip only after the walk. Because nothing is decoded inside the
// loop, "fmt " and "data" may come in either order. PCM is unpacked into samples at once, while
// IMA ADPCM has its block headers checked and is handed on still packed. The byte helpers do no
// bounds checks, so each use of them follows a size check, and every fault leaves through Fail as
// an exception.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatImaAdpcm = 0x11;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Needs `at + 1` to lie inside `b`. Low byte first: the bytes 0x11 0x00 give 0x0011, which is 17.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The array reference takes exactly a four-letter literal plus its terminator, so a tag of another
// length does not compile. Four bytes from `at` must exist.
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

// Bytes outside printable ASCII become "?", so that binary data cannot garble the error message it
// is quoted in.
std::string Printable(std::span<const std::uint8_t> b, std::size_t at) {
    std::string s;
    for (std::size_t i = 0; i < 4; ++i) {
        char c = static_cast<char>(b[at + i]);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return "\"" + s + "\"";
}

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& problem) {
    throw ContentError(file, "", field, problem);
}

}  // namespace

AudioClip ReadWav(std::string name, std::span<const std::uint8_t> bytes, const std::string& file) {
    if (bytes.size() < 12)
        Fail(file, "RIFF header", "the file is " + std::to_string(bytes.size()) + " bytes, too short for a WAV file");
    if (!Tag(bytes, 0, "RIFF"))
        Fail(file, "RIFF header", "expected \"RIFF\" at the start, found " + Printable(bytes, 0) + " (not a WAV file)");
    if (!Tag(bytes, 8, "WAVE")) Fail(file, "RIFF header", "expected the form \"WAVE\", found " + Printable(bytes, 8));

    struct Format {
        std::uint16_t tag, channels, bits, blockAlign;
        std::uint32_t rate;
    };
    // Empty means "not seen yet". That state makes the first chunk of a kind win and lets the
    // checks after the loop tell a missing chunk from an empty one.
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::optional<std::uint32_t> factFrames;

    std::size_t at = 12;
    // A chunk header takes 8 bytes; a shorter remainder at the end is ignored. The loop also ends
    // when a missing pad byte puts `at` one past the end.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::string chunk = Printable(bytes, at);
        // Compared by subtraction, which cannot wrap because the loop condition keeps `body`
        // within the file; `body + size` could overflow where size_t has 32 bits.
        if (size > bytes.size() - body)
            Fail(file, chunk + " chunk",
                 "claims " + std::to_string(size) + " bytes but only " + std::to_string(bytes.size() - body) +
                     " follow (a cut-off file?)");
        auto content = bytes.subspan(body, size);
        if (Tag(bytes, at, "fmt ") && !format) {
            if (size < 16) Fail(file, "fmt chunk", "is " + std::to_string(size) + " bytes, expected at least 16");
            std::uint16_t tag = U16(content, 0);
            // An extensible header shorter than 26 bytes has no sub-format to read, so its tag
            // stays as it is and the next check refuses it.
            if (tag == kFormatExtensible && size >= 26) tag = U16(content, 24);  // the sub-format's first field
            if (tag != kFormatPcm && tag != kFormatImaAdpcm)
                Fail(file, "fmt chunk.format",
                     "only uncompressed PCM (format 1) and IMA ADPCM (format 17) are supported, found format " +
                         std::to_string(tag));
            // The values follow the order of Format's members, not the file's: bits per sample
            // sits at byte 14, after the block size at byte 12.
            format = Format{tag, U16(content, 2), U16(content, 14), U16(content, 12), U32(content, 4)};
            if (format->channels != 1 && format->channels != 2)
                Fail(file, "fmt chunk.channels",
                     "expected 1 (mono) or 2 (stereo), found " + std::to_string(format->channels));
            if (format->rate == 0 || format->rate > 384000)
                Fail(file, "fmt chunk.sampleRate",
                     "expected 1 to 384000 samples per second, found " + std::to_string(format->rate));
            const unsigned wantBits = tag == kFormatPcm ? 16 : 4;
            if (format->bits != wantBits)
                Fail(file, "fmt chunk.bitsPerSample",
                     tag == kFormatPcm ? "only 16-bit samples are supported, found " + std::to_string(format->bits) +
                                             "-bit (convert the file, for example with sox)"
                                       : "IMA ADPCM has 4-bit samples, found " + std::to_string(format->bits));
            // The samples are later read as tightly packed 16-bit values, so a frame must be 2
            // bytes for mono or 4 for stereo, with no padding.
            if (tag == kFormatPcm && format->blockAlign != format->channels * 2)
                Fail(file, "fmt chunk.blockAlign",
                     "expected " + std::to_string(format->channels * 2) + " for " + std::to_string(format->channels) +
                         " channel(s) of 16 bits, found " + std::to_string(format->blockAlign));
            // Each channel's 4-byte header, then whole 4-byte runs of samples per channel.
            if (tag == kFormatImaAdpcm &&
                (format->blockAlign <= 4 * format->channels || format->blockAlign % (4 * format->channels) != 0))
                Fail(file, "fmt chunk.blockAlign",
                     "expected a multiple of " + std::to_string(4 * format->channels) + " bytes above " +
                         std::to_string(4 * format->channels) + " for IMA ADPCM blocks, found " +
                         std::to_string(format->blockAlign));
        } else if (Tag(bytes, at, "fact") && !factFrames && size >= 4) {
            factFrames = U32(content, 0);
        } else if (Tag(bytes, at, "data") && !data) {
            data = content;
        }
        // The pad byte is not counted in `size`: a 5-byte body at 20 ends at 25, and the next
        // chunk starts at 26.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }

    if (!format) Fail(file, "fmt chunk", "missing: the file does not say how its samples are laid out");
    if (!data) Fail(file, "data chunk", "missing: the file holds no samples");
    if (format->tag == kFormatImaAdpcm) {
        const std::size_t perBlock = ImaAdpcmSamplesPerBlock(format->blockAlign, format->channels);
        // Rounds up so that a short last block counts: 1000 bytes in blocks of 256 give 1255 / 256
        // = 4. The format check has already ruled out a block size of zero.
        const std::size_t blocks = (data->size() + format->blockAlign - 1) / format->blockAlign;
        // The "fact" count can only lower the limit, cutting the padding of the last block; a
        // count above what the blocks can hold is capped.
        const std::size_t limit = factFrames ? std::min<std::size_t>(*factFrames, blocks * perBlock) : blocks * perBlock;
        // Every block header is checked here (only a header can be broken), so that a fault is reported
        // while the file is named; the clip keeps the blocks and decodes them when its samples or its
        // peak are first needed (a catalogue loads many clips that a session never plays).
        const std::size_t frames = CountImaAdpcmFrames(*data, format->channels, format->blockAlign, limit, file);
        // `data` only views the caller's bytes, so the packed clip is given a copy of its own.
        return AudioClip::Packed(std::move(name), static_cast<int>(format->rate), format->channels,
                                 std::vector<std::uint8_t>(data->begin(), data->end()), format->blockAlign, frames);
    }
    const std::size_t frameBytes = format->channels * 2u;
    // For stereo, 6 bytes would be one and a half frames and are refused. No data at all passes
    // and gives a clip without samples.
    if (data->size() % frameBytes != 0)
        Fail(file, "data chunk",
             "holds " + std::to_string(data->size()) + " bytes, not a whole number of " + std::to_string(frameBytes) +
                 "-byte sample frames");

    std::vector<std::int16_t> samples(data->size() / 2);
    // The cast reads the 16 bits as two's complement: 0xFFFF becomes -1 and 0x8000 becomes -32768.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(*data, 2 * i));
    return AudioClip(std::move(name), static_cast<int>(format->rate), format->channels, std::move(samples));
}
