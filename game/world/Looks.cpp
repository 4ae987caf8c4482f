#include "game/world/Looks.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace farmshop::Looks {
namespace {

using engine::ColourFromHex;
using engine::MeshKind;
using engine::MeshRenderer;

constexpr float kFloorThickness = 0.06f;

MeshRenderer& Part(engine::GameObject& object, MeshKind mesh, std::uint32_t colour, glm::vec3 scale,
                   glm::vec3 offset) {
    auto& part = object.AddComponent<MeshRenderer>(mesh, ColourFromHex(colour));
    part.SetScale(scale).SetOffset(offset);
    return part;
}

void Person(engine::GameObject& object, std::uint32_t shirt, std::uint32_t trousers,
            std::uint32_t hat) {
    Part(object, MeshKind::Capsule, trousers, {0.55f, 0.28f, 0.45f}, {0.0f, 0.45f, 0.0f})
        .SetCastsShadow(true);
    Part(object, MeshKind::Capsule, shirt, {0.6f, 0.3f, 0.5f}, {0.0f, 1.0f, 0.0f});
    Part(object, MeshKind::Sphere, 0xF2C9A0, {0.42f, 0.42f, 0.42f}, {0.0f, 1.55f, 0.0f});
    Part(object, MeshKind::Cylinder, hat, {0.5f, 0.12f, 0.5f}, {0.0f, 1.78f, 0.0f});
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

}  // namespace

void Ground(engine::GameObject& object, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 size = max - min;
    const glm::vec2 centre = (min + max) * 0.5f;
    Part(object, MeshKind::Plane, 0x8CCF6B, {size.x, 1.0f, size.y}, {centre.x, 0.0f, centre.y});
}

void Fence(engine::GameObject& object, glm::vec3 size) {
    Part(object, MeshKind::Box, 0xB07D4F, size, {0.0f, 0.0f, 0.0f});
}

void Farmer(engine::GameObject& object) {
    Person(object, 0xE85D4A, 0x3E6FB0, 0xE9C46A);
}

void Worker(engine::GameObject& object) {
    Person(object, 0x2A9D8F, 0x5C4B3B, 0xF4A261);
}

void Customer(engine::GameObject& object, int variant) {
    constexpr std::array<std::uint32_t, 5> shirts = {0x9B5DE5, 0xF15BB5, 0x00BBF9, 0xFEE440,
                                                     0x00F5D4};
    constexpr std::array<std::uint32_t, 3> trousers = {0x34495E, 0x6D597A, 0x355070};
    const auto index = static_cast<std::size_t>(variant < 0 ? -variant : variant);
    Person(object, shirts[index % shirts.size()], trousers[index % trousers.size()],
           shirts[(index + 2) % shirts.size()]);
}

void Item(engine::GameObject& object, std::string_view itemId) {
    for (const ItemLook& look : kItemLooks) {
        if (look.id == itemId) {
            Part(object, look.mesh, look.colour, look.scale, {0.0f, 0.0f, 0.0f});
            if (itemId == "corn") {
                Part(object, MeshKind::Cone, 0x6BBF59, {0.22f, 0.2f, 0.22f}, {0.0f, -0.22f, 0.0f});
            } else if (itemId == "milk") {
                Part(object, MeshKind::Cylinder, 0x4D96FF, {0.16f, 0.08f, 0.16f},
                     {0.0f, 0.26f, 0.0f});
            }
            return;
        }
    }
    Part(object, MeshKind::Box, 0xC49A6C, {0.4f, 0.3f, 0.4f}, {0.0f, 0.0f, 0.0f});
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
    Part(object, MeshKind::RoundedBox, 0xD9A066, size, {0.0f, size.y * 0.5f, 0.0f})
        .SetCastsShadow(true);
    Part(object, MeshKind::Box, 0xF4E4C1, {size.x * 1.05f, 0.08f, size.z * 1.05f},
         {0.0f, size.y, 0.0f});
}

void Storage(engine::GameObject& object, std::string_view itemId) {
    Part(object, MeshKind::Box, 0xB5835A, {1.4f, 0.7f, 1.4f}, {0.0f, 0.35f, 0.0f})
        .SetCastsShadow(true);
    // The produce it holds sits on top, a size up, so the storage reads from afar.
    for (const ItemLook& look : kItemLooks) {
        if (look.id == itemId) {
            Part(object, look.mesh, look.colour, look.scale * 1.4f, {0.0f, 0.9f, 0.0f});
        }
    }
}

void ShopFloor(engine::GameObject& object, glm::vec3 size, int variant) {
    constexpr std::array<std::uint32_t, 6> floors = {0xF6E7CB, 0xE8D5B7, 0xF2DFD7,
                                                     0xDDEBD0, 0xE6E2F2, 0xF7EDD0};
    const auto index = static_cast<std::size_t>(variant < 0 ? 0 : variant) % floors.size();
    Part(object, MeshKind::Box, floors[index], {size.x, kFloorThickness, size.z},
         {0.0f, kFloorThickness * 0.5f, 0.0f});
}

void Dilapidated(engine::GameObject& object, glm::vec3 size) {
    Part(object, MeshKind::Box, 0x9E9E9E, {size.x * 0.8f, 0.15f, size.z * 0.6f},
         {0.0f, 0.08f, 0.0f});
    Part(object, MeshKind::Box, 0x7D6B5D, {size.x * 0.5f, 0.1f, 0.15f}, {0.1f, 0.2f, 0.0f})
        .SetEulerAngles({0.0f, 25.0f, 0.0f});
}

void SpotPad(engine::GameObject& object, float size) {
    // A dark rim around a light centre reads on every floor colour, cream or grass; both lie just
    // above the shop floor's top.
    constexpr float kAboveFloor = kFloorThickness + 0.01f;
    Part(object, MeshKind::Disc, 0x6D4C41, {size, 1.0f, size}, {0.0f, kAboveFloor, 0.0f});
    Part(object, MeshKind::Disc, 0xFFFDF5, {size * 0.8f, 1.0f, size * 0.8f},
         {0.0f, kAboveFloor + 0.01f, 0.0f});
}

}  // namespace farmshop::Looks
