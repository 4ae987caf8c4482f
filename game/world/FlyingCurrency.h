#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace farmshop {

class Player;

// One bill or coin token: a piece of a cash pile, or a token popping at the player while it pays
// a build site. Tokens fly on a sideways curve and land with a little bounce and a spin; collecting
// sends one onto the player's cash anchor, where it lands, shrinks away and destroys itself. The
// amount it stands for is booked by whoever collected it.
class FlyingCurrency : public engine::Component {
public:
    static constexpr float FlightSeconds = 0.3f;
    static constexpr float LandSeconds = 0.2f;
    static constexpr float BounceHeight = 0.15f;

    // A bare token object named `name` (the look comes with the renderer).
    static engine::Prefab Template(std::string name);
    // The sideways bow of the `index`th token of a handful: alternately left and right, by three
    // widths, so a pile's tokens fan out in flight.
    static float Swerve(int index);

    // Hops from where it stands onto `slot`, local to its parent, then bounces there.
    void Land(glm::vec3 slot, float swerve);
    // Flies into the player's cash anchor after `delay` seconds, then disappears.
    void Collect(Player& player, float delay, float swerve = 0.0f);

private:
    engine::Routine Fly(engine::Ref<Player> player, float delay, float swerve);
    void Bounce();
};

}  // namespace farmshop
