#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CashReward.h"
#include "game/presentation/FlyingCashEffect.h"
#include "game/presentation/InteractionCircle.h"
#include "game/presentation/ItemMissingIndicator.h"
#include "game/presentation/LevelUpParticle.h"
#include "game/presentation/UnlockerReachLevelIndicator.h"

namespace farmshop {

class InteractiveSpot;
class ItemData;
class ItemStack;
class Player;

// The factory of the game scene's overlays: every element is made from its template under the
// overlay canvas and initialised at once. Cash rewards, experience particles and flying cash
// destroy themselves when their animation ends; circles, missing-item indicators and level
// badges belong to whoever asked for them, who destroys them (the badge through its Destroy).
//
// The experience particles play at every XP gain of the session's player: the factory listens to
// the player's XPGainedEvent from its first frame on, so the player must be configured by then.
// Each Create call answers the new element, or null when its template lacks the element's
// component (logged).
class OverlayElements : public engine::Component {
public:
    static constexpr int LevelUpParticleCount = 10;

    struct Settings {
        engine::Ref<engine::RectTransform> transform;  // the overlay canvas, covering the screen
        engine::Prefab interactionCircleTemplate = InteractionCircle::Template();
        engine::Prefab itemMissingIndicatorTemplate = ItemMissingIndicator::Template();
        engine::Prefab cashRewardTemplate = CashReward::Template();
        engine::Prefab unlockerReachLevelIndicatorTemplate =
            UnlockerReachLevelIndicator::Template();
        engine::Prefab flyingCashEffectTemplate = FlyingCashEffect::Template();
        engine::Prefab levelUpParticleTemplate = LevelUpParticle::Template();
        engine::Ref<engine::RectTransform> levelUpParticleDestination;  // the HUD's XP bar
    };

    void Configure(Settings settings);
    void Init() {}

    CashReward* CreateCashReward(int amount, engine::Transform& anchor);
    void CreateLevelUpEffect();
    InteractionCircle* CreateInteractionCircle(InteractiveSpot& interactiveSpot);
    ItemMissingIndicator* CreateItemMissingIndicator(ItemStack& itemStack, const ItemData& itemData,
                                                     engine::Transform& anchor);
    UnlockerReachLevelIndicator* CreateUnlockerReachLevelIndicator(engine::Transform& anchor,
                                                                   int level);
    FlyingCashEffect* CreateFlyingCashEffect();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    template <class T>
    T* Create(const engine::Prefab& prefab, std::string_view component);
    void OnXPGained(int amount);

    Settings _settings;
    engine::Ref<Player> _xpSource;
};

}  // namespace farmshop
