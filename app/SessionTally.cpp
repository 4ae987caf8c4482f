/*
 * Counts sales, level-ups, popups, gems and the tutorial's end by subscribing to events of the
 * objects found in the world. Watch sets up the handlers, which then update the fields the getters
 * read. Call it once: a second call would count everything twice, and shops that appear after the
 * call go uncounted.
 */
#include "app/SessionTally.h"

#include "engine/core/World.h"
#include "game/economy/PlayerStats.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/PopupManager.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"

namespace farmshop {

void SessionTally::Watch(engine::World& world) {
    for (ShopManager* shop : world.FindObjectsByType<ShopManager>(true)) {
        shop->ItemSoldEvent.Subscribe([this, &world](Customer& customer, const ItemData&) {
            ++_itemsSold;
            if (!_firstSaleSeconds) {
                _firstSaleSeconds = world.GetTime().GameTime();
            }
            const auto frame = static_cast<long long>(world.GetTime().FrameCount());
            // Three items sold to one customer in one frame count as 1 served; a sale to the same
            // customer in a later frame makes it 2. The stored pointer is only compared, never
            // followed.
            if (&customer != _lastCustomer || frame != _lastFrame) {
                ++_customersServed;
                _lastCustomer = &customer;
                _lastFrame = frame;
            }
        });
    }
    if (Player* player = world.FindFirstObjectByType<Player>(true)) {
        player->Stats().LevelChangedEvent.Subscribe([this, &world](int level, int previous) {
            if (level > previous) {
                _levelUpSeconds.push_back(world.GetTime().GameTime());
            }
        });
        player->Stats().PremiumCurrencyChangedEvent.Subscribe([this](int now, int was) {
            if (now > was) {
                // A change from 20 to 25 adds 5, and one from 25 to 10 adds nothing. Widening
                // before the subtraction keeps the difference from overflowing int.
                _gemsEarned += static_cast<long long>(now) - was;
            }
        });
    }
    if (PopupManager* popups = world.FindFirstObjectByType<PopupManager>(true)) {
        popups->PopupOpenedEvent.Subscribe(
            [this](const PopupRequest& request) { ++_popupsOpened[request.PopupTypeName()]; });
    }
    if (TutorialController* tutorial = world.FindFirstObjectByType<TutorialController>(true)) {
        tutorial->StepFinishedEvent.Subscribe([this, &world, tutorial](int completed) {
            if (completed == tutorial->StepCount()) {
                _tutorialCompletedSeconds = world.GetTime().GameTime();
            }
        });
    }
}

}  // namespace farmshop
