// The renderer's shader bodies compile and link as GLSL ES 3.00 too (what the web build will use), not
// only as desktop GLSL 3.30: checked on contexts that accept ES shaders (GL_ARB_ES3_compatibility).
#include "render/GlProgram.h"
#include "render/LazyProgram.h"
#include "render/ShaderSources.h"
#include "RenderFixture.h"

namespace {

using ShaderDialects = RenderFixture;

// Compiles and links each pair of bodies once per dialect. ShaderSource turns a body into source
// for the dialect asked for, so both builds start from the same text, and a failure in one program
// does not stop the others from being checked.
TEST_F(ShaderDialects, EveryProgramBuildsInBothDialects) {
    struct Program {
        const char* name;
        std::string_view vertex, fragment, defines;
    };
    // The four sprite programs share both bodies and differ only in the defines put into the
    // fragment stage; the same goes for the two mesh programs. The position in kSpriteModeDefines
    // picks the mode, so its order must match the names here.
    const Program programs[] = {{"mesh", kMeshVertexBody, kMeshFragmentBody, {}},
                                {"mesh picture", kMeshVertexBody, kMeshFragmentBody, kMeshPictureDefines},
                                {"sprite flat", kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[0]},
                                {"sprite picture", kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[1]},
                                {"sprite glyph", kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[2]},
                                {"sprite soft disc", kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[3]}};
    const bool es = epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
    for (const Program& p : programs) {
        for (ShaderDialect dialect : {ShaderDialect::Desktop330, ShaderDialect::Es300}) {
            // Skips only this dialect, so the 3.30 build of every program still runs on a context
            // without the extension.
            if (dialect == ShaderDialect::Es300 && !es) continue;
            SCOPED_TRACE(std::string(p.name) + (dialect == ShaderDialect::Es300 ? " (ES 3.00)" : " (3.30 core)"));
            std::string error;
            EXPECT_TRUE(GlProgram::Build(ShaderSource(dialect, p.vertex), ShaderSource(dialect, p.fragment, p.defines), error))
                << error;
        }
    }
    // Comes after the loop because GTEST_SKIP returns from the test: any 3.30 failure is already
    // recorded by then, and still fails the test.
    if (!es) GTEST_SKIP() << "this context does not accept GLSL ES 3.00 shaders; only 3.30 was checked";
}

TEST_F(ShaderDialects, ABrokenShaderIsRefusedWithTheDriversReason) {
    std::string error;
    // Assigning an int to the vec4 gl_Position is a type error in GLSL. The fragment stage is a
    // working one, so the reason has to name the vertex stage.
    EXPECT_FALSE(GlProgram::Build(ShaderSource(ShaderDialect::Desktop330, "void main() { gl_Position = 1; }"),
                                  ShaderSource(ShaderDialect::Desktop330, kSpriteFragmentBody, kSpriteModeDefines[0]), error));
    EXPECT_NE(error.find("vertex shader"), std::string::npos) << error;
}

TEST_F(ShaderDialects, ALazyProgramBuildsOnceOnFirstUseAndKeepsItsFailure) {
    // Shared by both programs' callbacks: it must reach 1 with the good one and stay there through
    // the broken one.
    int readied = 0;
    LazyProgram good(kSpriteVertexBody, kSpriteFragmentBody, kSpriteModeDefines[0], "flat",
                     [&](const GlProgram& p) {
                         ++readied;
                         GLint current = 0;
                         // glUniform calls act on the current program, so a callback that sets
                         // uniforms relies on this.
                         glGetIntegerv(GL_CURRENT_PROGRAM, &current);
                         EXPECT_EQ(static_cast<GLuint>(current), p.Name()) << "ready runs with the program in use";
                     });
    EXPECT_FALSE(good.Built()) << "nothing is compiled before it is asked for";
    EXPECT_FALSE(good.Tried());
    const GlProgram* first = good.Get();
    EXPECT_TRUE(good.Tried());
    ASSERT_NE(first, nullptr) << good.Failure();
    EXPECT_EQ(good.Get(), first);
    EXPECT_EQ(readied, 1);
    EXPECT_TRUE(good.Failure().empty());

    LazyProgram broken("void main() { gl_Position = 1; }", kSpriteFragmentBody, kSpriteModeDefines[0], "broken",
                       [&](const GlProgram&) { ++readied; });
    EXPECT_EQ(broken.Get(), nullptr);
    // The second call must give null again, without running the callback.
    EXPECT_EQ(broken.Get(), nullptr);
    EXPECT_EQ(readied, 1);
    // rfind from position 0 can match only at the start, so 0 means the message begins with the
    // program's label and the failing stage.
    EXPECT_EQ(broken.Failure().rfind("broken program: vertex shader", 0), 0u) << broken.Failure();
    EXPECT_TRUE(broken.Tried()) << "a failed build is not tried again";
}

TEST_F(ShaderDialects, ProgramsKeepWorkingAndBuildingAfterTheCompilerIsReleased) {
    std::string error;
    auto flat = GlProgram::Build(ShaderSource(ShaderDialect::Desktop330, kSpriteVertexBody),
                                 ShaderSource(ShaderDialect::Desktop330, kSpriteFragmentBody, kSpriteModeDefines[0]), error);
    ASSERT_TRUE(flat) << error;
    ReleaseShaderCompiler();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint linked = GL_FALSE;
    // Asks the driver itself, after the release, rather than trusting the object built before it.
    glGetProgramiv(flat->Name(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE) << "a built program outlives the compiler's state";
    // GL gives -1 for a name that is not an active uniform.
    EXPECT_NE(flat->Location("u_viewProjection"), -1);
    // Uses other defines than the flat program, so this source has not been compiled before in
    // this test.
    auto glyph = GlProgram::Build(ShaderSource(ShaderDialect::Desktop330, kSpriteVertexBody),
                                  ShaderSource(ShaderDialect::Desktop330, kSpriteFragmentBody, kSpriteModeDefines[2]), error);
    EXPECT_TRUE(glyph) << "the next build makes the compiler again: " << error;
    // Two calls with no build between them, so the second finds nothing new to release.
    ReleaseShaderCompiler();
    ReleaseShaderCompiler();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "releasing twice is harmless";
}

}  // namespace
