// GlProgram - shader compilation and linking with the driver's log on failure; uniform writers.
#include "render/GlProgram.h"

#include <cstdint>
#include <vector>

namespace {
// Asks for the log's length first, then reads that many characters. Programs and shaders have
// separate calls, so isProgram must match the kind of object. Trailing newlines and spaces are
// cut.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in the length, so 1 means an empty log just as 0 does.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return log;
}

// Gives an empty object on failure, which Build tests with IsValid; error is written only then.
// The log is read before the return, as the wrapper deletes the failed shader on the way out.
GlObject<GlKind::Shader> CompileShader(GLenum stage, const std::string& source, std::string& error) {
    GlObject<GlKind::Shader> shader(glCreateShader(stage));
    const char* text = source.c_str();
    // With no lengths given, GL reads up to the terminating null and copies the text, so source
    // need not outlive the call.
    glShaderSource(shader.Name(), 1, &text, nullptr);
    glCompileShader(shader.Name());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " +
                InfoLog(shader.Name(), false);
        return {};
    }
    return shader;
}
}  // namespace

std::optional<GlProgram> GlProgram::Build(const std::string& vertexSource, const std::string& fragmentSource,
                                          std::string& error, bool keepBinary) {
    GlObject<GlKind::Shader> vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex.IsValid()) return std::nullopt;
    GlObject<GlKind::Shader> fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment.IsValid()) return std::nullopt;
    GlObject<GlKind::Program> program(glCreateProgram());
    glAttachShader(program.Name(), vertex.Name());
    glAttachShader(program.Name(), fragment.Name());
#ifndef __EMSCRIPTEN__
    // The hint takes effect at the next link, so it must be set before glLinkProgram.
    if (keepBinary) glProgramParameteri(program.Name(), GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
    (void)keepBinary;  // WebGL has no program binaries
#endif
    glLinkProgram(program.Name());
    // The linked program keeps its own executable. Detaching lets the shader wrappers free the
    // shaders on return; while attached, GL would only mark them for deletion.
    glDetachShader(program.Name(), vertex.Name());
    glDetachShader(program.Name(), fragment.Name());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + InfoLog(program.Name(), true);
        return std::nullopt;
    }
    return GlProgram(std::move(program));
}

std::optional<GlProgram> GlProgram::FromBinary(GLenum format, const void* bytes, std::size_t size) {
#ifdef __EMSCRIPTEN__
    (void)format, (void)bytes, (void)size;
    return std::nullopt;
#else
    // glProgramBinary takes the size as a signed 32-bit GLsizei, so a larger one would not survive
    // the cast below.
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    GlObject<GlKind::Program> program(glCreateProgram());
    // Loading takes the place of compiling and linking, and its outcome is read from the same link
    // status.
    glProgramBinary(program.Name(), format, bytes, static_cast<GLsizei>(size));
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A format the driver does not know also raises an error; it is answered here, not left for the
        // next caller of glGetError (a screenshot checks it).
        while (glGetError() != GL_NO_ERROR) {
        }
        return std::nullopt;
    }
    return GlProgram(std::move(program));
#endif
}

std::optional<GlProgram::Binary> GlProgram::ReadBinary() const {
#ifdef __EMSCRIPTEN__
    return std::nullopt;
#else
    GLint length = 0;
    glGetProgramiv(program_.Name(), GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return std::nullopt;
    Binary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    glGetProgramBinary(program_.Name(), length, &written, &binary.format, binary.bytes.data());
    if (written <= 0) return std::nullopt;
    // The driver may write fewer bytes than the length it announced; the unused tail must not
    // become part of the binary.
    binary.bytes.resize(static_cast<std::size_t>(written));
    return binary;
#endif
}

void ReleaseShaderCompiler() { glReleaseShaderCompiler(); }

// Flattens column by column, the order GL expects with transpose off: column 3, row 0 goes to
// columns[12]. Like the other writers, it acts on the program in use, which must be the one the
// location came from.
void SetUniform(GLint location, const Mat4& m) {
    float columns[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) columns[c * 4 + r] = m.m[c][r];
    glUniformMatrix4fv(location, 1, GL_FALSE, columns);
}
void SetUniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
void SetUniform(GLint location, Vec2 v) { glUniform2f(location, v.x, v.y); }
void SetUniform(GLint location, Rgba c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void SetUniform(GLint location, float f) { glUniform1f(location, f); }
void SetUniform(GLint location, int i) { glUniform1i(location, i); }
