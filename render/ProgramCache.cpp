// ProgramCache - the file of one program: a header, the key it was stored under, the driver's binary.
#include "render/ProgramCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "platform/core/Fnv1a.h"

namespace {
#ifndef __EMSCRIPTEN__
// The file, in the byte order of the machine that wrote it (the cache never leaves it):
//   magic[8]  "WRPROG1\n"
//   u32       key length       u32 binary format      u64 binary length
//   u64       FNV-1a of the key bytes and then the binary bytes
//   key bytes, binary bytes
constexpr char kMagic[8] = {'W', 'R', 'P', 'R', 'O', 'G', '1', '\n'};
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4 + 4 + 8 + 8;
// Far above any program's binary (a few KiB to a few hundred); a bigger file is not read.
constexpr std::uintmax_t kLargestFile = 64u << 20;

struct Header {
    std::uint32_t keyLength = 0;
    std::uint32_t format = 0;
    std::uint64_t binaryLength = 0;
    std::uint64_t checksum = 0;
};

std::uint64_t Checksum(const std::string& key, const unsigned char* binary, std::size_t size) {
    return Fnv1a().Add(key).AddBytes(binary, size).Value();
}

#endif

std::string ContextString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Whether the current context can hand programs out as binaries and take them back.
bool ContextKeepsBinaries() {
#ifdef __EMSCRIPTEN__
    return false;  // WebGL has no program binaries
#else
    if (epoxy_is_desktop_gl() && epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary"))
        return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
#endif
}

#ifndef __EMSCRIPTEN__
std::optional<std::vector<unsigned char>> ReadWhole(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size < kHeaderBytes || size > kLargestFile) return std::nullopt;
    // stdio, not iostreams: the web build links this file too, and iostreams would add ~35 KB to its download.
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    if (read != bytes.size()) return std::nullopt;
    return bytes;
}
#endif
}  // namespace

ProgramCache ProgramCache::Open(std::filesystem::path folder) {
    ProgramCache cache;
    if (folder.empty() || !ContextKeepsBinaries()) return cache;
    cache.enabled_ = true;
    cache.folder_ = std::move(folder);
    cache.driver_ = ContextString(GL_VENDOR) + "\n" + ContextString(GL_RENDERER) + "\n" + ContextString(GL_VERSION) +
                    "\n" + ContextString(GL_SHADING_LANGUAGE_VERSION) + "\n";
    return cache;
}

std::string ProgramCache::Key(const std::string& vertexSource, const std::string& fragmentSource) const {
    // The lengths keep the pieces apart: no two different pairs of sources make the same key.
    return driver_ + std::to_string(vertexSource.size()) + "\n" + vertexSource + std::to_string(fragmentSource.size()) +
           "\n" + fragmentSource;
}

std::filesystem::path ProgramCache::FileFor(const std::string& vertexSource, const std::string& fragmentSource) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(Fnv1a().Add(Key(vertexSource, fragmentSource)).Value()));
    return folder_ / name;
}

#ifdef __EMSCRIPTEN__
// WebGL hands out no program binaries, so the cache is never enabled there, and the file code stays out
// of the web download.
std::optional<GlProgram> ProgramCache::Load(const std::string&, const std::string&) const { return std::nullopt; }
void ProgramCache::Store(const GlProgram&, const std::string&, const std::string&) const {}
#else
std::optional<GlProgram> ProgramCache::Load(const std::string& vertexSource, const std::string& fragmentSource) const {
    if (!enabled_) return std::nullopt;
    const auto bytes = ReadWhole(FileFor(vertexSource, fragmentSource));
    if (!bytes || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    Header h;
    const unsigned char* at = bytes->data() + sizeof kMagic;
    std::memcpy(&h.keyLength, at, 4);
    std::memcpy(&h.format, at + 4, 4);
    std::memcpy(&h.binaryLength, at + 8, 8);
    std::memcpy(&h.checksum, at + 16, 8);
    const std::string key = Key(vertexSource, fragmentSource);
    if (h.keyLength != key.size() || h.binaryLength == 0 ||
        h.binaryLength != bytes->size() - kHeaderBytes - static_cast<std::uint64_t>(key.size()))
        return std::nullopt;
    const unsigned char* storedKey = bytes->data() + kHeaderBytes;
    const unsigned char* binary = storedKey + key.size();
    const auto binarySize = static_cast<std::size_t>(h.binaryLength);
    if (std::memcmp(storedKey, key.data(), key.size()) != 0 || Checksum(key, binary, binarySize) != h.checksum)
        return std::nullopt;
    return GlProgram::FromBinary(static_cast<GLenum>(h.format), binary, binarySize);
}

void ProgramCache::Store(const GlProgram& program, const std::string& vertexSource,
                         const std::string& fragmentSource) const {
    if (!enabled_) return;
    const auto binary = program.ReadBinary();
    if (!binary) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return;
    const std::string key = Key(vertexSource, fragmentSource);
    Header h;
    h.keyLength = static_cast<std::uint32_t>(key.size());
    h.format = static_cast<std::uint32_t>(binary->format);
    h.binaryLength = binary->bytes.size();
    h.checksum = Checksum(key, binary->bytes.data(), binary->bytes.size());
    std::vector<unsigned char> bytes(kHeaderBytes);
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    std::memcpy(bytes.data() + sizeof kMagic, &h.keyLength, 4);
    std::memcpy(bytes.data() + sizeof kMagic + 4, &h.format, 4);
    std::memcpy(bytes.data() + sizeof kMagic + 8, &h.binaryLength, 8);
    std::memcpy(bytes.data() + sizeof kMagic + 16, &h.checksum, 8);
    bytes.insert(bytes.end(), key.begin(), key.end());
    bytes.insert(bytes.end(), binary->bytes.begin(), binary->bytes.end());

    // Written beside and renamed over: a game started at the same time, or one stopped halfway through
    // the write, never reads half a file.
    const std::filesystem::path file = FileFor(vertexSource, fragmentSource);
    std::filesystem::path partial = file;
    partial += "." + std::to_string(static_cast<long long>(getpid())) + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out && std::fclose(out) != 0) written = false;
    if (!written) {
        std::filesystem::remove(partial, ec);
        return;
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) std::filesystem::remove(partial, ec);
}
#endif
