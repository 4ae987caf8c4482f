#pragma once
// UiMesh: builds the vertices and triangle indices of one frame of UI on the CPU, which the
// UiRenderer hands to the UI device as one UiDrawData, drawn in a single call. Positions are
// screen pixels (origin bottom-left), texture coordinates point into the UI atlas, colours are
// premultiplied by their alpha.
//
//   mesh.Clear();
//   mesh.AddQuad({10, 10, 200, 50}, atlas.WhiteUv(), {1, 0, 0, 0.5f});
//   mesh.AddImage(rect, spriteUv, color, FillMethod::Radial360, 0.25f);   // a quarter pie
//   mesh.AddSliced(rect, spriteUv, color, 24.0f, 0.25f);   // a panel with 24 px corners
//
// A uv rectangle maps the quad's bottom-left corner to uv.Min() and its top-right to uv.Max();
// regions stored top row first in the atlas therefore have a negative uv height.
//
// Fills: Horizontal keeps the left share of the rectangle and of the uv, Vertical the bottom
// share, Radial360 a pie from the top centre clockwise, as a fan of triangles around the centre
// whose outer points follow the rectangle's edge (corners sit at 45° steps of the unit square).
// Nothing is added for an amount of 0 or an empty rectangle.
//
// Nine-slice: the outer `uvShare` of the uv on each side maps to `border` pixels of the
// rectangle, so corners keep their size and only edges and middle stretch; the border shrinks
// to half the rectangle's smaller side when it would not fit. 16 vertices, 9 quads.
//
// Clipping: ClipSince(mark, clip) cuts the triangles added since Here() gave the mark to the clip
// rectangle. Triangles fully inside stay as they are, those fully outside go, and the rest
// are cut along the rectangle's edges with texture coordinates and colours interpolated, so a
// clipped sprite or glyph shows exactly its visible part.
//
// Turn rotates what was added after a given vertex count about a point: a turned element's
// quads stay one draw call with the rest.
//
// Traps: colours come in straight (unpremultiplied) and are premultiplied here; Clear keeps
// the storage, so a steady frame does not allocate.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiDrawData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiMesh {
public:
    void Clear();
    bool Empty() const { return _indices.empty(); }

    void AddQuad(const Rect& rect, const Rect& uv, glm::vec4 color);
    void AddImage(const Rect& rect, const Rect& uv, glm::vec4 color, FillMethod method,
                  float amount);
    void AddSliced(const Rect& rect, const Rect& uv, glm::vec4 color, float border, float uvShare);
    // Turns the vertices added since `firstVertex` by `radians` counter-clockwise about `centre`.
    void Turn(std::size_t firstVertex, glm::vec2 centre, float radians);

    // How much the mesh holds, to clip what is added after it.
    struct Mark {
        std::size_t vertices = 0;
        std::size_t indices = 0;
    };
    Mark Here() const { return {_vertices.size(), _indices.size()}; }
    void ClipSince(Mark mark, const Rect& clip);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }

private:
    void AddRadial(const Rect& rect, const Rect& uv, glm::u8vec4 color, float amount);
    std::uint32_t AddVertex(glm::vec2 unit, const Rect& rect, const Rect& uv, glm::u8vec4 color);

    void AddClippedTriangle(const std::array<UiVertex, 3>& triangle, const Rect& clip);

    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<UiVertex> _clipScratch;  // the triangles being cut, three vertices each
};

}  // namespace engine
