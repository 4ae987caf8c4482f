/*
 * Sends a cash image from the player to a corner of its parent rectangle in three awaited tweens:
 * pop, flight, shrink. Animate changes only the scale and _flight; LateUpdate turns _flight into a
 * position, so the two share just that field.
 */
#include "game/presentation/FlyingCashEffect.h"

#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/session/Session.h"
#include "game/world/Player.h"

namespace farmshop {

engine::Prefab FlyingCashEffect::Template() {
    return engine::Prefab("FlyingCashEffect", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        auto& visuals = engine::RectTransform::CreateObject(root.GetWorld(), "Visuals", &rect);
        visuals.GetGameObject().AddComponent<engine::Image>().SetRaycastTarget(false);
        root.AddComponent<FlyingCashEffect>().Configure({visuals.GetGameObject()});
    });
}

void FlyingCashEffect::Init() {
    Player* player = Session::PlayerOf(*this);
    // Without a player the anchor is null: the base stops moving the anchors, yet the animation
    // still runs and ends in Destroy.
    _moneyAnchor = player ? &player->GetTransform() : nullptr;
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    StartRoutine(Animate());
}

void FlyingCashEffect::LateUpdate() {
    // The base must run first: it sets this frame's anchors, which the offset below is computed
    // from.
    OverlayElement::LateUpdate();
    engine::RectTransform* rect = GetRectTransform();
    const engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (parent == nullptr || !Shown()) {
        return;
    }
    // From the pinned point back to the parent rectangle's bottom-left corner.
    const glm::vec2 toOrigin = -rect->AnchorMin() * parent->LocalRect().Size();
    // Anchors (0.5, 0.5) in a 1000 by 600 parent give toOrigin (-500, -300); at _flight 0.5 the
    // offset is (-250, -150).
    rect->SetAnchoredPosition(_flight * toOrigin);
}

engine::Routine FlyingCashEffect::Animate() {
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    engine::Transform& transform = GetTransform();
    co_await tweens.Scale(transform, 1.0f, PopSeconds)
        .SetEase(engine::Ease::OutBounce)
        .WaitForCompletion();
    co_await tweens
        .ToFloat([this] { return _flight; }, [this](float value) { _flight = value; }, 1.0f,
                 FlightSeconds)
        .SetEase(engine::Ease::InSine)
        .SetTarget(*this)
        .WaitForCompletion();
    co_await tweens.Scale(transform, 0.0f, ShrinkSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .WaitForCompletion();
    GetWorld().Destroy(GetGameObject());
}

}  // namespace farmshop
