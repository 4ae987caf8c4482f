/*
 * Builds the looks of scenery and shop props out of simple coloured shapes. Prop and Decoration
 * each pick a builder by kind, and the builder hangs its shapes on the given object through Part,
 * which takes a shape, a colour, a size and a centre. FenceRun can also be called directly, and
 * Decoration uses it for a fence centred on its object. The builders keep no state between calls
 * and share just a few colours and spacings.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/LookParts.h"
#include "game/world/Looks.h"
#include "game/world/MapLayout.h"
#include "game/world/ShopProps.h"

namespace farmshop::Looks {
namespace {

using engine::MeshKind;

constexpr std::uint32_t kFenceWood = 0xC8955E;
constexpr std::uint32_t kLeaves = 0x4FA64A;
constexpr std::uint32_t kSoil = 0x9A6B3F;
// Space between plants in a field's rows and between its rows.
constexpr float kPlantStep = 0.8f;
constexpr float kRowStep = 1.0f;
// A target, not an exact gap: FenceRun rounds the number of gaps and spreads the posts evenly.
constexpr float kFencePostStep = 1.6f;

// The decoration's size scales a tree, a bush or an animal; 1 is its natural size.
void Tree(engine::GameObject& object, float scale) {
    // Size and centre are both multiplied by the scale, which keeps the foot on the ground: the
    // trunk is 1.4 tall with its centre at 0.7, and at scale 2 it is 2.8 tall with its centre at
    // 1.4.
    Part(object, MeshKind::Cylinder, 0x8B5E3C, glm::vec3(0.35f, 1.4f, 0.35f) * scale,
         glm::vec3(0.0f, 0.7f, 0.0f) * scale);
    Part(object, MeshKind::Sphere, kLeaves, glm::vec3(2.0f, 1.8f, 2.0f) * scale,
         glm::vec3(0.0f, 2.1f, 0.0f) * scale)
        .SetCastsShadow(true);
    Part(object, MeshKind::Sphere, 0x6CC35E, glm::vec3(1.2f) * scale,
         glm::vec3(0.35f, 2.7f, -0.3f) * scale);
}

void Bush(engine::GameObject& object, float scale) {
    Part(object, MeshKind::Sphere, 0x3F9B45, glm::vec3(1.2f, 0.8f, 1.1f) * scale,
         glm::vec3(0.0f, 0.35f, 0.0f) * scale)
        .SetCastsShadow(true);
    Part(object, MeshKind::Sphere, 0x5DB85A, glm::vec3(0.7f) * scale,
         glm::vec3(0.4f, 0.5f, -0.1f) * scale);
}

void Flowers(engine::GameObject& object, glm::vec2 size) {
    constexpr std::array<std::uint32_t, 4> kPetals = {0xF15BB5, 0xFEE440, 0xFFFFFF, 0x9B5DE5};
    // One flower to each half unit, but at least one, so a patch narrower than 0.5 still gets a
    // flower at its centre. A size of 2 by 1 gives 4 across and 2 deep.
    const int across = std::max(1, static_cast<int>(size.x / 0.5f));
    const int deep = std::max(1, static_cast<int>(size.y / 0.5f));
    for (int x = 0; x < across; ++x) {
        for (int z = 0; z < deep; ++z) {
            const glm::vec3 at{(static_cast<float>(x) - (across - 1) * 0.5f) * 0.5f, 0.25f,
                               (static_cast<float>(z) - (deep - 1) * 0.5f) * 0.5f};
            // The colour follows x + z, so neighbours in a row or column differ and the colours
            // run in diagonal bands. Cell (1, 2) takes colour 3 and cell (2, 2) wraps back to
            // colour 0.
            Part(object, MeshKind::Sphere,
                 kPetals[static_cast<std::size_t>(x + z) % kPetals.size()], glm::vec3(0.22f), at);
        }
    }
    Part(object, MeshKind::Sphere, kLeaves, {size.x, 0.3f, size.y}, {0.0f, 0.08f, 0.0f});
}

void Path(engine::GameObject& object, glm::vec2 size) {
    Part(object, MeshKind::Box, 0xE3CFA3, {size.x, 0.02f, size.y}, {0.0f, 0.01f, 0.0f});
}

// Rows of the item's produce on a sprout each, on a bed of soil, so it reads as growing there.
void Field(engine::GameObject& object, glm::vec2 size, std::string_view itemId) {
    Part(object, MeshKind::Box, kSoil, {size.x, 0.08f, size.y}, {0.0f, 0.04f, 0.0f});
    // As many whole plants and rows as fit, but at least one of each: a field of 4.2 by 3.5 gets 5
    // plants in each of 3 rows. Both are centred, so the remainder is bare soil round the edge.
    const int plants = std::max(1, static_cast<int>(size.x / kPlantStep));
    const int rows = std::max(1, static_cast<int>(size.y / kRowStep));
    for (int row = 0; row < rows; ++row) {
        const float z = (static_cast<float>(row) - (rows - 1) * 0.5f) * kRowStep;
        Part(object, MeshKind::Box, 0x7A5533, {size.x - 0.3f, 0.1f, 0.3f}, {0.0f, 0.1f, z});
        for (int plant = 0; plant < plants; ++plant) {
            const float x = (static_cast<float>(plant) - (plants - 1) * 0.5f) * kPlantStep;
            Part(object, MeshKind::Cone, 0x6BBF59, {0.4f, 0.35f, 0.4f}, {x, 0.3f, z});
            Produce(object, itemId, {x, 0.5f, z}, 0.8f);
        }
    }
}

void HayBale(engine::GameObject& object, float scale) {
    // The quarter turn about Z lays the cylinder along X. Its width of 1.1 then becomes its
    // height, which is why the centre is at 0.55 and not at half of the 1.2 length.
    Part(object, MeshKind::Cylinder, 0xE3C565, glm::vec3(1.1f, 1.2f, 1.1f) * scale,
         glm::vec3(0.0f, 0.55f, 0.0f) * scale)
        .SetEulerAngles({0.0f, 0.0f, 90.0f})
        .SetCastsShadow(true);
    Part(object, MeshKind::Cylinder, 0xC9A94A, glm::vec3(0.8f, 1.22f, 0.8f) * scale,
         glm::vec3(0.0f, 0.55f, 0.0f) * scale)
        .SetEulerAngles({0.0f, 0.0f, 90.0f});
}

void Hen(engine::GameObject& object, float scale) {
    const auto at = [scale](float x, float y, float z) { return glm::vec3(x, y, z) * scale; };
    Part(object, MeshKind::Sphere, 0xFFFFFF, at(0.45f, 0.4f, 0.55f), at(0.0f, 0.3f, 0.0f))
        .SetCastsShadow(true);
    Part(object, MeshKind::Sphere, 0xFFFFFF, at(0.26f, 0.26f, 0.26f), at(0.0f, 0.58f, 0.2f));
    Part(object, MeshKind::Box, 0xE53935, at(0.05f, 0.1f, 0.14f), at(0.0f, 0.74f, 0.2f));
    Part(object, MeshKind::Cone, 0xF59E0B, at(0.08f, 0.12f, 0.08f), at(0.0f, 0.56f, 0.36f))
        .SetEulerAngles({90.0f, 0.0f, 0.0f});
    Part(object, MeshKind::Sphere, 0xF2F2F2, at(0.2f, 0.3f, 0.2f), at(0.0f, 0.42f, -0.28f));
}

void Cow(engine::GameObject& object, float scale) {
    const auto at = [scale](float x, float y, float z) { return glm::vec3(x, y, z) * scale; };
    Part(object, MeshKind::RoundedBox, 0xFAFAFA, at(0.9f, 0.75f, 1.6f), at(0.0f, 0.95f, 0.0f))
        .SetCastsShadow(true);
    // At 0.92 against the body's 0.9, this patch stands out 0.01 on both sides, so the two
    // surfaces never share a plane.
    Part(object, MeshKind::Box, 0x2B2B2B, at(0.92f, 0.45f, 0.5f), at(0.0f, 1.05f, -0.3f));
    Part(object, MeshKind::Box, 0x2B2B2B, at(0.5f, 0.3f, 0.4f), at(0.25f, 1.25f, 0.45f));
    Part(object, MeshKind::RoundedBox, 0xFAFAFA, at(0.5f, 0.5f, 0.55f), at(0.0f, 1.25f, 0.95f));
    Part(object, MeshKind::RoundedBox, 0xF4A7B9, at(0.46f, 0.22f, 0.12f), at(0.0f, 1.1f, 1.22f));
    for (const float side : {-1.0f, 1.0f}) {
        Part(object, MeshKind::Cone, 0xF5F0E1, at(0.08f, 0.18f, 0.08f),
             at(side * 0.18f, 1.56f, 0.95f));
        for (const float end : {-1.0f, 1.0f}) {
            Part(object, MeshKind::Box, 0xFAFAFA, at(0.18f, 0.6f, 0.18f),
                 at(side * 0.3f, 0.3f, end * 0.6f));
        }
    }
}

// A brick oven under a dome, its mouth glowing towards the street (-Z).
void Oven(engine::GameObject& object, float scale) {
    const auto at = [scale](float x, float y, float z) { return glm::vec3(x, y, z) * scale; };
    Part(object, MeshKind::Box, 0x9E9E9E, at(2.0f, 0.6f, 2.0f), at(0.0f, 0.3f, 0.0f))
        .SetCastsShadow(true);
    // Centred on the top of the base, so the lower half of the sphere is hidden in the box and the
    // ground, and the upper half is left as a dome 0.8 high.
    Part(object, MeshKind::Sphere, 0xC1583B, at(1.8f, 1.6f, 1.8f), at(0.0f, 0.6f, 0.0f));
    Part(object, MeshKind::Box, 0x3A2A20, at(0.7f, 0.55f, 0.1f), at(0.0f, 0.9f, -0.88f));
    Part(object, MeshKind::Box, 0xFF8C42, at(0.5f, 0.3f, 0.1f), at(0.0f, 0.8f, -0.9f));
    Part(object, MeshKind::Cylinder, 0x8D6E63, at(0.3f, 0.8f, 0.3f), at(0.4f, 1.6f, 0.3f));
}

void Crate(engine::GameObject& object) {
    Part(object, MeshKind::Box, 0xC49A6C, glm::vec3(0.7f), {0.0f, 0.35f, 0.0f})
        .SetCastsShadow(true);
    for (const float height : {0.2f, 0.5f}) {
        Part(object, MeshKind::Box, 0x8B5E3C, {0.72f, 0.08f, 0.72f}, {0.0f, height, 0.0f});
    }
}

// Two sacks leaning together, tied at the neck.
void Sacks(engine::GameObject& object) {
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 at{side * 0.25f, 0.0f, side * 0.05f};
        // A positive roll tips the top towards negative X, so multiplying by side leans each sack
        // in towards the other.
        Part(object, MeshKind::Capsule, 0xE8D8B0, {0.45f, 0.3f, 0.4f}, at + glm::vec3(0, 0.35f, 0))
            .SetEulerAngles({0.0f, 0.0f, side * 8.0f})
            .SetCastsShadow(true);
        Part(object, MeshKind::Cylinder, 0xA0522D, {0.16f, 0.06f, 0.16f},
             at + glm::vec3(0, 0.72f, 0));
    }
}

void Basket(engine::GameObject& object) {
    Part(object, MeshKind::Cylinder, 0xB07B3E, {0.6f, 0.35f, 0.6f}, {0.0f, 0.18f, 0.0f})
        .SetCastsShadow(true);
    Part(object, MeshKind::Cylinder, 0x8B5E3C, {0.66f, 0.06f, 0.66f}, {0.0f, 0.36f, 0.0f});
    Part(object, MeshKind::Box, 0x8B5E3C, {0.06f, 0.35f, 0.06f}, {0.28f, 0.5f, 0.0f});
    Part(object, MeshKind::Box, 0x8B5E3C, {0.06f, 0.35f, 0.06f}, {-0.28f, 0.5f, 0.0f});
    Part(object, MeshKind::Box, 0x8B5E3C, {0.62f, 0.06f, 0.06f}, {0.0f, 0.68f, 0.0f});
}

void Barrel(engine::GameObject& object) {
    Part(object, MeshKind::Cylinder, 0xA86B3C, {0.6f, 0.9f, 0.6f}, {0.0f, 0.45f, 0.0f})
        .SetCastsShadow(true);
    for (const float height : {0.15f, 0.75f}) {
        Part(object, MeshKind::Cylinder, 0x5D5D5D, {0.63f, 0.06f, 0.63f}, {0.0f, height, 0.0f});
    }
}

// An easel with the day's prices chalked on its board, leaning back to face the street (-Z).
void Chalkboard(engine::GameObject& object) {
    constexpr float kLean = 15.0f;
    constexpr float kCentre = 0.85f;
    const float slope = std::tan(glm::radians(kLean));  // how far back the face is per metre up
    for (const float side : {-1.0f, 1.0f}) {
        Part(object, MeshKind::Box, 0x8B5E3C, {0.08f, 1.3f, 0.08f}, {side * 0.4f, 0.65f, 0.0f})
            .SetEulerAngles({kLean, 0.0f, 0.0f});
    }
    Part(object, MeshKind::Box, 0xA0703C, {0.9f, 0.75f, 0.06f}, {0.0f, kCentre, -0.08f})
        .SetEulerAngles({kLean, 0.0f, 0.0f})
        .SetCastsShadow(true);
    Part(object, MeshKind::Box, 0x2F4F3A, {0.78f, 0.63f, 0.06f}, {0.0f, kCentre, -0.1f})
        .SetEulerAngles({kLean, 0.0f, 0.0f});
    // The chalk lines follow the leaning face, so z moves back as y rises. With a slope of about
    // 0.268, the first line at y 1.02 lies at z -0.094 and the third at y 0.70 lies at z -0.180.
    // Their lengths shrink from 0.5 to 0.3.
    for (const float line : {0.0f, 1.0f, 2.0f}) {
        const float y = kCentre + 0.17f - line * 0.16f;
        Part(object, MeshKind::Box, 0xFFFFFF, {0.5f - line * 0.1f, 0.04f, 0.02f},
             {-0.05f, y, -0.14f + (y - kCentre) * slope})
            .SetEulerAngles({kLean, 0.0f, 0.0f});
    }
}

}  // namespace

// Calls the builder for the kind. There is no default case, so a new PropKind adds no parts until
// it gets a case here.
void Prop(engine::GameObject& object, PropKind kind) {
    switch (kind) {
        case PropKind::Chalkboard:
            Chalkboard(object);
            break;
        case PropKind::Crate:
            Crate(object);
            break;
        case PropKind::Sack:
            Sacks(object);
            break;
        case PropKind::Basket:
            Basket(object);
            break;
        case PropKind::Barrel:
            Barrel(object);
            break;
        case PropKind::HayBale:
            HayBale(object, 0.7f);
            break;
    }
}

void FenceRun(engine::GameObject& object, glm::vec3 start, float length, float yaw) {
    const float radians = glm::radians(yaw);
    // The minus sign matches a turn about Y: yaw 0 runs along positive X and yaw 90 along negative
    // Z. The rails are turned by the same yaw, so the two must agree or the rails leave the posts.
    const glm::vec3 along{std::cos(radians), 0.0f, -std::sin(radians)};
    // This counts gaps, and the loop places one post more. A length of 5 gives 3 gaps, with posts
    // at 0, 1.67, 3.33 and 5. The minimum of one gives a short run a post at both ends and keeps
    // the division by posts away from zero.
    const int posts = std::max(1, static_cast<int>(std::round(length / kFencePostStep)));
    for (int i = 0; i <= posts; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(posts);
        Part(object, MeshKind::Box, kFenceWood, {0.14f, 0.8f, 0.14f},
             start + along * t + glm::vec3(0.0f, 0.4f, 0.0f));
    }
    for (const float height : {0.35f, 0.65f}) {
        Part(object, MeshKind::Box, kFenceWood, {length, 0.08f, 0.06f},
             start + along * (length * 0.5f) + glm::vec3(0.0f, height, 0.0f))
            .SetEulerAngles({0.0f, yaw, 0.0f});
    }
}

// What size means depends on the kind: for flowers, paths and fields it is the ground covered, for
// a fence size.x is the length, and for the rest size.x is a scale and size.y is ignored. The item
// is read for a field alone.
void Decoration(engine::GameObject& object, const LayoutDecoration& decoration) {
    const glm::vec2 size = decoration.size;
    switch (decoration.kind) {
        case DecorationKind::Tree:
            Tree(object, size.x);
            break;
        case DecorationKind::Bush:
            Bush(object, size.x);
            break;
        case DecorationKind::Flowers:
            Flowers(object, size);
            break;
        case DecorationKind::Fence:
            FenceRun(object, {-size.x * 0.5f, 0.0f, 0.0f}, size.x, 0.0f);
            break;
        case DecorationKind::Path:
            Path(object, size);
            break;
        case DecorationKind::Field:
            Field(object, size, decoration.item);
            break;
        case DecorationKind::HayBale:
            HayBale(object, size.x);
            break;
        case DecorationKind::Hen:
            Hen(object, size.x);
            break;
        case DecorationKind::Cow:
            Cow(object, size.x);
            break;
        case DecorationKind::Oven:
            Oven(object, size.x);
            break;
    }
}

}  // namespace farmshop::Looks
