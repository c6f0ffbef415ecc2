// Screenshot - glReadPixels, a flip, and stb_image_write.
#include "app/window/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>

void FlipRows(std::vector<std::uint8_t>& pixels, int rowBytes, int height) {
    // The row number is widened before the multiplication, so the offset of a row in a large image
    // does not overflow int.
    auto row = [&](int y) { return pixels.begin() + static_cast<std::ptrdiff_t>(y) * rowBytes; };
    // Swaps pairs from the outside in: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays. A
    // height of 0 or 1 swaps nothing.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(row(top), row(top) + rowBytes, row(bottom));
}

bool SaveScreenshot(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels to save (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    const int rowBytes = width * 3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height));
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The frame is still in the back buffer because it has not been presented; after a swap that
    // buffer's contents are undefined.
    glReadBuffer(GL_BACK);
    // Rows are packed without padding to match rowBytes. Under GL's default alignment of 4, a
    // width of 5 would take 16 bytes a row instead of 15 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "reading the window's pixels failed (GL error " + std::to_string(e) + ")";
        return false;
    }
    FlipRows(pixels, rowBytes, height);
    if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), rowBytes)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}
