/*
 * Paints a recipe by measuring, at each pixel centre, the signed distance to a layer's shape and
 * turning it into coverage. RasterizeUiSprite owns a float canvas that PaintLayer blends into
 * layer by layer, and converts it to bytes once at the end, so rounding does not build up between
 * layers. PaintLayer first moves the pixel into the layer's own frame, which is why the distance
 * functions take no centre or rotation.
 */
#include "engine/ui/UiSpriteRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265359f;

// Distances below are in cell units, measured in the layer's own frame (its centre at the
// origin, unrotated); negative inside.

float EllipseDistance(glm::vec2 p, glm::vec2 radii) {
    radii = glm::max(radii, glm::vec2(1e-4f));
    const float k0 = glm::length(p / radii);
    const float k1 = glm::length(p / (radii * radii));
    // Exact for a circle, an estimate for other ellipses: radii of 0.5 and p (0.25, 0) give k0
    // 0.5, k1 1 and -0.25. At the centre k1 is 0, so the distance is given directly.
    return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

float RoundedRectDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    // q is measured from the corner circle's centre: half size 0.45, radius 0.18 and p (0.45, 0)
    // give q (0.18, -0.27) and a distance of 0, on the edge.
    const glm::vec2 q = glm::abs(p) - halfSize + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Needs at least one vertex. Keeps the smallest squared distance to an edge and flips the sign at
// each edge a ray towards +x crosses, so either winding works.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float nearest = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 edge = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const float along = std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        const glm::vec2 gap = w - edge * along;
        nearest = std::min(nearest, glm::dot(gap, gap));
        // One end is inclusive and the other is not, so a ray passing from one edge to the next
        // through their shared vertex crosses once.
        const bool above = p.y >= v[i].y;
        const bool below = p.y < v[j].y;
        const bool left = edge.x * w.y > edge.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(nearest);
}

// The outline of a star or polygon layer in its own frame; empty for other shapes.
std::vector<glm::vec2> OutlineOf(const UiShapeLayer& layer) {
    std::vector<glm::vec2> outline;
    if (layer.shape == UiShape::Star) {
        const int tips = std::max(layer.points, 2);
        for (int i = 0; i < 2 * tips; ++i) {
            // The first tip points straight up; five tips give ten vertices 36 degrees apart, tips
            // and inner corners in turn.
            const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(tips);
            const float reach = i % 2 == 0 ? 1.0f : layer.inner;
            outline.push_back(glm::vec2(std::cos(angle), std::sin(angle)) * reach * layer.size *
                              0.5f);
        }
    } else if (layer.shape == UiShape::Polygon) {
        for (glm::vec2 vertex : layer.vertices) {
            outline.push_back((vertex - 0.5f) * layer.size);
        }
    }
    return outline;
}

float ShapeDistance(const UiShapeLayer& layer, const std::vector<glm::vec2>& outline, glm::vec2 p) {
    switch (layer.shape) {
        case UiShape::Circle:
            return EllipseDistance(p, layer.size * 0.5f);
        case UiShape::RoundedRect:
            return RoundedRectDistance(p, layer.size * 0.5f, layer.radius);
        case UiShape::Star:
        case UiShape::Polygon:
            // Fewer than three vertices enclose nothing; 1.0 counts as outside and gives no
            // coverage while the fade is at most 2.
            return outline.size() >= 3 ? PolygonDistance(p, outline) : 1.0f;
    }
    return 1.0f;
}

void PaintLayer(const UiShapeLayer& layer, int size, std::vector<glm::vec4>& canvas) {
    const std::vector<glm::vec2> outline = OutlineOf(layer);
    const float turn = -glm::radians(layer.rotation);
    const float cosTurn = std::cos(turn);
    const float sinTurn = std::sin(turn);
    const float side = static_cast<float>(size);
    // Coverage falls from 1 to 0 across one pixel, or across the layer's soft band.
    const float fade = std::max(layer.soft, 1.0f / side);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // Rows run down but cell y runs up: at size 128, row 0 has y 0.996.
            const glm::vec2 cell((static_cast<float>(column) + 0.5f) / side,
                                 1.0f - (static_cast<float>(row) + 0.5f) / side);
            const glm::vec2 offset = cell - layer.center;
            const glm::vec2 p(offset.x * cosTurn - offset.y * sinTurn,
                              offset.x * sinTurn + offset.y * cosTurn);
            float distance = ShapeDistance(layer, outline, p);
            if (layer.outline > 0.0f) {
                // Cuts the shape shrunk by the outline out of the shape: with an outline of 0.06,
                // -0.03 stays -0.03, while -0.10 becomes 0.04, outside.
                distance = std::max(distance, -(distance + layer.outline));
            }
            // The edge itself gets 0.5, and the fade reaches half its width to each side.
            const float coverage = std::clamp(0.5f - distance / fade, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            const float alpha = layer.color.a * coverage;
            glm::vec4& pixel =
                canvas[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                       static_cast<std::size_t>(column)];
            // The canvas holds premultiplied colour, so the layer's colour is scaled by its alpha
            // before it goes over.
            pixel = glm::vec4(glm::vec3(layer.color) * alpha, alpha) + pixel * (1.0f - alpha);
        }
    }
}

}  // namespace

void RasterizeUiSprite(const UiSpriteRecipe& recipe, int size, std::vector<std::uint8_t>& rgba) {
    size = std::max(size, 1);
    std::vector<glm::vec4> canvas(static_cast<std::size_t>(size * size), glm::vec4(0.0f));
    for (const UiShapeLayer& layer : recipe.layers) {
        PaintLayer(layer, size, canvas);
    }
    rgba.resize(canvas.size() * 4);
    for (std::size_t i = 0; i < canvas.size(); ++i) {
        const glm::vec4 pixel = glm::clamp(canvas[i], glm::vec4(0.0f), glm::vec4(1.0f));
        for (int channel = 0; channel < 4; ++channel) {
            rgba[i * 4 + static_cast<std::size_t>(channel)] =
                static_cast<std::uint8_t>(std::lround(pixel[channel] * 255.0f));
        }
    }
}

}  // namespace engine
