#pragma once
// A bot that plays the game scene the way a player does: only through the player's controls. It
// is an input source, so its touches on the floating joystick and its taps on popup buttons are
// fed in the Input phase of each frame with everyone else's input, and the game sees them in
// that same frame, wherever the window or the headless loop runs it from.
//
//   world.Module<engine::Input>().AddSource<AutoplayBot>(world);
//
// AutoplayGoals decides what to do next; AutoplaySteering turns that into touches. The bot does
// nothing until the game scene's session has started but accept the terms of service and the
// consent platform's form when their screens show.
#include "app/AutoplayGoals.h"
#include "app/AutoplaySteering.h"
#include "engine/input/InputSource.h"

namespace engine {
class World;
}

namespace farmshop {

class AutoplayBot : public engine::InputSource {
public:
    explicit AutoplayBot(engine::World& world);

    void Feed(engine::Input& input, const engine::Time& time) override;

private:
    engine::World& _world;
    AutoplayGoals _goals;
    AutoplaySteering _steering;
};

}  // namespace farmshop
