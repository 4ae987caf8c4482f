#include "game/world/Looks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Figure.h"
#include "game/world/LookParts.h"
#include "game/world/MapLayout.h"

namespace farmshop::Looks {
namespace {

using engine::ColourFromHex;
using engine::MeshKind;
using engine::MeshRenderer;

constexpr float kFloorThickness = 0.06f;
constexpr float kPadTop = kFloorThickness + 0.03f;  // just above the pad's light centre
constexpr float kDoorHeight = 1.9f;
constexpr std::uint32_t kWood = 0xD9A066;
constexpr std::uint32_t kWoodTop = 0xF4E4C1;
constexpr std::uint32_t kGold = 0xF2C94C;

using Joint = Figure::Joint;

constexpr std::uint32_t kEyes = 0x2B2B2B;
constexpr std::uint32_t kMouth = 0x8C3B2E;
constexpr std::uint32_t kUniform = 0x2F8F46;  // the green of the shop's buttons
constexpr glm::vec3 kHeadCentre{0.0f, 1.62f, 0.0f};

struct Outfit {
    std::uint32_t skin = 0xF2C9A0;
    std::uint32_t shirt = 0xFFFFFF;
    std::uint32_t trousers = 0x34495E;
    std::uint32_t shoes = 0x4E342E;
    glm::vec3 size{1.0f};  // a build: girth across and deep, height up
};

// Lays out one figure of the given build. The head keeps its shape whatever the build, so what
// sits on it is placed from its centre.
class Body {
public:
    Body(Figure& figure, glm::vec3 size) : _figure(figure), _size(size) {}

    void Pivot(Joint joint, glm::vec3 pivot) { _figure.SetPivot(joint, pivot * _size); }
    MeshRenderer& Add(Joint joint, MeshKind mesh, std::uint32_t colour, glm::vec3 scale,
                      glm::vec3 offset) {
        return _figure.AddPart(joint, mesh, ColourFromHex(colour), scale * _size, offset * _size);
    }
    MeshRenderer& AddToHead(MeshKind mesh, std::uint32_t colour, glm::vec3 scale,
                            glm::vec3 fromCentre) {
        return _figure.AddPart(Joint::Head, mesh, ColourFromHex(colour), scale,
                               kHeadCentre * _size + fromCentre);
    }

    Figure& Built() const { return _figure; }

private:
    Figure& _figure;
    glm::vec3 _size;
};

// Legs from the hips, a round trunk, arms hanging from the shoulders and a head with a face,
// facing +Z.
Body Person(engine::GameObject& object, const Outfit& outfit) {
    Body body(object.AddComponent<Figure>(), outfit.size);
    body.Pivot(Joint::Body, {0.0f, 0.78f, 0.0f});
    body.Pivot(Joint::Head, {0.0f, 1.4f, 0.0f});
    for (const float side : {1.0f, -1.0f}) {
        const Joint leg = side > 0.0f ? Joint::LeftLeg : Joint::RightLeg;
        const Joint arm = side > 0.0f ? Joint::LeftArm : Joint::RightArm;
        body.Pivot(leg, {0.12f * side, 0.78f, 0.0f});
        body.Add(leg, MeshKind::RoundedBox, outfit.trousers, {0.17f, 0.7f, 0.2f},
                 {0.12f * side, 0.45f, 0.0f});
        body.Add(leg, MeshKind::Box, outfit.shoes, {0.19f, 0.1f, 0.28f},
                 {0.12f * side, 0.05f, 0.04f});
        body.Pivot(arm, {0.31f * side, 1.3f, 0.0f});
        body.Add(arm, MeshKind::RoundedBox, outfit.shirt, {0.13f, 0.5f, 0.15f},
                 {0.31f * side, 1.07f, 0.0f});
        body.Add(arm, MeshKind::Box, outfit.skin, {0.12f, 0.12f, 0.12f},
                 {0.31f * side, 0.78f, 0.0f});
        body.AddToHead(MeshKind::Box, kEyes, {0.06f, 0.08f, 0.04f}, {0.085f * side, 0.04f, 0.18f});
    }
    body.Add(Joint::Body, MeshKind::Capsule, outfit.shirt, {0.5f, 0.31f, 0.32f},
             {0.0f, 1.08f, 0.0f})
        .SetCastsShadow(true);
    body.AddToHead(MeshKind::Sphere, outfit.skin, glm::vec3(0.42f), glm::vec3(0.0f));
    body.AddToHead(MeshKind::Box, kMouth, {0.1f, 0.025f, 0.04f}, {0.0f, -0.06f, 0.18f});
    return body;
}

// A small integer hash, so that neighbouring variants differ in every trait.
std::uint32_t Mix(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

template <std::size_t N>
std::uint32_t Pick(const std::array<std::uint32_t, N>& choices, std::uint32_t variant,
                   std::uint32_t trait) {
    return choices[Mix(variant * 8u + trait) % N];
}

// Between low and high, by one trait of the variant.
float Between(float low, float high, std::uint32_t variant, std::uint32_t trait) {
    constexpr std::uint32_t kSteps = 1000;
    const float t = static_cast<float>(Mix(variant * 8u + trait) % kSteps) / kSteps;
    return low + (high - low) * t;
}

struct ItemLook {
    std::string_view id;
    MeshKind mesh;
    std::uint32_t colour;
    glm::vec3 scale;
};

constexpr std::array<ItemLook, 7> kItemLooks = {{
    {"wheat", MeshKind::Cylinder, 0xF2C94C, {0.3f, 0.5f, 0.3f}},
    {"bread", MeshKind::RoundedBox, 0xC8843A, {0.45f, 0.25f, 0.3f}},
    {"corn", MeshKind::Capsule, 0xF7D038, {0.2f, 0.2f, 0.2f}},
    {"eggs", MeshKind::Sphere, 0xFFF6E5, {0.28f, 0.34f, 0.28f}},
    {"pumpkins", MeshKind::Sphere, 0xF28C28, {0.45f, 0.36f, 0.45f}},
    {"hay", MeshKind::RoundedBox, 0xE3C565, {0.45f, 0.35f, 0.35f}},
    {"milk", MeshKind::Cylinder, 0xFAFAFA, {0.26f, 0.45f, 0.26f}},
}};

const ItemLook* FindItemLook(std::string_view itemId) {
    for (const ItemLook& look : kItemLooks) {
        if (look.id == itemId) {
            return &look;
        }
    }
    return nullptr;
}

struct PadColours {
    std::uint32_t rim;
    std::uint32_t centre;
};

// Indexed by PadKind: each job its own colour, the same in every shop, so a pad says what it does.
constexpr std::array<PadColours, 7> kPadColours = {{
    {0xB7791F, 0xFFE08A},  // Payment: gold, like the coins paid in
    {0x2F8F46, 0xB9EBA8},  // Pickup
    {0x2B6CB0, 0xA9D1F7},  // Drop
    {0xC0661B, 0xFFC58A},  // Sale
    {0x3E9B4F, 0xE3F7E1},  // Cash
    {0x7E3FBF, 0xD9C2F7},  // Upgrade
    {0x168F85, 0xA8EDE6},  // Hire
}};

// A plain desk whose top is the colour of its job; the job's emblem stands on it.
void ColouredDesk(engine::GameObject& object, glm::vec3 size, std::uint32_t top) {
    Part(object, MeshKind::RoundedBox, kWood, size, {0.0f, size.y * 0.5f, 0.0f})
        .SetCastsShadow(true);
    Part(object, MeshKind::Box, top, {size.x * 1.05f, 0.08f, size.z * 1.05f}, {0.0f, size.y, 0.0f});
}

// A round plaque facing the street (-Z), rimmed in white, with the produce in front of it.
void Plaque(engine::GameObject& object, glm::vec3 centre, std::uint32_t colour,
            std::string_view itemId) {
    Part(object, MeshKind::Cylinder, 0xFFFFFF, {1.8f, 0.1f, 1.8f}, centre)
        .SetEulerAngles({90.0f, 0.0f, 0.0f});
    Part(object, MeshKind::Cylinder, colour, {1.55f, 0.1f, 1.55f}, centre + glm::vec3(0, 0, -0.06f))
        .SetEulerAngles({90.0f, 0.0f, 0.0f});
    Produce(object, itemId, centre + glm::vec3(0.0f, 0.0f, -0.4f), 1.9f);
}

// Stripes of the colour and white, sloping out to the street.
void Awning(engine::GameObject& object, glm::vec3 above, std::uint32_t colour, int stripes) {
    constexpr float kStripe = 0.4f;
    for (int i = 0; i < stripes; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(stripes - 1) * 0.5f) * kStripe;
        Part(object, MeshKind::Box, i % 2 == 0 ? colour : 0xFFFFFF, {kStripe, 0.06f, 0.9f},
             above + glm::vec3(x, 0.0f, -0.4f))
            .SetEulerAngles({-25.0f, 0.0f, 0.0f});
    }
}

// A strip lying flat on a pad, `size` across X and along Z before it is turned by `yaw` degrees;
// a strip over another lies `above` it, so the two never fight over the same depth.
void FlatStrip(engine::GameObject& object, std::uint32_t colour, glm::vec2 size, glm::vec2 at,
               float yaw, float above = 0.0f) {
    Part(object, MeshKind::Box, colour, {size.x, 0.02f, size.y}, {at.x, kPadTop + above, at.y})
        .SetEulerAngles({0.0f, yaw, 0.0f});
}

void FlatDisc(engine::GameObject& object, std::uint32_t colour, glm::vec2 size, glm::vec2 at,
              float above) {
    Part(object, MeshKind::Disc, colour, {size.x, 1.0f, size.y}, {at.x, kPadTop + above, at.y});
}

// The icons lie across the pad's light centre (`size` wide), their top towards +Z, the top of the
// screen in the game camera's view.
void HammerIcon(engine::GameObject& object, float size) {
    FlatStrip(object, 0x8B5E3C, {size * 0.12f, size * 0.6f}, {0.05f * size, -0.05f * size}, 35.0f);
    FlatStrip(object, 0x4A4A5A, {size * 0.42f, size * 0.16f}, {-0.1f * size, 0.18f * size}, 35.0f,
              0.005f);
}

void CoinIcon(engine::GameObject& object, float size) {
    FlatDisc(object, 0xB7791F, glm::vec2(size * 0.55f), glm::vec2(0.0f), 0.0f);
    FlatDisc(object, kGold, glm::vec2(size * 0.42f), glm::vec2(0.0f), 0.005f);
    FlatStrip(object, 0xB7791F, {size * 0.08f, size * 0.24f}, glm::vec2(0.0f), 0.0f, 0.005f);
}

void BillIcon(engine::GameObject& object, float size) {
    FlatStrip(object, 0x2E7D32, {size * 0.68f, size * 0.4f}, glm::vec2(0.0f), 0.0f);
    FlatStrip(object, 0x66BB6A, {size * 0.56f, size * 0.28f}, glm::vec2(0.0f), 0.0f, 0.005f);
    FlatDisc(object, 0x2E7D32, glm::vec2(size * 0.2f), glm::vec2(0.0f), 0.02f);
}

void ArrowIcon(engine::GameObject& object, float size) {
    FlatStrip(object, 0x7E3FBF, {size * 0.14f, size * 0.45f}, {0.0f, -0.1f * size}, 0.0f);
    for (const float side : {-1.0f, 1.0f}) {
        FlatStrip(object, 0x7E3FBF, {size * 0.14f, size * 0.36f},
                  {side * 0.1f * size, 0.12f * size}, -side * 45.0f);
    }
}

void WorkerIcon(engine::GameObject& object, float size) {
    FlatDisc(object, kUniform, {size * 0.5f, size * 0.3f}, {0.0f, -0.16f * size}, 0.0f);
    FlatDisc(object, 0xF2C9A0, glm::vec2(size * 0.28f), {0.0f, 0.1f * size}, 0.005f);
    FlatDisc(object, kUniform, {size * 0.3f, size * 0.14f}, {0.0f, 0.2f * size}, 0.01f);
}

// The item dropping into a crate: a crate's slats with the item standing on them.
void DropIcon(engine::GameObject& object, float size, std::string_view itemId) {
    for (const float row : {-1.0f, 0.0f, 1.0f}) {
        FlatStrip(object, row == 0.0f ? 0xB5835A : 0x8B5E3C, {size * 0.62f, size * 0.14f},
                  {0.0f, row * 0.15f * size}, 0.0f);
    }
    Produce(object, itemId, {0.0f, kPadTop + 0.16f, 0.0f}, 0.75f);
}

// Block letters from upright strokes, each a rectangle of a unit cell (left, bottom, right, top).
struct Stroke {
    float left, bottom, right, top;
};
constexpr float kStroke = 0.28f;
constexpr std::array<Stroke, 4> kLetterP = {{{0, 0, kStroke, 1},
                                             {0, 1 - kStroke, 1, 1},
                                             {1 - kStroke, 0.45f, 1, 1},
                                             {0, 0.45f, 1, 0.45f + kStroke}}};
constexpr std::array<Stroke, 4> kLetterA = {{{0, 0, kStroke, 1},
                                             {1 - kStroke, 0, 1, 1},
                                             {0, 1 - kStroke, 1, 1},
                                             {0, 0.4f, 1, 0.4f + kStroke}}};
constexpr std::array<Stroke, 4> kLetterY = {{{0, 0.45f, kStroke, 1},
                                             {1 - kStroke, 0.45f, 1, 1},
                                             {0, 0.45f, 1, 0.45f + kStroke},
                                             {0.5f - kStroke / 2, 0, 0.5f + kStroke / 2, 0.5f}}};

// The word "PAY" across a board's face towards -Z, `cell` the size of one letter.
void PayWord(engine::GameObject& object, glm::vec3 centre, glm::vec2 cell) {
    const float gap = cell.x * 0.35f;
    const float width = 3.0f * cell.x + 2.0f * gap;
    const std::array<const std::array<Stroke, 4>*, 3> word = {&kLetterP, &kLetterA, &kLetterY};
    for (std::size_t i = 0; i < word.size(); ++i) {
        const glm::vec2 corner{centre.x - width * 0.5f + static_cast<float>(i) * (cell.x + gap),
                               centre.y - cell.y * 0.5f};
        for (const Stroke& stroke : *word[i]) {
            const glm::vec2 size{(stroke.right - stroke.left) * cell.x,
                                 (stroke.top - stroke.bottom) * cell.y};
            const glm::vec2 at =
                corner + glm::vec2(stroke.left * cell.x, stroke.bottom * cell.y) + size * 0.5f;
            // Unlit, as the board's upright face gets little of the light from above.
            Part(object, MeshKind::Box, 0xFFFFFF, {size.x, size.y, 0.02f}, {at.x, at.y, centre.z})
                .SetMaterial({ColourFromHex(0xFFFFFF), engine::Shading::Unlit});
        }
    }
}

void PadIcon(engine::GameObject& object, float size, PadKind kind, std::string_view itemId) {
    switch (kind) {
        case PadKind::Payment:
            HammerIcon(object, size);
            break;
        case PadKind::Drop:
            DropIcon(object, size, itemId);
            break;
        case PadKind::Sale:
            CoinIcon(object, size);
            break;
        case PadKind::Cash:
            BillIcon(object, size);
            break;
        case PadKind::Upgrade:
            ArrowIcon(object, size);
            break;
        case PadKind::Hire:
            WorkerIcon(object, size);
            break;
        case PadKind::Pickup:
            break;
    }
}

}  // namespace

MeshRenderer& Part(engine::GameObject& object, MeshKind mesh, std::uint32_t colour, glm::vec3 scale,
                   glm::vec3 offset) {
    auto& part = object.AddComponent<MeshRenderer>(mesh, ColourFromHex(colour));
    part.SetScale(scale).SetOffset(offset);
    return part;
}

void Produce(engine::GameObject& object, std::string_view itemId, glm::vec3 at, float scale) {
    const ItemLook* look = FindItemLook(itemId);
    if (look == nullptr) {
        Part(object, MeshKind::Box, 0xC49A6C, glm::vec3(0.4f, 0.3f, 0.4f) * scale, at);
        return;
    }
    Part(object, look->mesh, look->colour, look->scale * scale, at);
    if (itemId == "corn") {
        Part(object, MeshKind::Cone, 0x6BBF59, glm::vec3(0.22f, 0.2f, 0.22f) * scale,
             at + glm::vec3(0.0f, -0.22f, 0.0f) * scale);
    } else if (itemId == "milk") {
        Part(object, MeshKind::Cylinder, 0x4D96FF, glm::vec3(0.16f, 0.08f, 0.16f) * scale,
             at + glm::vec3(0.0f, 0.26f, 0.0f) * scale);
    }
}

void Ground(engine::GameObject& object, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 size = max - min;
    const glm::vec2 centre = (min + max) * 0.5f;
    Part(object, MeshKind::Plane, 0x8CCF6B, {size.x, 1.0f, size.y}, {centre.x, 0.0f, centre.y});
}

void Fence(engine::GameObject& object, glm::vec3 size) {
    // Post and rail along the box's longer side, standing on the ground below its centre.
    const bool alongX = size.x >= size.z;
    const float length = alongX ? size.x : size.z;
    const glm::vec3 start =
        alongX ? glm::vec3(-length * 0.5f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, -length * 0.5f);
    FenceRun(object, start - glm::vec3(0.0f, size.y * 0.5f, 0.0f), length, alongX ? 0.0f : -90.0f);
}

Figure& Farmer(engine::GameObject& object) {
    constexpr std::uint32_t kDenim = 0x3E6FB0;
    constexpr std::uint32_t kStraw = 0xE9C46A;
    Body body = Person(object, {.shirt = 0xE85D4A, .trousers = kDenim, .shoes = 0x6D4C41});
    body.Add(Joint::Body, MeshKind::RoundedBox, kDenim, {0.52f, 0.22f, 0.34f}, {0.0f, 0.87f, 0.0f});
    body.Add(Joint::Body, MeshKind::Box, kDenim, {0.3f, 0.28f, 0.04f}, {0.0f, 1.07f, 0.16f});
    body.AddToHead(MeshKind::Cylinder, kStraw, {0.56f, 0.04f, 0.56f}, {0.0f, 0.17f, 0.0f});
    body.AddToHead(MeshKind::Cylinder, 0xC0392B, {0.35f, 0.05f, 0.35f}, {0.0f, 0.21f, 0.0f});
    body.AddToHead(MeshKind::Cylinder, kStraw, {0.34f, 0.14f, 0.34f}, {0.0f, 0.28f, 0.0f});
    return body.Built();
}

Figure& Worker(engine::GameObject& object) {
    Body body = Person(object, {.shirt = 0xFFF8E7, .trousers = 0x4A4A5A, .shoes = 0x333333});
    body.Add(Joint::Body, MeshKind::Box, kUniform, {0.4f, 0.55f, 0.04f}, {0.0f, 0.98f, 0.165f});
    // The apron's tie, so the uniform shows from behind too.
    body.Add(Joint::Body, MeshKind::Cylinder, kUniform, {0.53f, 0.06f, 0.35f}, {0.0f, 0.98f, 0.0f});
    body.AddToHead(MeshKind::Sphere, kUniform, {0.44f, 0.22f, 0.44f}, {0.0f, 0.12f, -0.01f});
    body.AddToHead(MeshKind::Box, kUniform, {0.28f, 0.03f, 0.16f}, {0.0f, 0.12f, 0.22f});
    return body.Built();
}

Figure& Customer(engine::GameObject& object, int variant) {
    constexpr std::array<std::uint32_t, 5> skins = {0xF2C9A0, 0xFFDBAC, 0xE0AC69, 0xC68642,
                                                    0x8D5524};
    constexpr std::array<std::uint32_t, 6> shirts = {0x9B5DE5, 0xF15BB5, 0x00BBF9,
                                                     0xFEE440, 0x00F5D4, 0xFF8C42};
    constexpr std::array<std::uint32_t, 4> trousers = {0x34495E, 0x6D597A, 0x355070, 0x8D6E63};
    constexpr std::array<std::uint32_t, 3> shoes = {0x3E2723, 0x263238, 0xF5F5F5};
    constexpr std::array<std::uint32_t, 6> hair = {0x3B2A20, 0x6B4226, 0xE0B65A,
                                                   0xB5532C, 0xBDBDBD, 0x1E1E1E};
    const auto id = static_cast<std::uint32_t>(variant);
    const Outfit outfit{
        .skin = Pick(skins, id, 0),
        .shirt = Pick(shirts, id, 1),
        .trousers = Pick(trousers, id, 2),
        .shoes = Pick(shoes, id, 3),
        .size = {Between(0.9f, 1.2f, id, 4), Between(0.92f, 1.06f, id, 5),
                 Between(0.9f, 1.2f, id, 4)},
    };
    Body body = Person(object, outfit);
    const std::uint32_t colour = Pick(hair, id, 6);
    body.AddToHead(MeshKind::Sphere, colour, {0.46f, 0.32f, 0.46f}, {0.0f, 0.14f, -0.04f});
    switch (Mix(id * 8u + 7u) % 3) {
        case 0:  // long, down the back
            body.AddToHead(MeshKind::RoundedBox, colour, {0.42f, 0.36f, 0.14f},
                           {0.0f, -0.04f, -0.15f});
            break;
        case 1:  // a bun
            body.AddToHead(MeshKind::Sphere, colour, glm::vec3(0.17f), {0.0f, 0.22f, -0.13f});
            break;
        default:  // short
            break;
    }
    return body.Built();
}

void Item(engine::GameObject& object, std::string_view itemId) {
    Produce(object, itemId, glm::vec3(0.0f), 1.0f);
}

void CashBill(engine::GameObject& object) {
    Part(object, MeshKind::Box, 0x4CAF50, {0.42f, 0.06f, 0.22f}, {0.0f, 0.0f, 0.0f});
}

void Shelf(engine::GameObject& object, glm::vec3 size) {
    Part(object, MeshKind::Box, 0xA0522D, {size.x, 0.1f, size.z}, {0.0f, size.y, 0.0f});
    Part(object, MeshKind::Box, 0xA0522D, {size.x, 0.1f, size.z}, {0.0f, size.y * 0.5f, 0.0f});
    Part(object, MeshKind::Box, 0x8B4513, {0.1f, size.y, size.z},
         {-size.x * 0.5f, size.y * 0.5f, 0.0f})
        .SetCastsShadow(true);
    Part(object, MeshKind::Box, 0x8B4513, {0.1f, size.y, size.z},
         {size.x * 0.5f, size.y * 0.5f, 0.0f});
}

void Desk(engine::GameObject& object, glm::vec3 size) {
    ColouredDesk(object, size, kWoodTop);
}

void UpgradeDesk(engine::GameObject& object, glm::vec3 size) {
    const PadColours colours = kPadColours[static_cast<std::size_t>(PadKind::Upgrade)];
    ColouredDesk(object, size, colours.rim);
    // An arrow pointing up: what the desk sells.
    Part(object, MeshKind::Box, kGold, {0.16f, 0.35f, 0.16f}, {0.0f, size.y + 0.22f, 0.0f});
    Part(object, MeshKind::Cone, kGold, {0.45f, 0.35f, 0.45f}, {0.0f, size.y + 0.55f, 0.0f});
}

void HRDesk(engine::GameObject& object, glm::vec3 size) {
    const PadColours colours = kPadColours[static_cast<std::size_t>(PadKind::Hire)];
    ColouredDesk(object, size, colours.rim);
    // A worker's bust in the shop's uniform: whom the desk hires.
    Part(object, MeshKind::Capsule, kUniform, {0.4f, 0.15f, 0.28f}, {0.0f, size.y + 0.2f, 0.0f});
    Part(object, MeshKind::Sphere, 0xF2C9A0, glm::vec3(0.3f), {0.0f, size.y + 0.55f, 0.0f});
    Part(object, MeshKind::Sphere, kUniform, {0.32f, 0.16f, 0.32f}, {0.0f, size.y + 0.66f, 0.0f});
}

void Counter(engine::GameObject& object, float width) {
    constexpr float kHeight = 0.95f;
    Part(object, MeshKind::RoundedBox, kWood, {width, kHeight, 0.5f}, {0.0f, kHeight * 0.5f, 0.0f})
        .SetCastsShadow(true);
    Part(object, MeshKind::Box, kWoodTop, {width * 1.04f, 0.07f, 0.6f}, {0.0f, kHeight, 0.0f});
    // The till stands at one end, its screen and drawer turned to whoever works the desk (-Z).
    const float till = width * 0.3f;
    Part(object, MeshKind::Box, 0x4A4A5A, {0.5f, 0.22f, 0.4f}, {till, kHeight + 0.14f, 0.0f});
    Part(object, MeshKind::Box, 0x3E9B4F, {0.42f, 0.05f, 0.05f}, {till, kHeight + 0.1f, -0.21f});
    Part(object, MeshKind::Box, 0x2B2B2B, {0.36f, 0.24f, 0.05f}, {till, kHeight + 0.4f, 0.05f})
        .SetEulerAngles({-20.0f, 0.0f, 0.0f});
    Part(object, MeshKind::Box, 0x7FDBFF, {0.3f, 0.18f, 0.02f}, {till, kHeight + 0.4f, 0.02f})
        .SetEulerAngles({-20.0f, 0.0f, 0.0f});
}

void ShopHouse(engine::GameObject& object, glm::vec3 floor, const LayoutShopLooks& looks,
               std::string_view itemId) {
    constexpr float kDepth = 3.6f;
    constexpr float kHeight = 2.6f;
    constexpr float kEaves = 0.35f;
    const float width = floor.x * 0.7f;
    const float front = floor.z * 0.5f;
    const float centre = front + kDepth * 0.5f;
    Part(object, MeshKind::Box, looks.walls, {width, kHeight, kDepth},
         {0.0f, kHeight * 0.5f, centre})
        .SetCastsShadow(true);
    // A 45 degree roof, so a square turned on its edge fills the gables exactly.
    const float gable = kDepth / std::sqrt(2.0f);
    Part(object, MeshKind::Box, looks.walls, {width - 0.02f, gable, gable}, {0.0f, kHeight, centre})
        .SetEulerAngles({45.0f, 0.0f, 0.0f});
    const float slope = (kDepth * 0.5f + kEaves) * std::sqrt(2.0f);
    const float rise = kHeight + (kDepth * 0.5f - kEaves) * 0.5f + 0.06f;
    for (const float side : {-1.0f, 1.0f}) {
        Part(object, MeshKind::Box, looks.roof, {width + 0.6f, 0.16f, slope},
             {0.0f, rise, centre + side * ((kDepth * 0.5f + kEaves) * 0.5f + 0.06f)})
            .SetEulerAngles({side * 45.0f, 0.0f, 0.0f});
    }
    Part(object, MeshKind::Box, 0x6D4C41, {1.3f, kDoorHeight, 0.08f},
         {0.0f, kDoorHeight * 0.5f, front - 0.02f});
    Awning(object, {0.0f, 2.15f, front}, looks.roof, 6);
    for (const float side : {-1.0f, 1.0f}) {
        Part(object, MeshKind::Box, 0xFFFFFF, {1.0f, 0.8f, 0.06f},
             {side * width * 0.3f, 1.4f, front - 0.02f});
        Part(object, MeshKind::Box, 0x9ED8F5, {0.85f, 0.65f, 0.06f},
             {side * width * 0.3f, 1.4f, front - 0.04f});
    }
    Plaque(object, {0.0f, kHeight + 0.7f, front - kEaves - 0.2f}, looks.sign, itemId);
    // Low fences down the back half of each side; the front stays open to the street.
    for (const float side : {-1.0f, 1.0f}) {
        FenceRun(object, {side * floor.x * 0.5f, 0.0f, 0.0f}, front, -90.0f);
    }
}

glm::vec3 NameBoardPoint(glm::vec3 floor) {
    return {0.0f, kDoorHeight * 0.8f, floor.z * 0.5f - 0.1f};
}

void SignPost(engine::GameObject& object, const LayoutShopLooks& looks, std::string_view itemId) {
    Part(object, MeshKind::Box, 0x8B5E3C, {0.2f, 2.2f, 0.2f}, {0.0f, 1.1f, 0.05f})
        .SetCastsShadow(true);
    Plaque(object, {0.0f, 2.6f, 0.0f}, looks.sign, itemId);
}

void Storage(engine::GameObject& object, std::string_view itemId) {
    Part(object, MeshKind::Box, 0xB5835A, {1.4f, 0.7f, 1.4f}, {0.0f, 0.35f, 0.0f})
        .SetCastsShadow(true);
    // The produce it holds sits on top, a size up, so the storage reads from afar.
    if (FindItemLook(itemId) != nullptr) {
        Produce(object, itemId, {0.0f, 0.9f, 0.0f}, 1.4f);
    }
}

void Checkout(engine::GameObject& object, glm::vec3 size) {
    ColouredDesk(object, size, kWoodTop);
    // A wicker basket on the counter, with produce in it.
    Part(object, MeshKind::Cylinder, 0xB07B3E, {0.42f, 0.18f, 0.42f}, {0.0f, size.y + 0.1f, 0.0f});
    Part(object, MeshKind::Cylinder, 0x8B5E3C, {0.46f, 0.04f, 0.46f}, {0.0f, size.y + 0.2f, 0.0f});
    Part(object, MeshKind::Sphere, 0xE85D4A, glm::vec3(0.16f), {-0.08f, size.y + 0.24f, 0.02f});
    Part(object, MeshKind::Sphere, 0xF2C94C, glm::vec3(0.15f), {0.09f, size.y + 0.24f, -0.04f});
    // The post stands at the back with the awning over the counter, above a head's height so
    // nobody walks into it, and the board on top, where the awning does not hide it from above.
    constexpr float kAwningY = 2.2f;
    constexpr float kBoardY = 2.85f;
    const float back = size.z * 0.5f - 0.05f;
    Part(object, MeshKind::Box, 0x8B5E3C, {0.1f, kBoardY, 0.1f}, {0.0f, kBoardY * 0.5f, back})
        .SetCastsShadow(true);
    Awning(object, {0.0f, kAwningY, back + 0.3f}, 0xE85D4A, 3);
    Part(object, MeshKind::Box, kUniform, {1.3f, 0.6f, 0.06f}, {0.0f, kBoardY, back - 0.08f});
    PayWord(object, {0.0f, kBoardY, back - 0.12f}, {0.3f, 0.4f});
}

void ShopFloor(engine::GameObject& object, glm::vec3 size, int variant) {
    constexpr std::array<std::uint32_t, 6> floors = {0xF6E7CB, 0xE8D5B7, 0xF2DFD7,
                                                     0xDDEBD0, 0xE6E2F2, 0xF7EDD0};
    const auto index = static_cast<std::size_t>(variant < 0 ? 0 : variant) % floors.size();
    Part(object, MeshKind::Box, floors[index], {size.x, kFloorThickness, size.z},
         {0.0f, kFloorThickness * 0.5f, 0.0f});
}

void BuildHere(engine::GameObject& object, glm::vec3 size) {
    // A chalk outline of the footprint with a stake at each corner, like a plot marked out.
    const float line = std::clamp(std::min(size.x, size.z) * 0.04f, 0.06f, 0.16f);
    constexpr float kLineY = kFloorThickness + 0.005f;
    for (const float side : {-1.0f, 1.0f}) {
        Part(object, MeshKind::Box, 0xFFFFFF, {size.x, 0.01f, line},
             {0.0f, kLineY, side * (size.z - line) * 0.5f});
        Part(object, MeshKind::Box, 0xFFFFFF, {line, 0.01f, size.z},
             {side * (size.x - line) * 0.5f, kLineY, 0.0f});
        for (const float end : {-1.0f, 1.0f}) {
            const glm::vec3 corner{side * size.x * 0.5f, 0.0f, end * size.z * 0.5f};
            Part(object, MeshKind::Box, 0xC49A6C, {0.1f, 0.5f, 0.1f},
                 corner + glm::vec3(0, 0.25f, 0));
            Part(object, MeshKind::Box, 0xFF8C42, {0.12f, 0.1f, 0.12f},
                 corner + glm::vec3(0.0f, 0.5f, 0.0f));
        }
    }
}

void SpotPad(engine::GameObject& object, float size, PadKind kind, std::string_view itemId) {
    // A dark rim around a light centre reads on every floor colour, cream or grass; both lie just
    // above the shop floor's top.
    constexpr float kAboveFloor = kFloorThickness + 0.01f;
    const PadColours colours = kPadColours[static_cast<std::size_t>(kind)];
    Part(object, MeshKind::Disc, colours.rim, {size, 1.0f, size}, {0.0f, kAboveFloor, 0.0f});
    Part(object, MeshKind::Disc, colours.centre, {size * 0.8f, 1.0f, size * 0.8f},
         {0.0f, kAboveFloor + 0.01f, 0.0f});
    PadIcon(object, size * 0.8f, kind, itemId);
}

}  // namespace farmshop::Looks
