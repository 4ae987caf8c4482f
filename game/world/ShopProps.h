#pragma once
// The props that dress a shop's floor: a chalkboard and a few crates, sacks, baskets, barrels or
// bales by what the shop sells. They stand on the floor's edge, at places no customer path, worker
// run, spot or build site comes near: props are looks only, with no collider and no hole in the
// navigation mesh, so anyone would walk through one that stood in the way.
#include <vector>

#include <glm/glm.hpp>

namespace farmshop {

struct LayoutShop;

enum class PropKind { Chalkboard, Crate, Sack, Basket, Barrel, HayBale };

struct ShopProp {
    PropKind kind = PropKind::Crate;
    glm::vec3 position{0.0f};  // in the world, on the ground
    float yaw = 0.0f;          // degrees about +Y
};

// Metres a prop's centre keeps from any walked line, spot or site.
inline constexpr float PropClearance = 1.5f;
inline constexpr std::size_t MaxPropsPerShop = 4;

// The props of the shop, whose floor is `floor` in size about its position.
std::vector<ShopProp> ShopProps(const LayoutShop& layout, glm::vec3 floor);

// What the shop's people walk along, as segments (a point is a segment of no length), and how
// far from its line each reaches: paths, runs between spots, the spots and the sites' footprints.
struct WalkedSegment {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float reach = 0.0f;
};
std::vector<WalkedSegment> WalkedSegments(const LayoutShop& layout);
float DistanceToSegment(glm::vec2 point, const WalkedSegment& segment);

}  // namespace farmshop
