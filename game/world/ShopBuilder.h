#pragma once
// Builds the map's shops from the layout for the game scene: each shop with its build payment,
// cash stack, front desk, storages, hireable workers, customer paths, floor props, the point its
// name board hangs from, and build sites, whose built content is a shelf with its depot, a popup
// desk or the cashier's checkout. Also gives the navigation mesh its geometry, which the workers
// need before they activate.
//
// Traps: everything a shop holds sits under its "Built" object, so it appears with the shop; the
// map gathers its elements when its component is added, so build the shops before that.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/navigation/NavGeometry.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace farmshop {

struct EconomyData;
struct LayoutBuildSite;
struct MapLayout;
class ShopManager;

// The side of every spot's square trigger and round pad, in metres.
inline constexpr float SpotPadSize = 1.6f;

// Where the site's payment pad, and once built a shelf's depot, stands in the world.
glm::vec3 SiteSpotPosition(const LayoutBuildSite& site);

// The walkable ground with the layout's obstacles and every build site's footprint carved out.
engine::NavGeometry MapNavGeometry(const MapLayout& layout);

// The shops in layout order, configured, under the map's transform.
std::vector<engine::Ref<ShopManager>> BuildShops(engine::World& world, const MapLayout& layout,
                                                 const EconomyData& economy,
                                                 engine::Transform& map);

}  // namespace farmshop
