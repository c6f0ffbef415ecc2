// WavBytes - builds small WAV files in memory for tests, field by field, so a test can break one field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Describes a WAV file that MakeWav turns into bytes: the fields become a "fmt " chunk, the
// samples a "data" chunk, and both go inside a RIFF wrapper. The defaults give a valid file, so a
// test sets only what it wants to differ. Samples are written as 16 bits whatever `bits` says.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bits = 16;
    std::int32_t blockAlign = -1;  // -1: channels * bits / 8
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767};
    std::string chunkBeforeData;  // raw bytes of extra chunks placed between "fmt " and "data"
    bool withFmt = true;
    bool withData = true;
};

inline void PutU16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

inline void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

inline std::string Chunk(const std::string& tag, const std::string& body) {
    std::string out = tag;
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    // The pad byte is not counted in the size: a body of "odd" is stored with size 3 but takes
    // four bytes.
    if (body.size() % 2) out += '\0';
    return out;
}

inline std::string MakeWav(const WavSpec& s) {
    std::string fmt;
    PutU16(fmt, s.format);
    PutU16(fmt, s.channels);
    PutU32(fmt, s.sampleRate);
    // Only a negative value is worked out from the other fields; zero or a wrong number is written
    // as given.
    const std::uint32_t align = s.blockAlign >= 0 ? static_cast<std::uint32_t>(s.blockAlign) : s.channels * s.bits / 8u;
    PutU32(fmt, s.sampleRate * align);
    PutU16(fmt, align);
    PutU16(fmt, s.bits);
    std::string data;
    for (std::int16_t v : s.samples) PutU16(data, static_cast<std::uint16_t>(v));
    std::string body = "WAVE";
    if (s.withFmt) body += Chunk("fmt ", fmt);
    body += s.chunkBeforeData;
    if (s.withData) body += Chunk("data", data);
    std::string out = "RIFF";
    // The size covers "WAVE" and the chunks, not the 8 bytes of the tag and the size itself: 4 +
    // 24 + 16 = 44 by default.
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

inline std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
