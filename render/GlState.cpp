// GlState - each switch made only when it changes what GL holds.
#include "render/GlState.h"

namespace {
// The slot of a remembered capability, or -1.
int SlotOf(GLenum capability) {
    // The numbers index capabilities_, so they must stay below kCapabilities; a further case needs
    // a larger count.
    switch (capability) {
        case GL_BLEND: return 0;
        case GL_CULL_FACE: return 1;
        case GL_DEPTH_TEST: return 2;
        case GL_POLYGON_OFFSET_FILL: return 3;
        default: return -1;
    }
}
}  // namespace

// Resets only what is remembered; GL itself is not touched.
void GlState::Forget() { *this = GlState{}; }

void GlState::Set(GLenum capability, bool on) {
    const Known want = on ? Known::On : Known::Off;
    const int slot = SlotOf(capability);
    // A capability without a slot skips the comparison, so its call is made every time.
    if (slot >= 0) {
        Known& known = capabilities_[static_cast<std::size_t>(slot)];
        if (known == want) return;
        known = want;
    }
    if (on) glEnable(capability);
    else glDisable(capability);
}

void GlState::CullFace(GLenum face) {
    if (cullFaceKnown_ && cullFace_ == face) return;
    cullFaceKnown_ = true;
    cullFace_ = face;
    glCullFace(face);
}

void GlState::DepthMask(bool write) {
    const Known want = write ? Known::On : Known::Off;
    // Known::No equals neither wish, so the first call after Forget gets through.
    if (depthMask_ == want) return;
    depthMask_ = want;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void GlState::UseProgram(GLuint program) {
    // The flag tells an unknown program from program 0: after Forget program_ is 0, yet
    // UseProgram(0) must still reach GL.
    if (programKnown_ && program_ == program) return;
    programKnown_ = true;
    program_ = program;
    glUseProgram(program);
}

void GlState::BindVertexArray(GLuint vertexArray) {
    if (vertexArrayKnown_ && vertexArray_ == vertexArray) return;
    vertexArrayKnown_ = true;
    vertexArray_ = vertexArray;
    glBindVertexArray(vertexArray);
}
