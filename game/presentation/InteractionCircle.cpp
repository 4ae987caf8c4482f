/*
 * Draws an interactive spot's progress as a ring that fills around an icon. Template builds the
 * tree, Init binds one spot, and from then on the spot's progress event drives OnProgressChanged,
 * which sets fill, icon and visibility together. OverlayElement keeps the circle on the spot
 * through Anchor.
 */
#include "game/presentation/InteractionCircle.h"

#include "engine/core/World.h"
#include "game/presentation/CueTint.h"
#include "game/world/InteractiveSpot.h"

namespace farmshop {

engine::Prefab InteractionCircle::Template() {
    return engine::Prefab("InteractionCircle", [](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        auto& rect = root.AddComponent<engine::RectTransform>();
        auto& visuals = engine::RectTransform::CreateObject(world, "Visuals", &rect);
        auto& ring = engine::RectTransform::CreateObject(world, "ProgressCircle", &visuals);
        ring.SetSizeDelta({150.0f, 150.0f});
        auto& ringImage = ring.GetGameObject().AddComponent<engine::Image>();
        ringImage.SetSpriteId("ring");
        CueTint::Add(ringImage, Cue::Progress);
        ringImage.SetFillMethod(engine::FillMethod::Radial360);
        ringImage.SetRaycastTarget(false);
        auto& icon = engine::RectTransform::CreateObject(world, "Icon", &visuals);
        icon.SetSizeDelta({60.0f, 60.0f});
        auto& iconImage = icon.GetGameObject().AddComponent<engine::Image>();
        iconImage.SetRaycastTarget(false);
        root.AddComponent<InteractionCircle>().Configure(
            {visuals.GetGameObject(), ringImage, iconImage});
    });
}

void InteractionCircle::Init(InteractiveSpot& interactiveSpot) {
    // Kept so that Anchor can follow the spot and the destructor can unsubscribe from it.
    _interactiveSpot = interactiveSpot;
    interactiveSpot.ProgressChangedEvent.Subscribe(this, &InteractionCircle::OnProgressChanged);
    // Sets the first state without waiting for an event: a spot at progress 0 hides the circle
    // right away.
    OnProgressChanged(interactiveSpot);
}

engine::Transform* InteractionCircle::Anchor() const {
    const InteractiveSpot* spot = _interactiveSpot.Get();
    return spot ? &spot->GetTransform() : nullptr;
}

InteractionCircle::~InteractionCircle() {
    // A circle that was never given to Init has no spot to unsubscribe from.
    if (InteractiveSpot* spot = _interactiveSpot.Get()) {
        spot->ProgressChangedEvent.Unsubscribe(this, &InteractionCircle::OnProgressChanged);
    }
}

void InteractionCircle::OnProgressChanged(InteractiveSpot& spot) {
    const float progress = spot.NormalizedProgress();
    if (engine::Image* ring = _settings.progressCircle.Get()) {
        ring->SetFillAmount(progress);
    }
    if (engine::Image* icon = _settings.icon.Get()) {
        const std::string& sprite = spot.InteractionCircleIcon();
        if (icon->SpriteId() != sprite) {  // raised every frame: copy only on a change
            icon->SetSpriteId(sprite);
        }
        icon->GetGameObject().SetActive(!sprite.empty());
    }
    // Switches the root, not the visuals, which OverlayElement switches by view. A progress of
    // 0.25 shows a quarter ring; after 0, the next event above 0 brings the circle back.
    GetGameObject().SetActive(progress > 0.0f);
}

}  // namespace farmshop
