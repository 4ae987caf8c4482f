#pragma once
#include "engine/core/Handle.h"

namespace farmshop {

class AudioController;
class Player;
class PopupManager;

// What a level-up shows beyond the level event, in this order: the "levelUp" sound, every popup
// closed and every queue emptied, then the level-up popup of the two levels (dropped if one is
// already open or queued). Subscribed to the player's LevelUpEffectsEvent for the stats' life; a
// missing collaborator is skipped.
void SubscribeLevelUpEffects(Player& player, engine::Ref<AudioController> audio,
                             engine::Ref<PopupManager> popups);

}  // namespace farmshop
