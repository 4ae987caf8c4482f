/*
 * Puts a rising money label over a world point and removes it when its animation ends. Template
 * builds the object tree, Init stores the point and the text and starts Animate, and Animate
 * awaits three tweens in turn. OverlayElement places the root and switches the visuals, so the
 * tweens touch only the mover below them.
 */
#include "game/presentation/CashReward.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "game/presentation/AnchorTweens.h"

namespace farmshop {

engine::Prefab CashReward::Template() {
    return engine::Prefab("CashReward", [](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        auto& rect = root.AddComponent<engine::RectTransform>();
        auto& visuals = engine::RectTransform::CreateObject(world, "Visuals", &rect);
        auto& mover = engine::RectTransform::CreateObject(world, "MoveParent", &visuals);
        auto& text = engine::RectTransform::CreateObject(world, "Text", &mover);
        text.SetSizeDelta({300.0f, 80.0f});
        auto& label = text.GetGameObject().AddComponent<engine::Label>();
        label.SetRaycastTarget(false);
        // Money green, dark enough to read on the cream floors.
        label.SetColor({0.18f, 0.49f, 0.2f, 1.0f});
        label.SetFontSize(64.0f);
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
        root.AddComponent<CashReward>().Configure({visuals.GetGameObject(), mover, label});
    });
}

void CashReward::Init(int amount, engine::Transform& anchor) {
    _anchor = anchor;
    if (engine::Label* text = _settings.text.Get()) {
        text->SetText(fmt::format("+{}", amount));
    }
    StartRoutine(Animate());
}

engine::Routine CashReward::Animate() {
    // With no mover the tweens are skipped and the object is destroyed at once.
    if (engine::RectTransform* mover = _settings.animationMoveParent.Get()) {
        engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
        engine::Transform& scaled = mover->GetTransform();
        // Zero before the first tween, so the label grows from nothing instead of flashing at full
        // size.
        scaled.SetLocalScale(glm::vec3(0.0f));
        co_await tweens.Scale(scaled, PopScale, PopSeconds)
            .SetEase(engine::Ease::OutBack)
            .WaitForCompletion();
        // Relative: the mover rises 200 units from where it stands, whatever offset it starts
        // with.
        co_await AnchorMove(*mover, {0.0f, RiseDistance}, RiseSeconds)
            .SetRelative()
            .WaitForCompletion();
        co_await tweens.Scale(scaled, 0.0f, ShrinkSeconds)
            .SetEase(engine::Ease::InBack)
            .WaitForCompletion();
    }
    GetWorld().Destroy(GetGameObject());
}

}  // namespace farmshop
