/*
 * Turns the player's level-up event into a sound and a popup, through a lambda that holds handles
 * rather than raw pointers.
 */
#include "game/scene/LevelUpEffects.h"

#include <memory>

#include "game/economy/PlayerStats.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/PopupManager.h"
#include "game/world/Player.h"
#include "services/core/AudioController.h"

namespace farmshop {

void SubscribeLevelUpEffects(Player& player, engine::Ref<AudioController> audio,
                             engine::Ref<PopupManager> popups) {
    // The stats are not an engine object; the player who owns them asks for the popup.
    const PopupRequester requester = RequesterOf(player);
    player.Stats().LevelUpEffectsEvent.Subscribe(
        [audio, popups, requester](int newLevel, int oldLevel) {
            // Resolved at each level-up, so a controller destroyed since the subscription is
            // skipped.
            if (AudioController* controller = audio.Get()) {
                controller->StartSound("levelUp");
            }
            if (PopupManager* manager = popups.Get()) {
                // Must come before the request, or it would sweep away the popup just asked for.
                manager->CloseAllPopups();
                // The event passes the new level first, while the request takes the old one first.
                manager->RequestPopup(
                    std::make_shared<LevelUpPopupRequest>(requester, oldLevel, newLevel), true);
            }
        });
}

}  // namespace farmshop
