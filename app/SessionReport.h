#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace farmshop {

// The game's figures for a run report, read from the game scene as it stands: the session, the
// player's wallet and level, and how much of the map is unlocked and built. Empty when the world
// holds no session.
nlohmann::ordered_json CollectSessionReport(engine::World& world);

}  // namespace farmshop
