#include "app/TermsAnswer.h"

#include "app/AutoplaySteering.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/scene/GameController.h"
#include "game/ui/TOSPopup.h"

namespace farmshop {

const engine::Button* ShownTermsAcceptButton(const engine::World& world) {
    const TOSPopup* popup = world.FindFirstObjectByType<TOSPopup>();
    return popup != nullptr ? popup->Widgets().acceptButton.Get() : nullptr;
}

void TermsAnswer::Feed(engine::Input& input, const engine::Time&) {
    if (_answered) {
        return;
    }
    if (const GameController* session = GameController::TryInstance();
        session != nullptr && session->Initialized()) {
        _answered = true;
        return;
    }
    const engine::Button* accept = ShownTermsAcceptButton(_world);
    if (accept == nullptr) {
        return;
    }
    if (_answer == ConsentAnswer::Accept) {
        // Tapped until the screen goes, in case a frame's tap lands before it is laid out.
        if (!_tapped) {
            engine::Log::Info("The terms of service are accepted for this run (--consent accept)");
            _tapped = true;
        }
        AutoplaySteering::Tap(input, *accept);
        return;
    }
    _answered = true;
    engine::Log::Error(
        "The terms of service were declined (--consent decline): the game does not load without "
        "them, so the run ends here");
    _declined = true;
    _world.RequestQuit();
}

}  // namespace farmshop
