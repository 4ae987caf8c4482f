/*
 * Appends rectangles, pies and nine-slice panels to one growing pair of vertex and index lists.
 * Indices count from the start of the vertex list, so a mark or vertex count taken earlier splits
 * off a tail that Turn and ClipSince can rework without touching what came before. ClipSince takes
 * that tail out, cuts each triangle against the four clip edges and appends what remains. The clip
 * rectangle is axis-aligned, so an element has to be turned before it is clipped.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Clamping first keeps each product within a byte; a component of 1.2 would otherwise reach 306.
// Half-transparent red (1, 0, 0, 0.5) becomes (128, 0, 0, 128).
glm::u8vec4 Premultiplied(glm::vec4 color) {
    const glm::vec4 clamped = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
    const glm::vec4 premultiplied(glm::vec3(clamped) * clamped.a, clamped.a);
    return glm::u8vec4(glm::round(premultiplied * 255.0f));
}

// The point of the unit square's edge seen from its centre at `angle` radians clockwise from
// straight up, in the square's own 0..1 coordinates.
glm::vec2 EdgePoint(float angle) {
    const glm::vec2 direction(std::sin(angle), std::cos(angle));
    // The larger component is at least about 0.71, never zero, and dividing by it stretches the
    // direction until it meets the square's edge: 45° gives the corner (1, 1), 90° gives (1, 0.5).
    const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + 0.5f * direction / reach;
}

// A convex polygon being cut by the clip rectangle's edges: a triangle cut by four edges has at
// most seven corners.
struct ClipPolygon {
    // Each cut adds at most one corner net, hence 3 + 4 = 7. CutAlong does not check the bound, so
    // further cuts need a larger array.
    std::array<UiVertex, 8> points;
    std::size_t count = 0;
};

UiVertex Between(const UiVertex& a, const UiVertex& b, float t) {
    const glm::vec4 color = glm::mix(glm::vec4(a.color), glm::vec4(b.color), t);
    return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t),
            glm::u8vec4(glm::round(color))};
}

// Keeps the part of the polygon where sign × (position[axis] − edge) ≥ 0.
ClipPolygon CutAlong(const ClipPolygon& polygon, int axis, float edge, float sign) {
    ClipPolygon kept;
    // Keeps inside corners and adds a point where an edge changes side, so the corners stay in
    // order around the polygon. An empty polygon never reaches the modulo.
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const UiVertex& from = polygon.points[i];
        const UiVertex& to = polygon.points[(i + 1) % polygon.count];
        const float a = sign * (from.position[axis] - edge);
        const float b = sign * (to.position[axis] - edge);
        if (a >= 0.0f) {
            kept.points[kept.count++] = from;
        }
        if ((a >= 0.0f) != (b >= 0.0f)) {
            // Exactly one of a and b is negative here, so a − b is not zero. From x = 4 to 16 with
            // edge 10 and sign 1, a = −6, b = 6 and t = 0.5.
            UiVertex cut = Between(from, to, a / (a - b));
            cut.position[axis] = edge;  // exactly on the edge, whatever the rounding
            kept.points[kept.count++] = cut;
        }
    }
    return kept;
}

}  // namespace

void UiMesh::Clear() {
    _vertices.clear();
    _indices.clear();
}

std::uint32_t UiMesh::AddVertex(glm::vec2 unit, const Rect& rect, const Rect& uv,
                                glm::u8vec4 color) {
    _vertices.push_back({rect.Min() + unit * rect.Size(), uv.Min() + unit * uv.Size(), color});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, glm::vec4 color) {
    if (rect.width == 0.0f || rect.height == 0.0f) {
        return;
    }
    const glm::u8vec4 packed = Premultiplied(color);
    const std::uint32_t a = AddVertex({0, 0}, rect, uv, packed);
    const std::uint32_t b = AddVertex({1, 0}, rect, uv, packed);
    const std::uint32_t c = AddVertex({1, 1}, rect, uv, packed);
    const std::uint32_t d = AddVertex({0, 1}, rect, uv, packed);
    _indices.insert(_indices.end(), {a, b, c, a, c, d});
}

void UiMesh::AddImage(const Rect& rect, const Rect& uv, glm::vec4 color, FillMethod method,
                      float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    switch (method) {
        // Rectangle and uv shrink by the same share, so the image is cut off, not squeezed: 0.25
        // of a 200 px bar draws 50 px with a quarter of the uv width.
        case FillMethod::Horizontal:
            AddQuad({rect.x, rect.y, rect.width * amount, rect.height},
                    {uv.x, uv.y, uv.width * amount, uv.height}, color);
            return;
        case FillMethod::Vertical:
            AddQuad({rect.x, rect.y, rect.width, rect.height * amount},
                    {uv.x, uv.y, uv.width, uv.height * amount}, color);
            return;
        case FillMethod::Radial360:
            if (amount >= 1.0f) {
                AddQuad(rect, uv, color);
            } else if (rect.width != 0.0f && rect.height != 0.0f) {
                AddRadial(rect, uv, Premultiplied(color), amount);
            }
            return;
    }
}

void UiMesh::AddSliced(const Rect& rect, const Rect& uv, glm::vec4 color, float border,
                       float uvShare) {
    if (rect.width == 0.0f || rect.height == 0.0f) {
        return;
    }
    border = std::clamp(border, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const glm::u8vec4 packed = Premultiplied(color);
    // The border as a share of each side: 24 px on 200 × 50 gives (0.12, 0.48), so the columns
    // start at 0, 0.12, 0.88 and 1 of the width.
    const glm::vec2 inset = glm::vec2(border) / rect.Size();
    const std::array<glm::vec2, 4> steps{glm::vec2(0.0f), inset, 1.0f - inset, glm::vec2(1.0f)};
    const std::array<float, 4> uvSteps{0.0f, uvShare, 1.0f - uvShare, 1.0f};
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const glm::vec2 unit(steps[column].x, steps[row].y);
            const glm::vec2 unitUv(uvSteps[column], uvSteps[row]);
            _vertices.push_back(
                {rect.Min() + unit * rect.Size(), uv.Min() + unitUv * uv.Size(), packed});
        }
    }
    for (std::uint32_t row = 0; row < 3; ++row) {
        for (std::uint32_t column = 0; column < 3; ++column) {
            // Each grid row has four vertices, so the cell's far row is 4 further on: row 1,
            // column 2 uses first + 6, 7, 11 and 10.
            const std::uint32_t a = first + row * 4 + column;
            _indices.insert(_indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    }
}

void UiMesh::Turn(std::size_t firstVertex, glm::vec2 centre, float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    for (std::size_t i = firstVertex; i < _vertices.size(); ++i) {
        const glm::vec2 offset = _vertices[i].position - centre;
        _vertices[i].position = centre + glm::vec2(cosine * offset.x - sine * offset.y,
                                                   sine * offset.x + cosine * offset.y);
    }
}

void UiMesh::AddRadial(const Rect& rect, const Rect& uv, glm::u8vec4 color, float amount) {
    const float end = amount * kTwoPi;
    const std::uint32_t centre = AddVertex({0.5f, 0.5f}, rect, uv, color);
    std::uint32_t previous = AddVertex(EdgePoint(0.0f), rect, uv, color);
    // The fan's outer points: every corner the pie passes, then the point where it ends.
    for (int corner = 0; corner < 4; ++corner) {
        // Corners lie at 45°, 135°, 225° and 315° of the unit square whatever the rectangle's
        // proportions. An amount of 0.3 ends at 108°, so it passes one corner and makes two
        // triangles.
        const float angle = kTwoPi * (0.125f + 0.25f * static_cast<float>(corner));
        if (angle >= end) {
            break;
        }
        const std::uint32_t next = AddVertex(EdgePoint(angle), rect, uv, color);
        _indices.insert(_indices.end(), {centre, previous, next});
        previous = next;
    }
    const std::uint32_t last = AddVertex(EdgePoint(end), rect, uv, color);
    _indices.insert(_indices.end(), {centre, previous, last});
}

void UiMesh::ClipSince(Mark mark, const Rect& clip) {
    const auto added = _indices.begin() + static_cast<std::ptrdiff_t>(mark.indices);
    const bool empty = clip.width <= 0.0f || clip.height <= 0.0f;
    // The rectangle is convex, so a triangle with its corners inside is wholly inside. Returning
    // here keeps shared vertices shared, and also covers the case where nothing was added.
    if (!empty && std::all_of(added, _indices.end(), [&](std::uint32_t index) {
            return clip.Contains(_vertices[index].position);
        })) {
        return;
    }
    _clipScratch.clear();
    // Copied out first, because the cut triangles go back into the same lists. For an empty clip
    // nothing goes back, and the tail is simply dropped.
    for (auto index = added; index != _indices.end(); ++index) {
        _clipScratch.push_back(_vertices[*index]);
    }
    _vertices.resize(mark.vertices);
    _indices.resize(mark.indices);
    for (std::size_t i = 0; !empty && i + 2 < _clipScratch.size(); i += 3) {
        AddClippedTriangle({_clipScratch[i], _clipScratch[i + 1], _clipScratch[i + 2]}, clip);
    }
}

void UiMesh::AddClippedTriangle(const std::array<UiVertex, 3>& triangle, const Rect& clip) {
    ClipPolygon polygon{.points = {triangle[0], triangle[1], triangle[2]}, .count = 3};
    polygon = CutAlong(polygon, 0, clip.x, 1.0f);
    polygon = CutAlong(polygon, 0, clip.x + clip.width, -1.0f);
    polygon = CutAlong(polygon, 1, clip.y, 1.0f);
    polygon = CutAlong(polygon, 1, clip.y + clip.height, -1.0f);
    if (polygon.count < 3) {
        return;
    }
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), polygon.points.begin(),
                     polygon.points.begin() + static_cast<std::ptrdiff_t>(polygon.count));
    // Cutting keeps the polygon convex, so a fan from its first corner fills it: five corners give
    // three triangles.
    for (std::uint32_t i = 1; i + 1 < polygon.count; ++i) {
        _indices.insert(_indices.end(), {first, first + i, first + i + 1});
    }
}

}  // namespace engine
