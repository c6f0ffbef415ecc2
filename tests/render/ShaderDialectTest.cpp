// The renderer's shader bodies compile and link as GLSL ES 3.00 too (what the web build will use), not
// only as desktop GLSL 3.30: checked on contexts that accept ES shaders (GL_ARB_ES3_compatibility).
#include "render/GlProgram.h"
#include "render/ShaderSources.h"
#include "RenderFixture.h"

namespace {

using ShaderDialects = RenderFixture;

TEST_F(ShaderDialects, EveryProgramBuildsInBothDialects) {
    struct Program {
        const char* name;
        std::string_view vertex, fragment, defines;
    };
    const Program programs[] = {{"mesh", kMeshVertexBody, kMeshFragmentBody, {}},
                                {"mesh picture", kMeshVertexBody, kMeshFragmentBody, kMeshPictureDefines},
                                {"sprite flat", kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[0]},
                                {"sprite picture", kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[1]},
                                {"sprite glyph", kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[2]},
                                {"sprite soft disc", kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[3]}};
    const bool es = epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
    for (const Program& p : programs) {
        for (ShaderDialect dialect : {ShaderDialect::Desktop330, ShaderDialect::Es300}) {
            if (dialect == ShaderDialect::Es300 && !es) continue;
            SCOPED_TRACE(std::string(p.name) + (dialect == ShaderDialect::Es300 ? " (ES 3.00)" : " (3.30 core)"));
            std::string error;
            EXPECT_TRUE(GlProgram::Build(ShaderSource(dialect, p.vertex), ShaderSource(dialect, p.fragment, p.defines), error))
                << error;
        }
    }
    if (!es) GTEST_SKIP() << "this context does not accept GLSL ES 3.00 shaders; only 3.30 was checked";
}

TEST_F(ShaderDialects, ABrokenShaderIsRefusedWithTheDriversReason) {
    std::string error;
    EXPECT_FALSE(GlProgram::Build(ShaderSource(ShaderDialect::Desktop330, "void main() { gl_Position = 1; }"),
                                  ShaderSource(ShaderDialect::Desktop330, kSpriteFragmentBody, kSpriteModeDefines[0]), error));
    EXPECT_NE(error.find("vertex shader"), std::string::npos) << error;
}

}  // namespace
