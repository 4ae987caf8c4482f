#pragma once
// Pins the overlays that tell a player what the world wants: a price tag on every payment point,
// a progress ring over every spot that shows one, a missing-item marker over every shelf, the
// name board over each shop's door, and a level badge over each shop that waits for a level.
// Runs once the map and the screen's overlay canvas exist and before the session starts, because
// the price tags are the payment spots' designer-set widgets.
namespace engine {
class World;
}

namespace farmshop {

class MapManager;
class OverlayElements;

void AddWorldMarkers(engine::World& world, OverlayElements& overlays, const MapManager& map);

}  // namespace farmshop
