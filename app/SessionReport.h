#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace farmshop {

class SessionTally;

// The game's figures for a run report, read from the game scene as it stands: the session, the
// player's wallet and level, how much of the map is unlocked and built, the shops' upgrades and
// hires, and the run's sales from the tally. Empty when the world holds no session.
nlohmann::ordered_json CollectSessionReport(engine::World& world, const SessionTally& tally);

}  // namespace farmshop
