// GlProgram - a linked vertex + fragment shader program, with its uniforms looked up by name.
#pragma once

#include "render/Gl.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec.h"
#include "render/GlObject.h"

class GlProgram {
public:
    // The driver's own form of a linked program: valid only for the driver that made it.
    struct Binary {
        GLenum format = 0;
        std::vector<unsigned char> bytes;
    };

    // Compiles and links the two sources; nullopt with the driver's message in `error` on failure. With
    // `keepBinary` the driver is asked to keep the program's binary for ReadBinary.
    static std::optional<GlProgram> Build(const std::string& vertexSource, const std::string& fragmentSource,
                                          std::string& error, bool keepBinary = false);
    // A program from a binary ReadBinary gave; nullopt when the driver refuses it (another driver or
    // version, damaged bytes) or has no binaries (WebGL).
    static std::optional<GlProgram> FromBinary(GLenum format, const void* bytes, std::size_t size);
    // The program's binary; nullopt where the driver gives none.
    std::optional<Binary> ReadBinary() const;

    void Use() const { glUseProgram(program_.Name()); }
    // -1 for a uniform the program lacks (GL then ignores the writes).
    GLint Location(const char* name) const { return glGetUniformLocation(program_.Name(), name); }
    GLuint Name() const { return program_.Name(); }

private:
    explicit GlProgram(GlObject<GlKind::Program> program) : program_(std::move(program)) {}
    GlObject<GlKind::Program> program_;
};

// Lets the driver drop its compiler's state (a software driver keeps a built-in function library of
// several MiB while a program may still be compiled); the next build makes it again, in some milliseconds.
void ReleaseShaderCompiler();

// Uniform writers for the engine's value types.
void SetUniform(GLint location, const Mat4& m);
void SetUniform(GLint location, Vec3 v);
void SetUniform(GLint location, Vec2 v);
void SetUniform(GLint location, Rgba c);
void SetUniform(GLint location, float f);
void SetUniform(GLint location, int i);
