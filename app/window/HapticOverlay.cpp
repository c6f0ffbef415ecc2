// HapticOverlay - one full-screen triangle whose fragments fade with the distance to the nearest edge.
#include "app/window/HapticOverlay.h"

#include <algorithm>

#include "render/Gl.h"

namespace {
// The triangle comes from the vertex number alone, so no vertex buffer is needed.
constexpr const char* kVertexShader = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glow is squared so that it falls off faster away from the edge: halfway through its width
// smoothstep gives 0.5, leaving 0.25 of the alpha, and from `edge` pixels inwards nothing is
// drawn.
constexpr const char* kFragmentShader = R"(
uniform vec2 size;    // framebuffer pixels
uniform vec4 color;   // alpha already scaled by the cue's strength
uniform float edge;   // glow width in pixels
out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    float d = min(min(p.x, p.y), min(size.x - p.x, size.y - p.y));
    float glow = 1.0 - smoothstep(0.0, edge, d);
    fragColor = vec4(color.rgb, color.a * glow * glow);
}
)";
}  // namespace

// The callback writes the uniform locations through `this`, so it depends on the object staying at
// its address; the deleted copy operations see to that.
HapticOverlay::HapticOverlay()
    : program_(kVertexShader, kFragmentShader, {}, "haptic cue", [this](const GlProgram& p) {
          sizeUniform_ = p.Location("size");
          colorUniform_ = p.Location("color");
          edgeUniform_ = p.Location("edge");
      }) {}

HapticOverlay::~HapticOverlay() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool HapticOverlay::Initialize(std::string&, const std::filesystem::path& programCache) {
    // A core profile draws only with a vertex array bound, even when no attribute is read from it.
    // Draw also takes a zero here as not initialised and does nothing.
    glGenVertexArrays(1, &vertexArray_);
    programCache_ = ProgramCache::Open(programCache);
    program_.UseCache(&programCache_);
    return true;
}

void HapticOverlay::Draw(const HapticCue& cue, float strength, int width, int height) {
    if (!vertexArray_ || strength <= 0 || width <= 0 || height <= 0) return;
    // Read before Get, which may be the call that makes the first try.
    const bool firstTry = !program_.Tried();
    const GlProgram* program = program_.Get();
    if (firstTry && !program_.FromCache()) ReleaseShaderCompiler();
    if (!program) return;
    // These three switches are read before they are changed, so that the end can put each back as
    // the caller had it.
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    program->Use();
    glUniform2f(sizeUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform4f(colorUniform_, cue.color.r, cue.color.g, cue.color.b, cue.color.a * std::clamp(strength, 0.0f, 1.0f));
    // The shorter side sets the width, so the glow is equally wide on all four edges: a fraction
    // of 0.025 in 1280 x 720 gives 18 pixels.
    glUniform1f(edgeUniform_, cue.edgeFraction * static_cast<float>(std::min(width, height)));
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the
    // whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    if (!blend) glDisable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
}
