// RenderResources - program builds, mesh and texture uploads, and the look-ups that warn once.
#include "render/RenderResources.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/World.h"
#include "render/MipChain.h"
#include "render/PrimitiveMeshes.h"
#include "render/ShaderSources.h"

namespace {
// The initialiser is positional: the names must follow the order of MeshUniforms' fields. All of
// those are GLint, so two swapped names would still compile and send values to the wrong uniform.
MeshUniforms MeshLocations(const GlProgram& m) {
    return {m.Location("u_placement"),     m.Location("u_viewProjection"),
            m.Location("u_outlinePixels"), m.Location("u_pixelSpread"),    m.Location("u_color"),
            m.Location("u_lightDirection"), m.Location("u_ambient"),       m.Location("u_lit"),
            m.Location("u_uvRect"),        m.Location("u_picture")};
}

// With `mips` given, those are the levels below 0; otherwise, with `mipmaps`, they are made here.
GlTexture UploadTexture(GLenum format, int width, int height, const void* pixels, bool mipmaps,
                        const std::vector<MipLevel>* mips = nullptr) {
    GlTexture texture = GlTexture::Generate();
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    // Rows come without padding. With GL's default alignment of 4, a one-channel row of 5 pixels
    // would be read as 8 bytes and each following row would start too late.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    // A texture that has only level 0 needs GL_LINEAR here: GL's default minifying filter reads
    // mipmaps and would leave such a texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) {
        const int channels = format == GL_RED ? 1 : 4;
        int level = 1;
        std::vector<MipLevel> made;
        if (!mips) made = MakeMipChain(static_cast<const std::uint8_t*>(pixels), width, height, channels);
        // Level 0 is in place, so the first mip goes to level 1. No maximum level is set, so the
        // chain has to reach 1x1 for the texture to be complete: 64x16 needs levels 1 to 6.
        for (const MipLevel& mip : mips ? *mips : made)
            glTexImage2D(GL_TEXTURE_2D, level++, format == GL_RED ? GL_R8 : GL_RGBA8, mip.width, mip.height, 0, format,
                         GL_UNSIGNED_BYTE, mip.pixels.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The sprite program of `mode`; once built, its name and u_viewProjection go to `locations`.
LazyProgram SpriteProgramOf(SpriteMode mode, std::array<SpriteProgram, kSpriteModeCount>& locations) {
    const auto m = static_cast<std::size_t>(mode);
    // The set-up runs when the program is built, which can be long after this returns. So `m` is
    // captured by value, and `locations` by reference: that array has to stay where it is for as
    // long as the program can be built.
    return LazyProgram(kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[m],
                       "sprite (mode " + std::to_string(m) + ")", [m, &locations](const GlProgram& p) {
                           locations[m] = {p.Name(), p.Location("u_viewProjection")};
                           // A program keeps its sampler values, so setting them once per build is
                           // enough. They have to name the units that BindTextures fills.
                           SetUniform(p.Location("u_picture"), RenderResources::kPictureUnit);
                           SetUniform(p.Location("u_font"), RenderResources::kFontUnit);
                       });
}

std::string CodePointName(char32_t cp) {
    // Room for "U+", the eight hex digits a 32-bit value can need, and the terminator. Short
    // values are padded to four digits: U+00E9, but U+1F600.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}
}  // namespace

// The set-ups write into members of this object and must not run during construction: `mesh` is
// initialised after `meshProgram`, so its empty braces would wipe the locations. The sprite
// programs are looked up by the number of their SpriteMode, so their order here must be that of
// the enum's values.
RenderResources::RenderResources()
    : meshProgram(kMeshVertexBody, kMeshFragmentBody, {}, "mesh",
                  [this](const GlProgram& p) { mesh = MeshLocations(p); }),
      meshPictureProgram(kMeshVertexBody, kMeshFragmentBody, kMeshPictureDefines, "mesh picture",
                         [this](const GlProgram& p) { meshPicture = MeshLocations(p); }),
      spritePrograms_{SpriteProgramOf(SpriteMode::Flat, spriteLocations_), SpriteProgramOf(SpriteMode::Picture, spriteLocations_),
                      SpriteProgramOf(SpriteMode::Glyph, spriteLocations_), SpriteProgramOf(SpriteMode::SoftDisc, spriteLocations_)} {}

// Sprite mode m sits at 2 + m, after the two mesh programs. A program left out here would get no
// cache and its failure would not be reported.
std::array<LazyProgram*, 2 + kSpriteModeCount> RenderResources::Programs() {
    std::array<LazyProgram*, 2 + kSpriteModeCount> all{&meshProgram, &meshPictureProgram};
    for (std::size_t m = 0; m < kSpriteModeCount; ++m) all[2 + m] = &spritePrograms_[m];
    return all;
}

// Has to list the same programs as the overload above: ProgramsCompiled counts through this one.
std::array<const LazyProgram*, 2 + kSpriteModeCount> RenderResources::Programs() const {
    std::array<const LazyProgram*, 2 + kSpriteModeCount> all{&meshProgram, &meshPictureProgram};
    for (std::size_t m = 0; m < kSpriteModeCount; ++m) all[2 + m] = &spritePrograms_[m];
    return all;
}

bool RenderResources::Load(const RendererSettings& rendererSettings, PreparedFont prepared, std::string& error) {
    settings = rendererSettings;
    programCache_ = ProgramCache::Open(settings.programCache);
    // The cache is attached before the first Get below, so that those builds can already use it.
    // The programs keep a pointer to the member, which stays valid because this object cannot be
    // copied.
    for (LazyProgram* program : Programs()) program->UseCache(&programCache_);
    // The programs every screen draws with: if the driver cannot build them, nothing can be drawn.
    for (LazyProgram* program : {&meshProgram, &spritePrograms_[static_cast<std::size_t>(SpriteMode::Flat)],
                                 &spritePrograms_[static_cast<std::size_t>(SpriteMode::Glyph)]}) {
        if (!program->Get()) {
            error = program->Failure();
            return false;
        }
    }
    glUseProgram(0);
    // When all three programs came from the cache, the count is still 0 and nothing is released.
    ReleaseCompilerAfterBuilds();

    if (!prepared.ready) {
        error = prepared.error;
        return false;
    }
    font = std::move(prepared.font);
    // Mipmaps keep small text smooth; the padding around each glyph keeps neighbours out of the lower levels.
    fontTexture_ = UploadTexture(GL_RED, font.Width(), font.Height(), font.Pixels().data(), true, &prepared.mips);
    // GL has copied the pixels by now; FindGlyph needs only the glyph data.
    font.ReleasePixels();

    // Only the index now: many screens show no picture, and the pixels are read when one is first drawn.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Gives the picture unit a complete texture to sample until UploadPictureTexture replaces it.
    pictureTexture_ = UploadTexture(GL_RGBA, 1, 1, white, false);
    std::string problem;
    if (pictures.LoadIndex(settings.pictureAtlas, settings.pictureIndex, problem, settings.picturesMayArriveLate))
        pictureProblem_.clear();
    else
        pictureProblem_ = problem;
    // Null until here, so DrawSprites must not be called unless Load returned true.
    sprites = std::make_unique<SpriteBatch>();
    return true;
}

const GpuMesh& RenderResources::Mesh(MeshShape shape, std::size_t level) {
    // Shapes without curves have one mesh, kept at the finest level.
    if (shape == MeshShape::Box || shape == MeshShape::Quad) level = kMeshDetailLevels - 1;
    level = std::min(level, kMeshDetailLevels - 1);
    // A reference to the slot, so that the mesh made below is kept for the next call. Slots are
    // not emptied again, so a returned mesh lives as long as this object. A box asked for at level
    // 0 and later at the finest level gets the same mesh.
    std::unique_ptr<GpuMesh>& made = meshes_[static_cast<std::size_t>(shape)][level];
    if (!made) made = std::make_unique<GpuMesh>(MakePrimitiveMesh(shape, MeshDetailAt(level)));
    return *made;
}

void RenderResources::DrawSprites(const Mat4& viewProjection) {
    sprites->Draw(
        [this](SpriteMode mode) -> const SpriteProgram* {
            const auto m = static_cast<std::size_t>(mode);
            // Get comes first because building fills the locations entry through the set-up. The
            // null pointer tells the batch to leave the run out.
            return spritePrograms_[m].Get() ? &spriteLocations_[m] : nullptr;
        },
        viewProjection, gl);
}

// Can be called every frame: the failure text is part of the key, so each message is written once.
void RenderResources::ReportProgramFailures(World& world) {
    for (const LazyProgram* program : Programs())
        if (!program->Failure().empty())
            warnings.Write(world, "program:" + program->Failure(), program->Failure() + "; what it draws is left out");
}

void RenderResources::ReleaseCompilerAfterBuilds() {
    const std::size_t compiled = ProgramsCompiled();
    // Compares counts instead of keeping a flag. If Load compiled three programs, 3 is remembered;
    // a later frame that compiles a fourth sees 4 and releases again, and the frames after it
    // return here.
    if (compiled == programsCompiled_) return;
    programsCompiled_ = compiled;
    ReleaseShaderCompiler();
}

std::size_t RenderResources::ProgramsCompiled() const {
    std::size_t compiled = 0;
    for (const LazyProgram* program : Programs()) compiled += program->Tried() && !program->FromCache() ? 1 : 0;
    return compiled;
}

bool RenderResources::UploadPictures() {
    if (picturesUploaded_) return true;
    picturesUploaded_ = true;
    std::string problem;
    if (!pictures.DecodePixels(problem)) {
        pictureProblem_ = problem;
        return false;
    }
    UploadPictureTexture();
    return true;
}

void RenderResources::UploadPictureTexture() {
    pictureTexture_ = UploadTexture(GL_RGBA, pictures.Width(), pictures.Height(), pictures.Pixels().data(), true);
    pictures.ReleasePixels();
    // The renderer mixes this count into its print of the whole frame, so a new upload makes an
    // otherwise unchanged frame be drawn again.
    ++pictureUploads_;
    BindTextures();  // the upload unbound the unit it used
}

void RenderResources::TakeArrivedPictures(World& world) {
    constexpr int kFramesBetweenChecks = 30;  // a look at the file system twice a second at 60 frames
    // The countdown runs only while bands are awaited, as it is the last test. It starts at 0, so
    // the first such call checks at once; after that 29 calls return here and the 30th checks.
    if (!pictures.HasPixels() || !pictures.AwaitsBands() || --framesToBandCheck_ > 0) return;
    framesToBandCheck_ = kFramesBetweenChecks;
    std::vector<std::string> problems;
    // One upload covers all the bands taken in this check.
    if (pictures.TakeArrivedBands(problems) > 0) UploadPictureTexture();
    else pictures.ReleasePixels();  // when the last awaited band came broken
    for (const std::string& problem : problems) warnings.Write(world, "band:" + problem, "picture atlas band: " + problem);
}

void RenderResources::BindTextures() const {
    glActiveTexture(GL_TEXTURE0 + kPictureUnit);
    glBindTexture(GL_TEXTURE_2D, pictureTexture_.Name());
    glActiveTexture(GL_TEXTURE0 + kFontUnit);
    glBindTexture(GL_TEXTURE_2D, fontTexture_.Name());
    // Unit 0 is left active, so a later UploadTexture disturbs the picture's unit and not the
    // font's.
    glActiveTexture(GL_TEXTURE0);
}

std::optional<AtlasUv> RenderResources::FindPicture(World& world, const std::string& name) {
    // The name is looked up first, so an unknown one does not cause the atlas's pixels to be
    // decoded.
    if (auto uv = pictures.Find(name); uv && UploadPictures()) return uv;
    // Read after UploadPictures, so a decode that failed in this very call is already named as the
    // reason.
    const std::string reason = pictureProblem_.empty()
                                   ? "it is not in " + settings.pictureIndex.string()
                                   : "the picture atlas did not load: " + pictureProblem_;
    warnings.Write(world, "picture:" + name, "picture \"" + name + "\" cannot be drawn (" + reason +
                                                 "); its plain colour is drawn instead");
    return std::nullopt;
}

const FontGlyph& RenderResources::FindGlyph(World& world, char32_t codePoint) {
    // Has decides only about the warning. Find supplies the '?' glyph itself, which is why its
    // result is used without a test.
    if (!font.Has(codePoint))
        warnings.Write(world, "glyph:" + CodePointName(codePoint),
                       "glyph " + CodePointName(codePoint) + " is not in the font atlas; '?' is drawn instead");
    return *font.Find(codePoint);
}
