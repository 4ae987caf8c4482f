#pragma once
// Screenshot: the pixels of the default framebuffer, and writing them as a PNG.
//
//   Screenshot shot = Screenshot::ReadFramebuffer(screen.width, screen.height);   // before swap
//   if (!shot.WritePng("frame.png")) { ... }   // the error is logged
//
// Rows run top to bottom (the PNG order), pixels are RGBA with 8 bits per channel. Reading
// needs a current GL context and reads what was drawn into the back buffer since the last swap.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static Screenshot ReadFramebuffer(int width, int height);
    // False, with an error line naming the path, when the file cannot be written.
    bool WritePng(const std::string& path) const;
    glm::u8vec4 Pixel(int x, int y) const;  // x from the left, y from the top
};

}  // namespace engine
