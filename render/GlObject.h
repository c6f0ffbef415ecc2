// GlObject - owns one OpenGL object name (buffer, vertex array, texture, framebuffer, renderbuffer,
// program) and deletes it when it goes; moves, never copies.
#pragma once

#include "render/Gl.h"

#include <utility>

// Ties the lifetime of an OpenGL name to a C++ object, with the kind fixed at compile time so that
// the matching delete call needs no runtime tag. A name enters through Generate or the explicit
// constructor, passes between wrappers by move, and is deleted by Release, which the destructor
// and move assignment share. Zero stands for holding nothing. Release calls GL, so the name's
// context must still be current when its owner goes.
enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Shader };

template <GlKind K>
class GlObject {
public:
    GlObject() = default;
    explicit GlObject(GLuint name) : name_(name) {}
    ~GlObject() { Release(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    // The source is left with 0, so its destructor deletes nothing and the name keeps a single
    // owner.
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        // Without this test, moving an object onto itself would delete its name in Release and
        // leave it holding 0.
        if (this != &other) {
            Release();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    // A new object of this kind (programs and shaders are made by glCreateProgram/glCreateShader instead).
    static GlObject Generate() {
        GLuint name = 0;
        // Program and Shader match no branch, so for them the name stays 0 and the result is
        // empty.
        if constexpr (K == GlKind::Buffer) glGenBuffers(1, &name);
        else if constexpr (K == GlKind::VertexArray) glGenVertexArrays(1, &name);
        else if constexpr (K == GlKind::Texture) glGenTextures(1, &name);
        else if constexpr (K == GlKind::Framebuffer) glGenFramebuffers(1, &name);
        else if constexpr (K == GlKind::Renderbuffer) glGenRenderbuffers(1, &name);
        return GlObject(name);
    }

    GLuint Name() const { return name_; }
    bool IsValid() const { return name_ != 0; }

private:
    void Release() {
        if (name_ == 0) return;
        if constexpr (K == GlKind::Buffer) glDeleteBuffers(1, &name_);
        else if constexpr (K == GlKind::VertexArray) glDeleteVertexArrays(1, &name_);
        else if constexpr (K == GlKind::Texture) glDeleteTextures(1, &name_);
        else if constexpr (K == GlKind::Framebuffer) glDeleteFramebuffers(1, &name_);
        else if constexpr (K == GlKind::Renderbuffer) glDeleteRenderbuffers(1, &name_);
        else if constexpr (K == GlKind::Program) glDeleteProgram(name_);
        else if constexpr (K == GlKind::Shader) glDeleteShader(name_);
        name_ = 0;
    }

    GLuint name_ = 0;
};

using GlBuffer = GlObject<GlKind::Buffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlTexture = GlObject<GlKind::Texture>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;
