#pragma once
// UiSpriteRegistry: the procedural icons the UI draws for sprite ids — each id names a recipe
// of layered shapes that UiSpriteRasterizer paints into the atlas. The game's own table lives
// in data (LoadUiSprites); the engine knows only the shapes.
//
//   UiSpriteRegistry sprites;
//   sprites.Add("coin", {{{.shape = UiShape::Circle, .color = gold},
//                         {.shape = UiShape::Circle, .size = {0.8f, 0.8f}, .outline = 0.06f,
//                          .color = darkGold}}});
//   const UiSpriteRecipe* recipe = sprites.Find("icons/rewards/coin");   // finds "coin"
//
// Layer geometry is in fractions of the square sprite cell, (0, 0) bottom-left to (1, 1)
// top-right: the centre, the size of the shape's box, a corner radius for rounded rectangles,
// an outline thickness (0 fills the shape; otherwise only a band of that width inside its edge
// is painted: a circle with an outline is a ring), a rotation in degrees counter-clockwise. A
// star has `points` tips on the box's ellipse and its inner corners at `inner` × that radius;
// a polygon's vertices are fractions of its box (0..1), so size and centre place it. A soft
// layer fades out over `soft` across its edge instead of one pixel, for drop shadows.
//
// A recipe with a slice is drawn in nine pieces: its corners keep slice × cell size in canvas
// units (a 128-pixel cell with slice 0.25 keeps 32-unit corners), its edges and middle stretch.
//
// Find looks for the exact id first and then for its last path segment ("icons/items/wheat"
// → "wheat"), so data can name sprites by their asset path or by a short name. Unknown ids give
// null; callers draw Fallback(), a neutral rounded square.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class UiShape { Circle, RoundedRect, Star, Polygon };

struct UiShapeLayer {
    UiShape shape = UiShape::Circle;
    glm::vec2 center{0.5f};
    glm::vec2 size{1.0f};
    float radius = 0.0f;
    float outline = 0.0f;
    float rotation = 0.0f;
    float soft = 0.0f;
    int points = 5;
    float inner = 0.5f;
    std::vector<glm::vec2> vertices;
    glm::vec4 color{1.0f};
};

struct UiSpriteRecipe {
    std::vector<UiShapeLayer> layers;
    // The share of the cell on each side that keeps its size when the sprite is stretched
    // (nine-slice drawing, for panels and bars); 0 stretches the whole sprite.
    float slice = 0.0f;
};

class UiSpriteRegistry {
public:
    void Add(std::string id, UiSpriteRecipe recipe);
    const UiSpriteRecipe* Find(std::string_view id) const;
    std::size_t Count() const { return _recipes.size(); }

    static const UiSpriteRecipe& Fallback();

private:
    std::map<std::string, UiSpriteRecipe, std::less<>> _recipes;
};

}  // namespace engine
