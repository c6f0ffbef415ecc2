// The program cache: a renderer started on a filled cache compiles nothing and draws the same pixels; a
// damaged, cut, foreign or refused file is compiled again and replaced; without a folder nothing is kept.
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/core/Fnv1a.h"
#include "platform/ui/Image.h"
#include "render/LazyProgram.h"
#include "render/ProgramCache.h"
#include "render/ShaderSources.h"
#include "RenderFixture.h"
#include "support/ScratchFolder.h"

namespace {

using ProgramCaches = RenderFixture;

// Exercises the cache on a real GL context, both through whole renderers and file by file. The
// vertex and fragment sources together are the key: FileFor turns them into a path, Store writes
// the linked program there, and Load gives it back only if the file fits. LazyProgram sits on top,
// trying the cache first and otherwise compiling and storing. These strings must equal what
// LazyProgram assembles from the same bodies and defines, or the tests would look at a different
// file from the one it writes.
const std::string kVertex = ShaderSource(ShaderDialect::Desktop330, kSpriteVertexBody);
const std::string kFlat = ShaderSource(ShaderDialect::Desktop330, kSpriteFragmentBody, kSpriteModeDefines[0]);
const std::string kGlyph = ShaderSource(ShaderDialect::Desktop330, kSpriteFragmentBody, kSpriteModeDefines[2]);

// The error code overload makes a folder that cannot be opened count as 0 files instead of
// throwing.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// Stores the flat sprite program in `cache`; the stored file's bytes.
std::string StoreFlat(const ProgramCache& cache) {
    std::string error;
    auto program = GlProgram::Build(kVertex, kFlat, error, true);
    EXPECT_TRUE(program) << error;
    if (program) cache.Store(*program, kVertex, kFlat);
    return ReadFileBytes(cache.FileFor(kVertex, kFlat));
}

TEST_F(ProgramCaches, ARendererStartedOnAFilledCacheCompilesNothingAndDrawsTheSame) {
    // Any folder name that is not empty will do here: the question is whether the context can hand
    // out program binaries at all.
    if (!ProgramCache::Open("/unused").Enabled()) GTEST_SKIP() << "this context gives no program binaries";
    ScratchFolder scratch("program-cache");
    AddShape(MeshShape::Sphere, {0, 0, 5}, {0.9f, 0.3f, 0.2f, 1});
    world.CreateObject("Panel").AddComponent<Image>().SetColor({0.2f, 0.8f, 0.4f, 0.5f});
    world.Step(0.02f);

    RendererSettings plain = DefaultRendererSettings();
    auto compiledEveryTime = MakeRenderer(plain);
    const Frame expected = Render(*compiledEveryTime);
    RendererSettings cached = plain;
    cached.programCache = scratch / "programs";
    auto filling = MakeRenderer(cached);
    // Taken before the first frame. Drawing may build more programs, so the file count below is
    // compared with a fresh ProgramsCompiled().
    const std::size_t programs = filling->ProgramsCompiled();
    EXPECT_GE(programs, 3u) << "the programs every screen draws with are built at the start";
    const Frame filled = Render(*filling);
    EXPECT_EQ(FilesIn(scratch / "programs"), filling->ProgramsCompiled()) << "one file for each program built";

    // Created only after the filling renderer has drawn, so that the programs first needed by a
    // frame are in the folder as well.
    auto loading = MakeRenderer(cached);
    EXPECT_EQ(loading->ProgramsCompiled(), 0u);
    const Frame loaded = Render(*loading);
    EXPECT_EQ(loading->ProgramsCompiled(), 0u) << "the frame's own programs came from the cache too";
    EXPECT_TRUE(filled.rgba == expected.rgba) << "a renderer that stores draws what one without a cache does";
    EXPECT_TRUE(loaded.rgba == expected.rgba) << "a program from the cache draws what the compiled one does";
}

TEST_F(ProgramCaches, AFileThatDoesNotFitIsCompiledAgainAndReplaced) {
    if (!ProgramCache::Open("/unused").Enabled()) GTEST_SKIP() << "this context gives no program binaries";
    // The header is 8 bytes of magic, key length, format, binary length and a checksum (32 bytes); the
    // key follows, then the binary.
    constexpr std::size_t kHeader = 32;
    struct Damage {
        const char* name;
        std::function<std::string(const std::string& stored, const ProgramCache& cache)> make;
    };
    // Each entry returns the bytes to put in place of the flat program's file. Byte 34, the third
    // of the key, is changed in one, and the third byte from the end, inside the binary, in
    // another.
    const Damage damages[] = {
        {"Empty", [](const std::string&, const ProgramCache&) { return std::string(); }},
        {"CutShort", [](const std::string& s, const ProgramCache&) { return s.substr(0, s.size() - 7); }},
        {"LongerThanItSays", [](const std::string& s, const ProgramCache&) { return s + "tail"; }},
        {"OtherMagic", [](std::string s, const ProgramCache&) { s[0] = 'X'; return s; }},
        {"BinaryByteChanged", [](std::string s, const ProgramCache&) { s[s.size() - 3] ^= 0x5a; return s; }},
        {"KeyByteChanged", [](std::string s, const ProgramCache&) { s[kHeader + 2] ^= 0x20; return s; }},
        {"AnotherProgramsFile",
         [](const std::string&, const ProgramCache& cache) {
             // The glyph program's file is whole, with matching lengths and checksum, so only the
             // key stored in it shows that it does not belong under the flat program's name.
             std::string error;
             auto glyph = GlProgram::Build(kVertex, kGlyph, error, true);
             if (glyph) cache.Store(*glyph, kVertex, kGlyph);
             return ReadFileBytes(cache.FileFor(kVertex, kGlyph));
         }},
        // Everything checks out but the driver refuses the bytes (as after a driver update).
        {"BinaryTheDriverRefuses",
         [](std::string s, const ProgramCache&) {
             std::uint32_t keyLength = 0;
             std::memcpy(&keyLength, s.data() + 8, 4);
             const std::size_t binary = kHeader + keyLength;
             for (std::size_t i = binary; i < s.size(); ++i) s[i] = static_cast<char>(i * 7);
             // The checksum runs over the key and then the binary and fills the header's last 8
             // bytes, from 24. Without a new one the file would be refused for its checksum and
             // the driver would never see the bytes.
             const std::uint64_t sum =
                 Fnv1a().Add(std::string_view(s).substr(kHeader, keyLength)).Add(std::string_view(s).substr(binary)).Value();
             std::memcpy(s.data() + 24, &sum, 8);
             return s;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        ScratchFolder scratch("program-cache");
        const ProgramCache cache = ProgramCache::Open(scratch.Path());
        const std::string stored = StoreFlat(cache);
        ASSERT_GT(stored.size(), kHeader);
        ASSERT_TRUE(cache.Load(kVertex, kFlat)) << "the file as stored loads";

        // The damaged bytes are made before the write begins, so a case that stores another
        // program through the cache has finished by then.
        WriteFileBytes(cache.FileFor(kVertex, kFlat), d.make(stored, cache));
        EXPECT_FALSE(cache.Load(kVertex, kFlat));
        // GL keeps an error until it is asked for, so one left by a refused binary would turn up
        // at some later, unrelated check.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a refused file leaves no GL error behind";

        LazyProgram program(kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[0], "flat");
        program.UseCache(&cache);
        ASSERT_NE(program.Get(), nullptr) << program.Failure();
        EXPECT_FALSE(program.FromCache()) << "compiled from its sources";
        // The same Load failed a few lines up, so success now means that Get() has replaced the
        // damaged file.
        EXPECT_TRUE(cache.Load(kVertex, kFlat)) << "and stored again";
    }
}

// Needs no skip: an empty folder name turns the cache off whether or not the context gives
// binaries.
TEST_F(ProgramCaches, WithoutAFolderNothingIsKept) {
    const ProgramCache none = ProgramCache::Open("");
    EXPECT_FALSE(none.Enabled());
    EXPECT_FALSE(none.Load(kVertex, kFlat));
    LazyProgram program(kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[0], "flat");
    program.UseCache(&none);
    EXPECT_NE(program.Get(), nullptr) << program.Failure();
    EXPECT_FALSE(program.FromCache());
}

TEST_F(ProgramCaches, EachPairOfSourcesHasItsOwnFile) {
    if (!ProgramCache::Open("/unused").Enabled()) GTEST_SKIP() << "this context gives no program binaries";
    ScratchFolder scratch("program-cache");
    const ProgramCache cache = ProgramCache::Open(scratch.Path());
    EXPECT_NE(cache.FileFor(kVertex, kFlat), cache.FileFor(kVertex, kGlyph));
    // Both pairs join to the same text and differ only in where it is split, so a name made from
    // the joined text alone would be the same for both.
    EXPECT_NE(cache.FileFor(kVertex + kFlat, ""), cache.FileFor(kVertex, kFlat)) << "the pieces are kept apart";
    StoreFlat(cache);
    EXPECT_TRUE(cache.Load(kVertex, kFlat));
    EXPECT_FALSE(cache.Load(kVertex, kGlyph)) << "nothing is stored for the glyph program";
}

}  // namespace
