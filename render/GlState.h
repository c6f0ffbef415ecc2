// GlState - the pipeline state the passes switch as they draw (capabilities, the culled face, depth
// writes, the program and vertex array in use), remembered so that a call that would change nothing is
// not made: in a browser every GL call crosses into the page's WebGL layer, which checks it and queues
// it for the GPU process, and a frame of shapes would otherwise repeat most of its switches per shape.
// What it remembers holds until Forget; the renderer forgets at the start of each frame, as others (the
// haptic overlay, a test) draw between frames. Code that changes one of these states behind its back
// within a frame must restore it.
#pragma once

#include <array>
#include <cstdint>

#include "render/Gl.h"

class GlState {
public:
    // Every state is unknown: the next call of each is made.
    void Forget();

    // GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST or GL_POLYGON_OFFSET_FILL; any other is passed through.
    void Set(GLenum capability, bool on);
    void CullFace(GLenum face);
    void DepthMask(bool write);
    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vertexArray);

private:
    enum class Known : std::uint8_t { No, Off, On };
    static constexpr std::size_t kCapabilities = 4;

    std::array<Known, kCapabilities> capabilities_{};
    Known depthMask_ = Known::No;
    bool cullFaceKnown_ = false, programKnown_ = false, vertexArrayKnown_ = false;
    GLenum cullFace_ = 0;
    GLuint program_ = 0, vertexArray_ = 0;
};
