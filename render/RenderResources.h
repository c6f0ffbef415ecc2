// RenderResources - everything the passes of a frame share: the programs and their uniforms, the
// meshes of the built-in shapes, the font and picture atlases and their textures, the sprite batch, and
// the once-only warnings. Made by Load with a current GL context.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/visual/MeshRenderer.h"
#include "render/FontAtlas.h"
#include "render/GlObject.h"
#include "render/GlProgram.h"
#include "render/GlState.h"
#include "render/GpuMesh.h"
#include "render/LazyProgram.h"
#include "render/MeshDetail.h"
#include "render/OnceLog.h"
#include "render/PictureAtlas.h"
#include "render/PreparedFont.h"
#include "render/ProgramCache.h"
#include "render/Renderer.h"
#include "render/SpriteBatch.h"

class World;

struct MeshUniforms {
    GLint placement, viewProjection, outlinePixels, pixelSpread;  // placement: model and normal matrix
    GLint color, lightDirection, ambient, lit, uvRect, picture;
};

class RenderResources {
public:
    // Texture units the programs sample from.
    static constexpr int kPictureUnit = 0, kFontUnit = 1;

    // Compiles, bakes and uploads; false with a one-line reason when the renderer cannot work (no shader,
    // no font). A picture atlas that does not load is not fatal: its reason is kept for the warnings.
    // `prepared` is the font read from settings.fontAtlas and settings.fontIndex (its error is this one's).
    // Once for each RenderResources.
    bool Load(const RendererSettings& settings, PreparedFont prepared, std::string& error);

    RenderResources();
    RenderResources(const RenderResources&) = delete;  // the programs' set-ups refer to this one
    RenderResources& operator=(const RenderResources&) = delete;

    // Binds the atlases to their texture units.
    void BindTextures() const;
    // Once in a while, while bands of the picture atlas are awaited: takes those that arrived and uploads
    // the atlas again (a broken one is logged once and stays clear).
    void TakeArrivedPictures(World& world);
    // Counts the picture atlas's uploads: what was drawn with an older one may look different now.
    int PictureUploads() const { return pictureUploads_; }
    // Where a picture lies in the atlas; nullopt (after one log line per name) when it cannot be drawn.
    std::optional<AtlasUv> FindPicture(World& world, const std::string& name);
    // The glyph of a code point; '?' (after one log line per code point) when the font lacks it.
    const FontGlyph& FindGlyph(World& world, char32_t codePoint);

    // The mesh of `shape` at a level of detail (see MeshDetail), made and uploaded when first asked for.
    const GpuMesh& Mesh(MeshShape shape, std::size_t level);

    // Draws what the sprite batch holds, each run with its mode's program (built on first use; a run
    // whose program does not build is left out and reported by ReportProgramFailures).
    void DrawSprites(const Mat4& viewProjection);
    // Writes one warning for each program that did not build when first asked for.
    void ReportProgramFailures(World& world);
    // After a frame that compiled a program: the driver's compiler state goes (see ReleaseShaderCompiler),
    // once for all the programs that frame compiled (one loaded from the program cache needs no compiler).
    void ReleaseCompilerAfterBuilds();

    RendererSettings settings;
    GlState gl;  // what the passes switch, remembered within a frame
    // Shapes in plain colour, and the same with a picture (quads that show one): a fragment of the first
    // reads no texture. The plain one is built by Load, the picture one on first use.
    LazyProgram meshProgram;
    MeshUniforms mesh{};
    LazyProgram meshPictureProgram;
    MeshUniforms meshPicture{};
    FontAtlas font;
    PictureAtlas pictures;
    std::unique_ptr<SpriteBatch> sprites;
    OnceLog warnings;

    // The programs built so far by compiling them (not loaded from the program cache).
    std::size_t ProgramsCompiled() const;

private:
    // The programs, for what is done to each.
    std::array<LazyProgram*, 2 + kSpriteModeCount> Programs();
    std::array<const LazyProgram*, 2 + kSpriteModeCount> Programs() const;

    ProgramCache programCache_;
    // By SpriteMode. Flat and glyph runs are on every screen and are built by Load; picture and soft
    // disc runs on some.
    std::array<SpriteProgram, kSpriteModeCount> spriteLocations_{};
    std::array<LazyProgram, kSpriteModeCount> spritePrograms_;  // fill spriteLocations_ when built
    std::array<std::array<std::unique_ptr<GpuMesh>, kMeshDetailLevels>, 6> meshes_;  // by shape, level
    GlTexture fontTexture_;
    GlTexture pictureTexture_;  // a white pixel when the atlas did not load
    // Reads and uploads the picture atlas's pixels the first time a picture is drawn; false when they
    // did not load (pictureProblem_ says why).
    bool UploadPictures();
    void UploadPictureTexture();

    std::string pictureProblem_;  // why the atlas did not load; empty when it did
    bool picturesUploaded_ = false;  // tried, at least
    int pictureUploads_ = 0;
    int framesToBandCheck_ = 0;
    std::size_t programsCompiled_ = 0;  // when the compiler was last released
};
