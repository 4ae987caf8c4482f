#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace farmshop {

class Player;

// One bill or coin token: a piece of a cash pile, or a token popping at the player while it pays
// a build site. Collecting sends it onto the player's cash anchor, where it shrinks away and
// destroys itself; the amount it stands for is booked by whoever collected it.
class FlyingCurrency : public engine::Component {
public:
    static constexpr float FlightSeconds = 0.3f;

    // A bare token object named `name` (the look comes with the renderer).
    static engine::Prefab Template(std::string name);

    // Flies into the player's cash anchor after `delay` seconds, then disappears.
    void Collect(Player& player, float delay);

private:
    engine::Routine Fly(engine::Ref<Player> player, float delay);
};

}  // namespace farmshop
