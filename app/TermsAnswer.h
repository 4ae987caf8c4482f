#pragma once
// Answers the consent screens for a run nobody plays by hand (--consent without the bot), so a
// scripted run never waits at the loading screen. Accept taps each screen's Accept button as a
// player would. Decline of the terms of service, which the game has no way to take, ends the run
// with an error line, since the game does not load without them; decline of the consent
// platform's form closes it unanswered, which the game takes as a failed form: nothing is
// stored and the run goes on without that consent.
//
//   world.Module<engine::Input>().AddSource<TermsAnswer>(world, ConsentAnswer::Accept);
//
// It looks for the screens only until the game's session has started.
#include "app/LaunchOptions.h"
#include "engine/input/InputSource.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace farmshop {

class CMPForm;

// The Accept button of the terms screen while it shows; null otherwise.
const engine::Button* ShownTermsAcceptButton(const engine::World& world);
// The Accept button of the terms screen or else of the consent platform's form; null while
// neither shows.
const engine::Button* ShownConsentAcceptButton(const engine::World& world);

class TermsAnswer : public engine::InputSource {
public:
    TermsAnswer(engine::World& world, ConsentAnswer answer) : _world(world), _answer(answer) {}

    void Feed(engine::Input& input, const engine::Time& time) override;
    // The terms were declined and the run ended for it.
    bool Declined() const { return _declined; }

private:
    void AnswerTerms(engine::Input& input, const engine::Button& accept);
    void AnswerForm(engine::Input& input, const CMPForm& form);
    // Tapped until the screen goes, in case a frame's tap lands before it is laid out.
    void Tap(engine::Input& input, const engine::Button& accept, const char* message);

    engine::World& _world;
    ConsentAnswer _answer;
    const char* _told = nullptr;  // the message of the screen being tapped, logged once
    bool _answered = false;       // nothing more to do
    bool _declined = false;
};

}  // namespace farmshop
