#pragma once
// Answers the terms of service screen for a run nobody plays by hand (--consent without the bot),
// so a scripted run never waits at the loading screen. Accept taps the screen's Accept button as
// a player would; decline, which the game has no way to take, ends the run with an error line,
// since the game does not load without the terms.
//
//   world.Module<engine::Input>().AddSource<TermsAnswer>(world, ConsentAnswer::Accept);
//
// It looks for the screen only until the game's session has started.
#include "app/LaunchOptions.h"
#include "engine/input/InputSource.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace farmshop {

// The Accept button of the terms screen while it shows; null otherwise.
const engine::Button* ShownTermsAcceptButton(const engine::World& world);

class TermsAnswer : public engine::InputSource {
public:
    TermsAnswer(engine::World& world, ConsentAnswer answer) : _world(world), _answer(answer) {}

    void Feed(engine::Input& input, const engine::Time& time) override;
    // The terms were declined and the run ended for it.
    bool Declined() const { return _declined; }

private:
    engine::World& _world;
    ConsentAnswer _answer;
    bool _answered = false;  // nothing more to do
    bool _tapped = false;
    bool _declined = false;
};

}  // namespace farmshop
