// RenderTarget - framebuffer set-up, multisample resolve and read-back.
#include "render/RenderTarget.h"

#include <algorithm>

namespace {
// Returns an empty text when the framebuffer is complete, and leaves it bound: the constructor
// puts the earlier binding back. The status is printed in decimal, so an incomplete attachment
// (0x8CD6) reads as 36054.
std::string Check(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return {};
    return "the driver refused the off-screen framebuffer (status " + std::to_string(status) + ")";
}
}  // namespace

// Values below 1 are raised to 1, so a 0x0 request makes a 1x1 target and ReadPixels returns 4
// bytes.
RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      samples_(std::max(samples, 1)),
      framebuffer_(GlFramebuffer::Generate()),
      colour_(GlRenderbuffer::Generate()),
      depth_(GlRenderbuffer::Generate()) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    glBindRenderbuffer(GL_RENDERBUFFER, colour_.Name());
    // GL takes 0 samples as plain single-sampled storage. Colour and depth must use the same
    // count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_DEPTH_COMPONENT24, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.Name());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Name());
    problem_ = Check(framebuffer_.Name());

    // Skipped after a failure, so that the second check cannot overwrite the first problem.
    if (problem_.empty() && samples_ > 1) {
        resolveFramebuffer_ = GlFramebuffer::Generate();
        resolveColour_ = GlRenderbuffer::Generate();
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_.Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_.Name());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_.Name());
        problem_ = Check(resolveFramebuffer_.Name());
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name()); }

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint source = framebuffer_.Name();
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_.Name());
        // glReadPixels cannot read a multisampled framebuffer, so the samples are first averaged
        // into the single-sampled copy. Such a blit needs source and destination rectangles of
        // equal size.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_.Name();
    }
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // Makes GL write rows as tightly as `row` assumes: 3 pixels are 12 bytes, which an alignment
    // of 8 would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first. With a height of 4, row 0 goes to row 3 and row 3 to row 0.
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(height_) - 1 - y) * row));
    return topDown;
}
