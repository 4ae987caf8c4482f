/*
 * Runs once per frame in the input phase: until the session is ready it taps through the consent
 * screens, and from then on it takes one decision from the goals and has the steering carry it
 * out.
 */
#include "app/AutoplayBot.h"

#include "app/TermsAnswer.h"

#include "engine/core/Time.h"
#include "game/scene/GameController.h"
#include "game/world/Player.h"

namespace farmshop {

AutoplayBot::AutoplayBot(engine::World& world) : _world(world), _steering(world) {}

void AutoplayBot::Feed(engine::Input& input, const engine::Time& time) {
    GameController* session = GameController::TryInstance();
    Player* player = session ? session->GetPlayer() : nullptr;
    // Without a session the player is null too, so Initialized() is not reached on a null pointer.
    if (player == nullptr || !session->Initialized()) {
        if (const engine::Button* accept = ShownConsentAcceptButton(_world)) {
            AutoplaySteering::Tap(input, *accept);
        }
        return;
    }
    const AutoplayDecision decision = _goals.Decide(*session, *player, time);
    switch (decision.kind) {
        case AutoplayDecision::Kind::Stand:
            _steering.Release(input);
            break;
        case AutoplayDecision::Kind::Tap:
            // The walking touch is let go before the tap.
            _steering.Release(input);
            _steering.Tap(input, *decision.button);
            break;
        case AutoplayDecision::Kind::Walk:
            // The remembered path leads to the previous target.
            if (decision.newGoal) {
                _steering.ForgetPath();
            }
            _steering.Walk(input, player->GetTransform().Position(), decision.target,
                           time.GameTime());
            break;
    }
}

}  // namespace farmshop
