/*
 * Reads framebuffer 0 into one unpadded RGBA buffer and flips it to top-down rows, the layout that
 * both the PNG writer and the pixel lookup index by width * 4.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

Screenshot Screenshot::ReadFramebuffer(int width, int height) {
    Screenshot shot;
    // Negative sizes become 0 here, since the casts to size_t below would turn them into huge
    // lengths.
    shot.width = std::max(width, 0);
    shot.height = std::max(height, 0);
    const std::size_t rowBytes = static_cast<std::size_t>(shot.width) * 4;
    shot.rgba.resize(rowBytes * static_cast<std::size_t>(shot.height));
    if (shot.rgba.empty()) {
        return shot;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must have no padding: an alignment of 8 left set would stretch a 3-pixel row from 12 to
    // 16 bytes and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    // GL's rows start at the bottom.
    for (int y = 0; y < shot.height / 2; ++y) {
        // With height 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
        std::uint8_t* top = shot.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* bottom =
            shot.rgba.data() + static_cast<std::size_t>(shot.height - 1 - y) * rowBytes;
        std::swap_ranges(top, top + rowBytes, bottom);
    }
    return shot;
}

bool Screenshot::WritePng(const std::string& path) const {
    if (width <= 0 || height <= 0) {
        Log::Error("Screenshot '{}' not written: the image is empty", path);
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error(
            "Screenshot '{}' could not be written; check that the folder exists and is "
            "writable",
            path);
        return false;
    }
    return true;
}

glm::u8vec4 Screenshot::Pixel(int x, int y) const {
    // Needs x and y inside the image; at width 10, (3, 2) starts at byte 92.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace engine
