#pragma once
// UiDrawData: one frame of UI as the UI device takes it — triangles in screen pixels over one
// atlas texture — and the atlas image itself. Plain data: whoever lays the UI out needs no GL,
// and the device needs no widgets.
//
//   device.UploadAtlas({atlas.Size(), atlas.Pixels()});     // when its contents changed
//   device.Draw({mesh.Vertices(), mesh.Indices()}, {screen.width, screen.height});
//
// Positions are pixels of the target, origin bottom-left. Texture coordinates run from 0 to 1
// across the atlas, v = 0 at the edge of its first stored row. Colours are premultiplied by
// their alpha, and so are the atlas pixels (RGBA8, size × size, first row first).
//
// Traps: both only view their storage; it must live until the device call returns.
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace engine {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 color;  // premultiplied
};

struct UiDrawData {
    std::span<const UiVertex> vertices;
    std::span<const std::uint32_t> indices;  // triangles, three per
};

struct UiAtlasImage {
    int size = 0;  // pixels on a side
    std::span<const std::uint8_t> rgba;
};

}  // namespace engine
