/*
 * Spawns overlay elements from the templates in _settings and ties the player's XP event to a
 * burst of particles. The public Create methods share one path: the private Create instantiates a
 * prefab under the configured canvas and looks up the wanted component, then the caller
 * initialises the element. Configure has to run before the first creation, since the parent and
 * the templates are read from _settings. Start subscribes to the XP event, and OnDestroy ends that
 * subscription through the stored _xpSource.
 */
#include "game/presentation/OverlayElements.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/economy/PlayerStats.h"
#include "game/session/Session.h"
#include "game/world/Player.h"

namespace farmshop {

void OverlayElements::Configure(Settings settings) {
    _settings = std::move(settings);
    // A missing canvas is only logged: Create still runs and passes a null parent.
    if (!_settings.transform) {
        engine::Log::Error(
            "OverlayElements '{}' has no canvas parent; set Settings.transform to the "
            "overlay canvas, or overlays land at the scene root",
            GetGameObject().Name());
    }
}

void OverlayElements::Start() {
    Player* player = Session::PlayerOf(*this);
    if (player != nullptr) {
        // Kept so that OnDestroy unsubscribes from this same player without asking the session
        // again. With no player it stays empty, and no XP gain triggers a burst.
        _xpSource = player;
        player->Stats().XPGainedEvent.Subscribe(this, &OverlayElements::OnXPGained);
    }
}

void OverlayElements::OnDestroy() {
    if (Player* player = _xpSource.Get()) {
        player->Stats().XPGainedEvent.Unsubscribe(this, &OverlayElements::OnXPGained);
    }
}

void OverlayElements::OnXPGained(int /*amount*/) {
    // The amount is ignored, so a gain of 1 and a gain of 500 play the same burst.
    CreateLevelUpEffect();
}

template <class T>
T* OverlayElements::Create(const engine::Prefab& prefab, std::string_view component) {
    engine::RectTransform* parent = _settings.transform.Get();
    engine::GameObject& object =
        GetWorld().Instantiate(prefab, parent ? &parent->GetTransform() : nullptr);
    T* element = object.GetComponent<T>();
    if (element == nullptr) {
        engine::Log::Error("The overlay template '{}' has no {}; add one to it", prefab.Name(),
                           component);
        // Without its component the instance would stay in the scene with no caller holding it, so
        // it is removed and the caller gets null.
        GetWorld().Destroy(object);
    }
    return element;
}

CashReward* OverlayElements::CreateCashReward(int amount, engine::Transform& anchor) {
    CashReward* reward = Create<CashReward>(_settings.cashRewardTemplate, "CashReward");
    if (reward != nullptr) {
        reward->Init(amount, anchor);
    }
    return reward;
}

void OverlayElements::CreateLevelUpEffect() {
    for (int index = 0; index < LevelUpParticleCount; ++index) {
        if (LevelUpParticle* particle =
                Create<LevelUpParticle>(_settings.levelUpParticleTemplate, "LevelUpParticle")) {
            // The destination is set before Play, so the particle has its target when it starts.
            particle->SetXPBar(_settings.levelUpParticleDestination);
            particle->Play(engine::Random::Global());
        }
    }
}

InteractionCircle* OverlayElements::CreateInteractionCircle(InteractiveSpot& interactiveSpot) {
    InteractionCircle* circle =
        Create<InteractionCircle>(_settings.interactionCircleTemplate, "InteractionCircle");
    if (circle != nullptr) {
        circle->Init(interactiveSpot);
    }
    return circle;
}

ItemMissingIndicator* OverlayElements::CreateItemMissingIndicator(ItemStack& itemStack,
                                                                  const ItemData& itemData,
                                                                  engine::Transform& anchor) {
    ItemMissingIndicator* indicator = Create<ItemMissingIndicator>(
        _settings.itemMissingIndicatorTemplate, "ItemMissingIndicator");
    if (indicator != nullptr) {
        indicator->Init(itemStack, itemData, anchor);
    }
    return indicator;
}

UnlockerReachLevelIndicator* OverlayElements::CreateUnlockerReachLevelIndicator(
    engine::Transform& anchor, int level) {
    auto* badge = Create<UnlockerReachLevelIndicator>(_settings.unlockerReachLevelIndicatorTemplate,
                                                      "UnlockerReachLevelIndicator");
    if (badge != nullptr) {
        badge->Init(anchor, level);
    }
    return badge;
}

FlyingCashEffect* OverlayElements::CreateFlyingCashEffect() {
    FlyingCashEffect* effect =
        Create<FlyingCashEffect>(_settings.flyingCashEffectTemplate, "FlyingCashEffect");
    if (effect != nullptr) {
        effect->Init();
    }
    return effect;
}

}  // namespace farmshop
