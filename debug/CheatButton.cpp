/*
 * Adds the configured cash to the player found through the session, and does nothing for other
 * cheat types or without a player.
 */
#include "debug/CheatButton.h"

#include "engine/core/World.h"
#include "game/session/Session.h"
#include "game/world/Player.h"

namespace farmshop {

void CheatButton::Awake() {
    GetWorld().Destroy(GetGameObject());
}

void CheatButton::OnClicked() {
    if (_settings.cheatType != "Money") {
        return;
    }
    if (const Player* player = Session::PlayerOf(*this)) {
        player->Stats().AddCash(_settings.amount);
    }
}

}  // namespace farmshop
